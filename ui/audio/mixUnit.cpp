// TmixForm: "Mixer".
#include "ui/audio/mixUnit.h"

#include "ui/widgets/lampswitch.h"
#include "ui/widgets/skinnedslider.h"

#include <QComboBox>
#include <QDial>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

using vardeck::widgets::LampSwitch;
using vardeck::widgets::SkinnedSlider;

// Builds the mixer window at fixed pixel positions and carries values both ways between its
// controls and the decoder. A moved control runs its handler, which sends the value through
// m_decoder or passes it to the main window through m_links; an unset link is skipped. Levels
// reported by the decoder are checked against m_echo and, when they are no echo, move the slider
// with its signals blocked, so that nothing is sent back. Until setLinks has run the controls
// change nothing outside the window, and until mixerBtnClick has run the preset dial has no steps
// to turn through.
TmixForm* mixForm = nullptr;

namespace {

QLabel* caption(QWidget* parent, const QString& text, int left, int top, int width) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(left, top, width, 14);
    return label;
}

// Range and value are set before the constructor connects anything, so the starting positions send
// nothing to the decoder.
SkinnedSlider* slider(QWidget* parent, const char* name, Qt::Orientation orientation,
                      QRect geometry, int maximum, int position) {
    auto* s = new SkinnedSlider(orientation, parent);
    s->setObjectName(QLatin1String(name));
    s->setGeometry(geometry);
    s->setRange(0, maximum);
    s->setValue(position);
    return s;
}

// The skin is given the parent's font and text colour as they are at this moment, so the parent's
// font must be set before a lamp is made.
LampSwitch* lamp(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* l = new LampSwitch(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    l->applySkin(text, parent->font(), parent->palette().color(QPalette::WindowText));
    return l;
}

// The tone dials start in the middle of 0 to 160; 80 is also the position AbDial1ValueChange
// assumes for every equalizer slider when no link supplies them.
QDial* dial(QWidget* parent, const char* name, QRect geometry) {
    auto* d = new QDial(parent);
    d->setObjectName(QLatin1String(name));
    d->setGeometry(geometry);
    d->setRange(0, 160);
    d->setValue(80);
    return d;
}

} // namespace

