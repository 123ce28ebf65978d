// The main window's sound controls: the spectrum box and the level meters,
// the equalizer page with its presets, and the main volume slider with its
// lamps. Values that are kept live in the settings model; the model's apply
// steps send them to the decoder, the window only shows them.
#include "ui/mainwindow/mixerUnit.h"

#include "app/frameclock.h"
#include "app/player.h"
#include "app/shell.h"
#include "audio/audiosettings.h"
#include "audio/equalizergraph.h"
#include "audio/levelmeters.h"
#include "audio/presetfiles.h"
#include "audio/volumeecho.h"
#include "audio/xaudiomitspectrum.h"
#include "ui/dialogs/dialogs.h"
#include "ui/widgets/flatpicturebutton.h"
#include "ui/widgets/lampswitch.h"
#include "ui/widgets/picturebox.h"
#include "ui/widgets/segmentmeter.h"
#include "ui/widgets/skinlabel.h"
#include "ui/widgets/skinnedslider.h"
#include "ui/widgets/threepictureimage.h"

#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <optional>

using vardeck::app::CommandId;
using vardeck::app::Player;

struct TVardeckClass::SoundState {
    TSpectrumStyle style = TSpectrumStyle::Spectrographer;
    TSpectrumColors colors;
    TSpectrumPeaks peaks{};
    TSpectrumCanvas canvas;
    int level = 0; // L: the highest peak of the last drawing
    // A meter reading taken while the spectrum is drawn more often than the
    // meters: shown with the next spectrum drawing (showMeters()).
    std::optional<TMeterReading> heldMeters;
    TRandomSource random = defaultRandomSource();
    // The main volume's decoder calls and the levels sent, until the mixer
    // (which shares them with its own sliders) is wired.
    std::shared_ptr<TVolumeEcho> ownEcho = std::make_shared<TVolumeEcho>();
    TMixerDecoder ownDecoder;
    std::function<const TMixerDecoder&()> decoder;
    std::function<TVolumeEcho&()> echo;
};

namespace {

constexpr int StoppedGlyph = 0;
constexpr int PlayingGlyph = 2;

} // namespace