TmixForm::TmixForm(QWidget* parent) : QDialog(parent), m_echo(std::make_shared<TVolumeEcho>()) {
    setObjectName(QStringLiteral("mixForm"));
    setWindowTitle(QStringLiteral("Mixer"));
    // A tool window without border icons.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(477, 157);
    // The fixed layout was made for a small font (8 points at 96 dpi): the
    // captions fit beside their controls only at that size.
    QFont small = font();
    // 8 points at 96 dpi are 8 * 96 / 72 = 10.67 pixels, rounded to 11. This has to come before
    // the children: lamp() reads the font on creation and the "Simple Equalyzer" caption is
    // measured with it.
    small.setPixelSize(11);
    setFont(small);

    caption(this, QStringLiteral("Balance"), 8, 2, 193);
    masterBalance = slider(this, "masterBalance", Qt::Horizontal, {8, 16, 193, 25}, 100, 50);
    caption(this, QStringLiteral("Preset fast Selection"), 8, 52, 193);
    AbDial4 = dial(this, "AbDial4", {8, 67, 65, 65});
    // Replaces the range from dial(): at 0 to 0 the dial cannot turn before mixerBtnClick has
    // counted the presets.
    AbDial4->setRange(0, 0);
    AbDial4->setValue(0);
    prstLabel = new QLabel(QStringLiteral("none"), this);
    prstLabel->setObjectName(QStringLiteral("prstLabel"));
    prstLabel->setGeometry(80, 74, 117, 13);
    prstLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Lamp captions get the room up to the next column, which the
    // toolkit's fonts need.
    EnableCheckBox =
        lamp(this, "EnableCheckBox", QStringLiteral("Use Equalyzer"), {112, 97, 96, 17});

    AbLED1 = lamp(this, "AbLED1", QStringLiteral("Stereo"), {224, 24, 82, 17});
    AbLED3 = lamp(this, "AbLED3", QStringLiteral("Mono Left"), {224, 48, 82, 17});
    AbLED2 = lamp(this, "AbLED2", QStringLiteral("Mono Rigtht"), {224, 72, 82, 17});
    AbLED4 = lamp(this, "AbLED4", QStringLiteral("Mono Mix"), {224, 96, 82, 17});
    AbLED1->setOn(true);

    caption(this, QStringLiteral("Gain"), 308, 8, 40);
    masterScroll = slider(this, "masterScroll", Qt::Vertical, {308, 24, 25, 129}, 100, 0);
    caption(this, QStringLiteral("Pitch"), 348, 8, 40);
    PitchRoll =
        slider(this, "PitchRoll", Qt::Vertical, {348, 24, 25, 129}, 2000, TPitchDial::Normal);

    // Over the dials, moved left as far as the font needs to end inside.
    const QString simple = QStringLiteral("Simple Equalyzer");
    const int simpleWidth = fontMetrics().horizontalAdvance(simple) + 2;
    // A text 100 pixels wide gives simpleWidth 102, so the caption starts at 477 - 2 - 102 = 373
    // and ends 2 pixels inside the window. Up to a simpleWidth of 83 it stays at 392, in line with
    // the dials.
    caption(this, simple, std::min(392, width() - 2 - simpleWidth), 8, simpleWidth);
    AbDial1 = dial(this, "AbDial1", {392, 24, 40, 40});
    AbDial2 = dial(this, "AbDial2", {392, 64, 40, 40});
    AbDial3 = dial(this, "AbDial3", {392, 104, 40, 40});
    caption(this, QStringLiteral("Bass"), 436, 36, 40);
    caption(this, QStringLiteral("Mid"), 436, 76, 40);
    caption(this, QStringLiteral("High"), 436, 116, 40);

    // Outside the client area: the lamps are the way to pick a mode.
    mixerCombobox = new QComboBox(this);
    mixerCombobox->setObjectName(QStringLiteral("mixerCombobox"));
    // The position in this list is the mode number sent to the decoder, so the order must match
    // the lamps array in mixerComboboxClick and the numbers in the lamp handlers.
    mixerCombobox->addItems({QStringLiteral("Stereo"), QStringLiteral("Mono Left"),
                             QStringLiteral("Mono Right"), QStringLiteral("Mono Mix")});
    mixerCombobox->setGeometry(512, 24, 90, 21);

    resetBtn = new QPushButton(QStringLiteral("Reset"), this);
    resetBtn->setObjectName(QStringLiteral("resetBtn"));
    resetBtn->setGeometry(82, 132, 127, 22);
    ToolbarButton972 = new QPushButton(QStringLiteral("Close"), this);
    ToolbarButton972->setObjectName(QStringLiteral("ToolbarButton972"));
    ToolbarButton972->setGeometry(216, 132, 89, 22);
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter could then press
    // Reset or Close.
    for (QPushButton* b : {resetBtn, ToolbarButton972})
        b->setAutoDefault(false);

    connect(masterBalance, &SkinnedSlider::change, this, &TmixForm::masterBalance_Change);
    connect(masterScroll, &SkinnedSlider::change, this, &TmixForm::masterScrollChange);
    connect(PitchRoll, &SkinnedSlider::change, this, &TmixForm::PitchRollChange);
    // Qt emits activated for a choice by the user, not for setCurrentIndex, so selectChannelMode
    // has to call the handler itself.
    connect(mixerCombobox, &QComboBox::activated, this, &TmixForm::mixerComboboxClick);
    connect(AbLED1, &LampSwitch::clicked, this, &TmixForm::AbLED1Click);
    connect(AbLED3, &LampSwitch::clicked, this, &TmixForm::AbLED3Click);
    connect(AbLED2, &LampSwitch::clicked, this, &TmixForm::AbLED2Click);
    connect(AbLED4, &LampSwitch::clicked, this, &TmixForm::AbLED4Click);
    connect(EnableCheckBox, &LampSwitch::clicked, this, &TmixForm::EnableCheckBoxClick);
    // The three tone dials share one handler, which reads all of them whichever one moved.
    for (QDial* d : {AbDial1, AbDial2, AbDial3})
        connect(d, &QDial::valueChanged, this, &TmixForm::AbDial1ValueChange);
    connect(AbDial4, &QDial::valueChanged, this, &TmixForm::AbDial4ValueChange);
    connect(resetBtn, &QPushButton::clicked, this, &TmixForm::resetBtnClick);
    connect(ToolbarButton972, &QPushButton::clicked, this, &TmixForm::ToolbarButton972Click);
}