void TVardeckClass::connectSoundControls() {
    m_sound = std::make_shared<SoundState>();
    SoundState& sound = *m_sound;
    Txaudiomitspectrum& component = m_player->decoder().component();
    sound.ownDecoder = noteSentLevels(mixerDecoderOf(component), sound.ownEcho);
    sound.decoder = [this]() -> const TMixerDecoder& { return m_sound->ownDecoder; };
    sound.echo = [this]() -> TVolumeEcho& { return *m_sound->ownEcho; };

    // The spectrum: the timer asks, the component answers with both spectra
    // (only the left one is shown).
    component.OnNotifyspectrum = [this](const quint8* leftspec, const quint8*, int bands) {
        if (leftspec && bands >= SpectrumBands)
            drawSpectrumFrame(leftspec);
    };
    connect(m_shell->spectrumTimer(), &vardeck::app::FrameLane::timeout, this,
            &TVardeckClass::speckTimerTimer);
    Image2->setMouseTracking(true);
    connect(Image2, &vardeck::widgets::PictureBox::mouseMove, this,
            [this](QPoint) { Image2MouseMove(); });
    component.OnNotifyOutputMasterLevel = [this](Txaudiomitspectrum*, quint8 level) {
        XaudioPlayerNotifyOutputMasterLevel(level);
    };

    // The equalizer page: a slider move is stored; the settings send it.
    for (std::size_t i = 0; i < eqScroll.size(); ++i)
        connect(eqScroll[i], &vardeck::widgets::SkinnedSlider::change, this,
                [this, i](int position) {
                    if (settings().EqualyzerTrack[i] == position)
                        eqRefClick(); // set from code to the same place: still a refresh
                    else
                        m_player->settings().edit(
                            [i, position](TVardeckSettings& s) { s.EqualyzerTrack[i] = position; });
                });
    connect(EnableCheckBox, &vardeck::widgets::LampSwitch::clicked, this,
            [this] { setUseEqualizer(EnableCheckBox->isOn()); });
    // The page shows the stored curve and switch. The graph is redrawn by
    // the Equalizer apply step, once per edit after all its keys.
    connect(&m_player->settings(), &vardeck::app::SettingsModel::changed, this,
            [this](const QString& key) {
                static const QString track = QStringLiteral("EqualyzerTrack");
                if (key == QLatin1String("UseEqualyzer")) {
                    EnableCheckBox->setOn(settings().UseEqualyzer);
                } else if (key.startsWith(track)) {
                    const int band = key.mid(track.size()).toInt() - 1;
                    if (band >= 0 && band < int(eqScroll.size())) {
                        const QSignalBlocker quiet(eqScroll[std::size_t(band)]);
                        eqScroll[std::size_t(band)]->setPosition(
                            settings().EqualyzerTrack[std::size_t(band)]);
                    }
                }
            });
    redrawEqualizerGraph();

    connect(presetList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { presetListClick(presetList->row(item)); });
    connect(presetlistScroll, &vardeck::widgets::SkinnedSlider::change, this, [this](int position) {
        if (position >= 0 && position < presetList->count())
            presetList->setCurrentRow(position);
    });
    connect(presetsBtn, &QAbstractButton::clicked, this, [this] {
        presetsPopup->popup(presetsBtn->mapToGlobal(QPoint(0, presetsBtn->height())));
    });
    refreshPresetList();

    vardeck::app::CommandTable& commands = m_player->commands();
    commands.setAction(CommandId::ReloadStartupPreset, [this] { ReloadStatupPreset1Click(); });
    commands.setAction(CommandId::ResetEqualizer, [this] { setAllSliders(80); });
    commands.setAction(CommandId::SetAllSlidersMax, [this] { setAllSliders(0); });
    commands.setAction(CommandId::SetAllSlidersMin, [this] { setAllSliders(160); });

    // The main volume.
    connect(masterScroll, &vardeck::widgets::SkinnedSlider::change, this,
            [this](int) { masterBalanceChange(); });
    // The slider shows the player's main volume: a remote control that sets
    // it moves the slider, whose handler sends the level.
    connect(m_player, &vardeck::app::Player::mainVolumeChanged, this, [this](int position) {
        if (masterScroll->value() != position)
            masterScroll->setPosition(position);
    });
    connect(attLed, &vardeck::widgets::LampSwitch::clicked, this,
            &TVardeckClass::masterBalanceChange);
    connect(muteLed, &vardeck::widgets::LampSwitch::clicked, this,
            &TVardeckClass::masterBalanceChange);
}

// ---- spectrum and meters ------------------------------------------------------

void TVardeckClass::speckTimerTimer() {
    // Only a running decoder has spectra; the timer runs while playing. A
    // box that is not on the screen (another page, a minimized or hidden
    // window) is neither analysed nor drawn: its next showing draws anew.
    if (!spectrumOnScreen()) {
        if (playpausestopImage->pictureIndex() != PlayingGlyph)
            m_shell->spectrumTimer()
                ->stop(); // paused: the peaks it would bring to rest are not seen
    } else if (m_player->decoder().isStarted()) {
        m_player->decoder().component().getspectrum();
    }
    if (m_sound->heldMeters) {
        showMeterReading(*m_sound->heldMeters);
        m_sound->heldMeters.reset();
    }
}

void TVardeckClass::drawSpectrumFrame(const quint8* leftspec) {
    std::array<std::uint8_t, SpectrumBands> bands{};
    std::memcpy(bands.data(), leftspec, bands.size());
    const TSpectrumPeaks before = m_sound->peaks;
    TSpectrumFrame frame = m_sound->canvas.draw(im2->picture(), im->size(), bands, m_sound->peaks,
                                                m_sound->style, m_sound->colors);
    if (!frame.image.isNull())
        im->setPicture(frame.image);
    m_sound->level = frame.level;
    // Paused, the spectrum stands still: once the peaks rest nothing more
    // moves, so the timer the mouse started stops.
    if (playpausestopImage->pictureIndex() != PlayingGlyph && m_sound->peaks == before)
        m_shell->spectrumTimer()->stop();
}