TmixForm::~TmixForm() {
    if (mixForm == this)
        mixForm = nullptr;
}

// The wrapper is built from m_links because the parameter has been moved from by then. Handlers
// must send through m_decoder, not m_links.decoder: otherwise a level goes out without being noted
// in m_echo, and its confirmation looks like a change from outside.
void TmixForm::setLinks(TMixFormLinks links) {
    m_links = std::move(links);
    m_decoder = noteSentLevels(m_links.decoder, m_echo);
}

void TmixForm::masterBalance_Change() {
    if (m_decoder.setOutputVolume)
        m_decoder.setOutputVolume(masterBalance->value(), -1, -1);
}

// The slider runs opposite to the level: position 0 is level 100, position 30 is level 70.
// XaudioPlayerNotifyOutputPcmLevel applies the same subtraction on the way back.
void TmixForm::masterScrollChange() {
    if (m_decoder.setOutputVolume)
        m_decoder.setOutputVolume(-1, 100 - masterScroll->value(), -1);
}

// Common path of the four lamps. The hidden combo box holds the current mode, so it is set first
// and mixerComboboxClick then reads it.
void TmixForm::selectChannelMode(int index) {
    mixerCombobox->setCurrentIndex(index);
    mixerComboboxClick();
}

void TmixForm::mixerComboboxClick() {
    const int index = mixerCombobox->currentIndex();
    // One lamp lit: the mode in use.
    LampSwitch* const lamps[] = {AbLED1, AbLED3, AbLED2, AbLED4};
    // Every lamp is set, not just the new one, so clicking the lamp of the current mode leaves it
    // lit.
    for (int i = 0; i < 4; ++i)
        lamps[i]->setOn(i == index);
    if (m_decoder.setOutputChannels)
        m_decoder.setOutputChannels(index);
}

void TmixForm::AbLED1Click() {
    selectChannelMode(0);
}
void TmixForm::AbLED3Click() {
    selectChannelMode(1);
}
void TmixForm::AbLED2Click() {
    selectChannelMode(2);
}
void TmixForm::AbLED4Click() {
    selectChannelMode(3);
}

void TmixForm::showPitch(int pitch) {
    const QSignalBlocker quiet(PitchRoll);
    PitchRoll->setPosition(pitch);
    // Reads the value back from the slider, so the dial starts from what the slider really shows.
    // The result is dropped because nothing is to be sent.
    m_pitchDial.move(PitchRoll->value());
}

void TmixForm::PitchRollChange() {
    // The pitch dial's steps are of 2: an odd position sends nothing new.
    if (const std::optional<int> pitch = m_pitchDial.move(PitchRoll->value())) {
        if (m_decoder.setPitch)
            m_decoder.setPitch(*pitch);
        if (m_links.pitchChanged)
            m_links.pitchChanged(*pitch);
        // Puts the slider on the pitch that was sent, so the window does not show a position the
        // decoder never got.
        if (PitchRoll->value() != *pitch)
            PitchRoll->setPosition(*pitch);
    }
}

void TmixForm::EnableCheckBoxClick() {
    if (m_links.setUseEqualizer)
        m_links.setUseEqualizer(EnableCheckBox->isOn());
}

void TmixForm::setUseEqualizer(bool on) {
    EnableCheckBox->setOn(on);
}

// Takes the ten current positions as the base, lets simpleEqualizerPositions work the three dials
// into them and writes all ten back. The refresh comes last, so that it sees the complete set.
void TmixForm::AbDial1ValueChange() {
    TSliderPositions positions;
    positions.fill(80);
    if (m_links.equalizerPositions)
        positions = m_links.equalizerPositions();
    positions =
        simpleEqualizerPositions(positions, AbDial1->value(), AbDial2->value(), AbDial3->value());
    if (m_links.setEqualizerPositions)
        m_links.setEqualizerPositions(positions);
    if (m_links.refreshEqualizer)
        m_links.refreshEqualizer();
}

void TmixForm::AbDial4ValueChange() {
    // One step per preset (set by mixerBtnClick): the dial picks a preset.
    const QStringList names = m_links.presetNames ? m_links.presetNames() : QStringList();
    const int index = AbDial4->value();
    // The names are fetched anew on each move, so the list may have become shorter than the dial's
    // range. With no presets index 0 fails here too, and the label stays as it was.
    if (index < 0 || index >= names.size())
        return;
    if (m_links.applyPreset)
        m_links.applyPreset(index);
    prstLabel->setText(names[index]);
}

// Only supplies the actions; runMixerReset decides their order and values. Links that are unset
// are handed over empty. The sliders' signals are not blocked here, unlike in moveQuietly.
void TmixForm::resetBtnClick() {
    TMixerResetSteps steps;
    steps.setBalancePosition = [this](int p) { masterBalance->setPosition(p); };
    steps.setMainVolumePosition = m_links.setMainVolumePosition;
    steps.setGainPosition = [this](int p) { masterScroll->setPosition(p); };
    steps.mainLampsOff = m_links.mainLampsOff;
    steps.setPitchPosition = [this](int p) { PitchRoll->setPosition(p); };
    // Sends the pitch whether or not m_pitchDial reports a step, unlike PitchRollChange; move is
    // still called so that the next turn is measured from the reset pitch.
    steps.sendPitch = [this](int pitch) {
        m_pitchDial.move(pitch);
        if (m_decoder.setPitch)
            m_decoder.setPitch(pitch);
        if (m_links.pitchChanged)
            m_links.pitchChanged(pitch);
    };
    steps.runMainVolume = m_links.runMainVolume;
    runMixerReset(steps);
}

void TmixForm::ToolbarButton972Click() {
    hide();
}

// The base class may place the dialog by itself, so it goes first and the position from FormShow
// stands.
void TmixForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TmixForm::FormShow() {
    QWidget* main = m_links.mainWindow ? m_links.mainWindow() : nullptr;
    // QRect::bottom() is the last row inside the frame: with top 100 and height 200 it is 299, and
    // the mixer goes to 300, directly below.
    if (main)
        move(main->frameGeometry().left(), main->frameGeometry().bottom() + 1);
}

void TmixForm::mixerBtnClick() {
    show();
    const QStringList names = m_links.presetNames ? m_links.presetNames() : QStringList();
    {
        // Without the blocker, a dial left on preset 3 would run AbDial4ValueChange when set back
        // to 0 and apply the first preset merely because the window was opened.
        const QSignalBlocker quiet(AbDial4);
        // Five presets give 0 to 4; an empty list would give -1, which max raises to 0.
        AbDial4->setRange(0, std::max(0, static_cast<int>(names.size()) - 1));
        AbDial4->setValue(0);
    }
    if (!names.isEmpty())
        prstLabel->setText(names.first());
    if (m_links.setUseEqualizer)
        m_links.setUseEqualizer(EnableCheckBox->isOn());
}

// Leaves the preset dial, its label and the main "Use Eq" switch as they are, unlike
// mixerBtnClick.
void TmixForm::mixermainBtnClick() {
    show();
}

// The blocker lasts until the method returns, so the slider's change signal never reaches the
// handler that would send the level again.
void TmixForm::moveQuietly(SkinnedSlider* slider, int position) {
    const QSignalBlocker quiet(slider);
    slider->setValue(position);
}

void TmixForm::XaudioPlayerNotifyOutputPcmLevel(int PcmLevel) {
    if (!m_echo->isEcho(TVolumeEcho::PcmLevel, PcmLevel))
        moveQuietly(masterScroll, 100 - PcmLevel);
}

// The balance is used as it comes, without the reversal the gain needs.
void TmixForm::XaudioPlayerNotifyOutputBalance(int Balance) {
    if (!m_echo->isEcho(TVolumeEcho::Balance, Balance))
        moveQuietly(masterBalance, Balance);
}