bool TVardeckClass::spectrumOnScreen() const {
    return im->isVisible() && !(windowState() & Qt::WindowMinimized);
}

void TVardeckClass::Image2MouseMove() {
    const bool bars = m_sound->style == TSpectrumStyle::Spectrographer ||
                      m_sound->style == TSpectrumStyle::PeaksOnly;
    if (bars && playpausestopImage->pictureIndex() != StoppedGlyph &&
        !m_shell->spectrumTimer()->isActive())
        m_shell->spectrumTimer()->start();
}

void TVardeckClass::showMeters() {
    if (!m_sound)
        return;
    const bool quiet = settings().DisableMeter ||
                       playpausestopImage->pictureIndex() == StoppedGlyph ||
                       m_sound->style == TSpectrumStyle::None;
    const TMeterReading r = meterReading(m_sound->level, quiet, m_sound->random);
    // While the spectrum is drawn at least as often as the meters tick, a
    // reading is shown with the next drawing: the boxes beside each other
    // are painted and sent to the screen once, not once per timer. Every
    // reading is still shown, at most one spectrum tick later.
    m_sound->heldMeters.reset();
    if (!r.quiet && m_shell->spectrumTimer()->isActive() &&
        m_shell->spectrumTimer()->interval() <= m_shell->refreshTimer()->interval()) {
        m_sound->heldMeters = r;
        return;
    }
    showMeterReading(r);
}

void TVardeckClass::showMeterReading(const TMeterReading& r) {
    for (std::size_t i = 0; i < dbmeter.size(); ++i)
        dbmeter[i]->setValue(r.meters[i]);
    masterdistortionLed->setOn(r.distortion);
    if (r.quiet)
        im->setPicture(im2->picture());
}

int TVardeckClass::meterLevel() const {
    return m_sound ? m_sound->level : 0;
}

void TVardeckClass::setSpectrumStyle(TSpectrumStyle style) {
    m_sound->style = style;
    // "Song Tags only" shows the three tag labels where the box was.
    const bool tags = style == TSpectrumStyle::SongTagsOnly;
    for (QWidget* label : {static_cast<QWidget*>(yearLabel), static_cast<QWidget*>(genereLabel),
                           static_cast<QWidget*>(commentLabel)})
        label->setVisible(tags);
    Panel6->setVisible(!tags);
    // The box is fetched only while it is drawn and a song plays; a drawing
    // style chosen while playing goes on drawing.
    const bool drawn = !tags && style != TSpectrumStyle::None;
    if (drawn && playpausestopImage->pictureIndex() == PlayingGlyph)
        m_shell->spectrumTimer()->start();
    else if (!drawn)
        m_shell->spectrumTimer()->stop();
}

TSpectrumStyle TVardeckClass::spectrumStyle() const {
    return m_sound->style;
}

void TVardeckClass::setSpectrumColors(const TSpectrumColors& colors) {
    m_sound->colors = colors;
}

void TVardeckClass::setSpectrumSpeed(int milliseconds) {
    m_shell->spectrumTimer()->setInterval(std::max(1, milliseconds));
}

// ---- the equalizer page -----------------------------------------------------------

void TVardeckClass::eqRefClick() {
    m_player->sendEqualizer();
}

void TVardeckClass::redrawEqualizerGraph() {
    eqImage->setPicture(drawEqualizerGraph(QSize(EqualizerGraphWidth, EqualizerGraphHeight),
                                           settings().EqualyzerTrack, eqImage->font()));
}

std::array<int, 10> TVardeckClass::equalizerPositions() const {
    return settings().EqualyzerTrack;
}

void TVardeckClass::setEqualizerPositions(const std::array<int, 10>& positions) {
    // One edit: the decoder gets one record for the whole change.
    m_player->settings().edit([&positions](TVardeckSettings& s) {
        for (std::size_t i = 0; i < positions.size(); ++i)
            s.EqualyzerTrack[i] = std::clamp(positions[i], 0, 160);
    });
}

void TVardeckClass::setAllSliders(int position) {
    std::array<int, 10> positions;
    positions.fill(position);
    refreshWithPositions(positions);
}

void TVardeckClass::refreshWithPositions(const std::array<int, 10>& positions) {
    // A change reaches the decoder through the settings; unchanged
    // positions are sent again all the same.
    if (positions == equalizerPositions())
        eqRefClick();
    else
        setEqualizerPositions(positions);
}

void TVardeckClass::setUseEqualizer(bool on) {
    m_player->settings().edit([on](TVardeckSettings& s) { s.UseEqualyzer = on; });
    EnableCheckBox->setOn(on);
}

QString TVardeckClass::presetSaveFolder() const {
    return m_shell->programFolder() + QStringLiteral("Presets/");
}

QStringList TVardeckClass::presetNames() const {
    return presetChoices(presetSaveFolder());
}

QStringList TVardeckClass::presetListNames() const {
    QStringList names;
    for (int row = 0; row < presetList->count(); ++row)
        names << presetList->item(row)->text();
    return names;
}

void TVardeckClass::refreshPresetList() {
    presetList->clear();
    const QStringList names = presetNames();
    presetList->addItems(names);
    const QSignalBlocker quiet(presetlistScroll);
    presetlistScroll->setRange(0, std::max(0, int(names.size()) - 1));
}

void TVardeckClass::presetListClick(int index) {
    if (index < 0 || index >= presetList->count())
        return;
    const QString name = presetList->item(index)->text();
    const TPresetRead r = readPreset(presetChoicePath(presetSaveFolder(), name));
    std::array<int, 10> positions = equalizerPositions();
    std::copy(r.positions.begin(), r.positions.end(), positions.begin());
    {
        const QSignalBlocker quiet(presetlistScroll);
        presetlistScroll->setPosition(index);
    }
    presetList->setCurrentRow(index);
    refreshWithPositions(positions);
    if (!r.error.isEmpty())
        vardeck::core::showErrorBox(r.error);
}

void TVardeckClass::ReloadStatupPreset1Click() {
    refreshWithPositions(readStartupPreset(m_shell->programFolder() + QStringLiteral("mixer.ini")));
}

// ---- the main volume ------------------------------------------------------------

void TVardeckClass::useVolumeDecoder(std::function<const TMixerDecoder&()> decoder,
                                     std::function<TVolumeEcho&()> echo) {
    m_sound->decoder = std::move(decoder);
    m_sound->echo = std::move(echo);
}

void TVardeckClass::masterBalanceChange() {
    const int position = masterScroll->value();
    m_player->setMainVolume(position);
    const bool attenuation = attLed->isOn();
    const bool mute = muteLed->isOn();
    masterLabel->setText(mainVolumeLabel(mainVolumeLevel(position, attenuation)));
    // The skin moves the slider before the decoder runs: the level then
    // waits for its start rather than starting it.
    m_player->decoder().whenStarted([sound = m_sound, position, attenuation, mute] {
        sendMainVolume(sound->decoder(), position, attenuation, mute);
    });
}

void TVardeckClass::setMainVolumePosition(int position) {
    masterScroll->setPosition(position);
}

void TVardeckClass::mainLampsOff() {
    attLed->setOn(false);
    muteLed->setOn(false);
}

void TVardeckClass::XaudioPlayerNotifyOutputMasterLevel(int level) {
    // The level the program just sent (with attenuation 20 for the slider at
    // the top) must not move the slider: its handler would send it again.
    if (m_sound->echo().isEcho(TVolumeEcho::MasterLevel, level))
        return;
    const QSignalBlocker quiet(masterScroll);
    masterScroll->setPosition(100 - level);
    m_player->setMainVolume(100 - level);
    masterLabel->setText(mainVolumeLabel(level));
}
