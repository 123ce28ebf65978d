// The classic main window: the state filled from the player and the shell,
// the input through the skin's hit areas.
#include "ui/classic/classicmainwindow.h"

#include "app/frameclock.h"
#include "app/player.h"
#include "app/shell.h"
#include "audio/mixercontrols.h"
#include "audio/xaudiomitspectrum.h"
#include "skins/classic/classichit.h"
#include "skins/classic/classicpaint.h"
#include "skins/classic/sprites.h"
#include "ui/classic/classicsongtitle.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

namespace vardeck::ui::classic {

namespace cs = skins::classic;
using app::CommandId;
using app::Player;

namespace {

// The seek bar's resolution, as the decoder takes a seek: offset of range.
constexpr int seekRange = 10000;

} // namespace

// The player and shell signals are connected first, then the state is filled once by hand, since
// those signals report later changes and say nothing of a song already loaded. The refreshes here
// call repaintState, which paints nothing while the window is hidden, so they may run before
// setSkin has given the window its shape. `m_playerAlive` is a QPointer beside the plain
// reference: it turns null when the player is destroyed, which the destructor has to know.
ClassicMainWindow::ClassicMainWindow(app::Shell& shell, const cs::ClassicSkin* skin)
    : m_shell(shell), m_player(shell.player()), m_playerAlive(&shell.player()), m_skin(skin) {
    setWindowTitle(QStringLiteral("MPEG Player"));
    setMouseTracking(false);
    // Each tick moves the title by the width of one character cell, so it travels in whole
    // letters. The offset just grows here; refreshSong sets it back to 0 for a new song.
    connect(m_shell.classicTitleTimer(), &app::FrameLane::timeout, this, [this] {
        m_state.titleScrollOffset += cs::sprites::textCell.width();
        repaintState();
    });
    connect(&m_player, &Player::currentSongChanged, this, &ClassicMainWindow::refreshSong);
    connect(&m_player, &Player::playerStateChanged, this, &ClassicMainWindow::followPlayState);
    connect(&m_player, &Player::timecode, this, &ClassicMainWindow::follow);
    // The decoder's position is ignored while the user holds the seek bar, or the thumb would jump
    // away from the pointer. A range of 0 is skipped because it would divide by zero. Offset 2500
    // of range 10000 gives 0.25. Nothing is painted here; the thumb moves with the next
    // repaintState, which follow brings.
    connect(&m_player.decoder(), &app::DecoderFacade::inputPosition, this,
            [this](quint32 offset, quint32 range) {
                if (!m_seeking && range > 0)
                    m_state.position = std::clamp(double(offset) / range, 0.0, 1.0);
            });
    connect(&m_player, &Player::shuffleChanged, this, &ClassicMainWindow::refreshModes);
    connect(&m_player, &Player::repeatChanged, this, &ClassicMainWindow::refreshModes);
    connect(&m_player, &Player::mainVolumeChanged, this, &ClassicMainWindow::refreshModes);
    connect(&m_shell, &app::Shell::displaysDue, this, &ClassicMainWindow::follow);
    connect(m_shell.spectrumTimer(), &app::FrameLane::timeout, this,
            &ClassicMainWindow::visualiserTick);
    refreshSong();
    refreshModes();
    setSkin(skin);
    // Made when first worn, perhaps while a song plays: from where it is.
    followPlayState(m_player.state());
}

// The handler that attachVisualiser put on the decoder captures `this`, so it must be taken off
// before the window goes, or the decoder would call into a destroyed object.
ClassicMainWindow::~ClassicMainWindow() {
    // The player may be gone first (the program's windows end after it).
    if (m_playerAlive)
        attachVisualiser(false);
}

// The pointer is kept, not the skin, and each later paint reads through it. The region and the
// cursor depend on `shaded`, so runControl calls this again with the same skin after flipping that
// flag.
void ClassicMainWindow::setSkin(const cs::ClassicSkin* skin) {
    m_skin = skin;
    useShape(skin->regions.value(m_state.shaded ? QStringLiteral("WindowShade")
                                                : QStringLiteral("Normal")),
             *skin, m_state.shaded ? QStringLiteral("wsnormal") : QStringLiteral("normal"));
}

// This changes how the two toggle buttons are drawn and nothing else. A click on them merely emits
// a signal, and the buttons change when the receiver reports the outcome here.
void ClassicMainWindow::setOtherWindowsShown(bool equalizer, bool playlist) {
    m_state.equalizerOn = equalizer;
    m_state.playlistShown = playlist;
    repaintState();
}

void ClassicMainWindow::repaintState() {
    m_state.doubleSize = doubleSize();
    // A hidden window counts as active, so the state does not read as inactive before the window
    // has been shown.
    m_state.active = isActiveWindow() || !isVisible();
    fitTo(m_state.shaded ? cs::sprites::shadedSize : cs::sprites::mainSize);
    m_state.doubleSize = false; // the window doubles the 1x picture itself
    if (isVisible())            // a hidden window is painted when it shows
        showPicture(cs::paintMainWindow(*m_skin, m_state));
    // Put back after painting, so that state() reports the real size mode to its callers.
    m_state.doubleSize = doubleSize();
}

// ---- the state ------------------------------------------------------------------

void ClassicMainWindow::follow() {
    // The song may be null. Remaining time needs a duration to count down from, so without a song
    // the display falls back to elapsed time whatever the setting says.
    const media::TMPEGAudio* song = m_player.currentSong();
    const TVardeckSettings& settings = m_player.settings().values();
    m_state.remaining = settings.TimeRemaning && song;
    const int elapsed = int(m_player.elapsed());
    // With a duration of 200 seconds and 65 elapsed, 135 remain. At 203 elapsed the result is held
    // at 0 and does not become -3.
    m_state.timeSeconds =
        m_state.remaining ? std::max(0, int(song->Data.Duration) - elapsed) : elapsed;
    m_state.timeShown = m_state.playState != cs::PlayState::Stopped;
    repaintState();
}

void ClassicMainWindow::refreshSong() {
    // Without a song the title is empty and the figures are 0. The later steps build on this one:
    // updateTitleScroll measures the new title, and follow fills in the time and repaints.
    const media::TMPEGAudio* song = m_player.currentSong();
    m_state.title = song ? classicSongTitle(*song) : QString();
    m_state.kbps = song ? int(song->Data.BitRate) : 0;
    // Whole kilohertz by integer division: 44100 shows as 44 and 22050 as 22.
    m_state.khz = song ? int(song->Data.SampleRate / 1000) : 0;
    // In an MPEG audio header mode 3 is single channel; the other three modes carry two. 0 stands
    // for no song.
    m_state.channels = song ? (song->Data.Mode == 3 ? 1 : 2) : 0;
    m_state.titleScrollOffset = 0;
    updateTitleScroll();
    follow();
}

void ClassicMainWindow::refreshModes() {
    // The player's modes are numbers, the skin's buttons are on or off: a mode other than 0 lights
    // the button.
    m_state.shuffle = m_player.shuffleMode() != 0;
    m_state.repeat = m_player.repeatMode() != 0;
    // Our main volume runs 0 (loudest) .. 100; the classic one the other way.
    m_state.volume = 100 - std::clamp(m_player.mainVolume(), 0, 100);
    repaintState();
}

// Runs on the player's signal and once from the constructor. A state other than the three handled
// here leaves the window as it is.
void ClassicMainWindow::followPlayState(int state) {
    switch (state) {
    case Player::Playing:
        m_state.playState = cs::PlayState::Playing;
        // visualiserTick stops this timer itself once playing ends, so each return to Playing has
        // to start it again.
        if (m_visualiserAttached && m_state.visualiser != cs::VisualiserMode::Off)
            m_shell.spectrumTimer()->start();
        break;
    case Player::Paused:
        m_state.playState = cs::PlayState::Paused;
        break;
    case Player::Stopped:
        m_state.playState = cs::PlayState::Stopped;
        m_state.position = 0;
        // 8 is the row the oscilloscope gives a silent sample, so stopping leaves a flat line in
        // the middle; spectrum bars fall to 0. Pausing keeps the last picture.
        m_state.visualiserData.fill(m_state.visualiser == cs::VisualiserMode::Oscilloscope ? 8 : 0);
        break;
    default:
        return;
    }
    updateTitleScroll();
    follow();
}

void ClassicMainWindow::updateTitleScroll() {
    // Only a title wider than its box scrolls, and only while it is seen.
    const bool wide =
        m_state.title.size() * cs::sprites::textCell.width() > cs::sprites::titleTextArea.width();
    // The answer depends on the title, the visibility and the shaded flag, so this runs again
    // after a change to each: from refreshSong, showEvent and the Shade control.
    if (wide && isVisible() && !m_state.shaded)
        m_shell.classicTitleTimer()->start();
    else
        m_shell.classicTitleTimer()->stop();
}

// ---- the visualiser -------------------------------------------------------------

void ClassicMainWindow::attachVisualiser(bool on) {
    // Attaching twice would move this window's own handler into `m_otherSpectrum` and lose the one
    // to be given back.
    if (on == m_visualiserAttached)
        return;
    m_visualiserAttached = on;
    Txaudiomitspectrum& component = m_player.decoder().component();
    if (on) {
        // The other face's receiver goes back when this face goes.
        m_otherSpectrum = std::move(component.OnNotifyspectrum);
        // Only the left channel's bands are drawn; the second pointer is left unused.
        component.OnNotifyspectrum = [this](const quint8* left, const quint8*, int bands) {
            showSpectrum(left, bands);
        };
        if (m_state.playState == cs::PlayState::Playing)
            m_shell.spectrumTimer()->start();
    } else {
        // The saved handler goes back where it was. The timer is not stopped here; visualiserTick
        // returns early once detached.
        component.OnNotifyspectrum = std::move(m_otherSpectrum);
        m_otherSpectrum = nullptr;
    }
}

void ClassicMainWindow::visualiserTick() {
    // A hidden or detached window skips its turn but leaves the timer running, so drawing resumes
    // by itself when the window shows again.
    if (!m_visualiserAttached || !isVisible() || !m_player.decoder().isStarted())
        return;
    // The timer ends itself on the first tick after a pause or stop. followPlayState starts it
    // again.
    if (m_state.playState != cs::PlayState::Playing) {
        m_shell.spectrumTimer()->stop();
        return;
    }
    Txaudiomitspectrum& component = m_player.decoder().component();
    switch (m_state.visualiser) {
    // Nothing is drawn in this branch. The columns are filled by showSpectrum, which the handler
    // set in attachVisualiser calls with the bands.
    case cs::VisualiserMode::Spectrum:
        component.getspectrum();
        break;
    case cs::VisualiserMode::Oscilloscope: {
        // Both buffers start at zero, so samples that are not filled in draw as silence. The right
        // channel is fetched because the call takes both, but it is not drawn.
        std::array<qint16, 576> left{};
        std::array<qint16, 576> right{};
        component.getwaveform(left.data(), right.data());
        for (int column = 0; column < cs::sprites::visualiserBars; ++column) {
            // Spreads the 576 samples over the 75 columns: column 1 reads sample 7 and column 74
            // reads sample 568, so the index stays inside the array.
            const int sample = left[std::size_t(column * 576 / cs::sprites::visualiserBars)];
            // Turns a sample into a row, 0 at the top. Silence gives 8, a sample of 16384 gives 4,
            // and -32768 gives 16, which the clamp brings back to 15.
            m_state.visualiserData[std::size_t(column)] = std::clamp(8 - sample * 8 / 32768, 0, 15);
        }
        repaintState();
        break;
    }
    case cs::VisualiserMode::Off:
        break;
    }
}

void ClassicMainWindow::showSpectrum(const quint8* bands, int count) {
    // Bands may arrive while another mode is chosen, and they would then overwrite the
    // oscilloscope's rows. An empty set has no band 0 to read.
    if (!bands || count <= 0 || m_state.visualiser != cs::VisualiserMode::Spectrum)
        return;
    // Our 64 bands over the 75 columns, the low ones first.
    for (int column = 0; column < cs::sprites::visualiserBars; ++column) {
        // With 64 bands, columns 0 and 1 both show band 0 and column 74 shows band 63, so the
        // index never reaches `count`.
        const int band = column * count / cs::sprites::visualiserBars;
        // A band of 255 fills the whole column; lower values scale down in proportion, rounded
        // down.
        const int level = bands[band] * cs::sprites::visualiserLevels / 255;
        m_state.visualiserData[std::size_t(column)] =
            std::clamp(level, 0, cs::sprites::visualiserLevels);
    }
    repaintState();
}

// ---- input ------------------------------------------------------------------------

void ClassicMainWindow::runControl(cs::MainControl control) {
    app::CommandTable& commands = m_player.commands();
    switch (control) {
    case cs::MainControl::Previous:
        commands.trigger(CommandId::Previous);
        break;
    case cs::MainControl::Play:
        commands.trigger(CommandId::Play);
        break;
    case cs::MainControl::Pause:
        commands.trigger(CommandId::Pause);
        break;
    case cs::MainControl::Stop:
        commands.trigger(CommandId::Stop);
        break;
    case cs::MainControl::Next:
        commands.trigger(CommandId::Next);
        break;
    case cs::MainControl::Eject:
        commands.trigger(CommandId::Open);
        break;
    case cs::MainControl::Shuffle:
        commands.trigger(CommandId::ToggleShuffle);
        break;
    case cs::MainControl::Repeat:
        commands.trigger(CommandId::ToggleRepeat);
        break;
    // The window does not show or hide its neighbours. It emits a signal, and setOtherWindowsShown
    // later brings the new state back.
    case cs::MainControl::EqualizerToggle:
        emit equalizerToggleClicked();
        break;
    case cs::MainControl::PlaylistToggle:
        emit playlistToggleClicked();
        break;
    case cs::MainControl::ClutterOptions:
        commands.trigger(CommandId::ShowOptions);
        break;
    case cs::MainControl::ClutterAlwaysOnTop:
        commands.trigger(CommandId::StayOnTop);
        break;
    case cs::MainControl::ClutterFileInfo:
        commands.trigger(CommandId::ShowSongInfo);
        break;
    case cs::MainControl::ClutterDoubleSize:
        emit doubleSizeToggleClicked();
        break;
    case cs::MainControl::About:
        commands.trigger(CommandId::About);
        break;
    case cs::MainControl::Menu:
        // The point is in skin pixels, so it is multiplied by the scale before being mapped to the
        // screen; otherwise the menu would open in the wrong place at double size.
        showMenu(mapToGlobal(QPoint(6, 12) * scale()));
        break;
    case cs::MainControl::Minimize:
        showMinimized();
        break;
    case cs::MainControl::Shade:
        // The flag must flip before setSkin, which picks the region and cursor by it.
        // updateTitleScroll then stops the scrolling in the shaded form, or resumes it for a wide
        // title.
        m_state.shaded = !m_state.shaded;
        setSkin(m_skin);
        updateTitleScroll();
        emit shadeToggled(m_state.shaded);
        break;
    case cs::MainControl::Close:
        // The program's own close path: the settings and the list saved.
        commands.trigger(CommandId::Exit);
        break;
    case cs::MainControl::Time:
        // The choice lives in the player's settings, not in this window; follow reads it back and
        // redraws the time.
        m_player.settings().edit([](TVardeckSettings& s) { s.TimeRemaning = !s.TimeRemaning; });
        follow();
        break;
    case cs::MainControl::Visualiser:
    case cs::MainControl::ClutterVisualisation: {
        // Steps through the three modes and round again: after 2 comes 0.
        const int next = (int(m_state.visualiser) + 1) % 3;
        m_state.visualiser = cs::VisualiserMode(next);
        // The same array holds rows for the oscilloscope and bar heights for the spectrum, so the
        // old mode's values would be misread by the new one.
        m_state.visualiserData.fill(m_state.visualiser == cs::VisualiserMode::Oscilloscope ? 8 : 0);
        // When playing began with the visualiser off, followPlayState did not start the timer, so
        // turning it on in the middle of a song has to.
        if (m_state.visualiser != cs::VisualiserMode::Off && m_visualiserAttached &&
            m_state.playState == cs::PlayState::Playing)
            m_shell.spectrumTimer()->start();
        repaintState();
        break;
    }
    default:
        break;
    }
}

void ClassicMainWindow::setSlider(cs::MainControl control, double value) {
    switch (control) {
    case cs::MainControl::Position:
        // This moves the thumb alone. The player seeks once, in mouseReleaseEvent, not at each
        // step of the drag.
        m_state.position = std::clamp(value, 0.0, 1.0);
        break;
    case cs::MainControl::Volume: {
        m_state.volume = std::clamp(int(value), 0, 100);
        // The reverse of the turn made in refreshModes: a slider at 80 sends 20, and a main volume
        // of 20 reads back as 80, so the player's signal does not shift the thumb.
        const int position = 100 - m_state.volume;
        m_player.setMainVolume(position);
        Txaudiomitspectrum& component = m_player.decoder().component();
        // The mixer command is handed to whenStarted rather than sent directly. The position is
        // captured by value, so the command carries the setting of this call even if the slider
        // moves on.
        m_player.decoder().whenStarted([&component, position] {
            sendMainVolume(mixerDecoderOf(component), position, false, false);
        });
        break;
    }
    case cs::MainControl::Balance: {
        m_balance = std::clamp(int(value), -100, 100);
        // A little around the middle snaps to it, as classic players do.
        if (std::abs(m_balance) < 12)
            m_balance = 0;
        m_state.balance = m_balance;
        // Maps -100..100 to 0..100 with 50 in the middle: -100 gives 0, -25 gives 38 and 100 gives
        // 100. A slider value of 11 has already become 0 by the snap above, while 12 stays.
        const int balance = 50 + m_balance / 2;
        Txaudiomitspectrum& component = m_player.decoder().component();
        m_player.decoder().whenStarted(
            [&component, balance] { mixerDecoderOf(component).setOutputVolume(balance, -1, -1); });
        break;
    }
    default:
        return;
    }
    repaintState();
}

void ClassicMainWindow::mousePressEvent(QMouseEvent* event) {
    // A right click opens the menu wherever it lands in the window. Other buttons do nothing.
    if (event->button() != Qt::LeftButton) {
        if (event->button() == Qt::RightButton)
            showMenu(event->globalPosition().toPoint());
        return;
    }
    const cs::MainHit hit = cs::mainWindowHit(toSkin(event->position().toPoint()), m_state.shaded);
    // Remembered so that mouseReleaseEvent can tell whether the pointer is still on the control it
    // went down on.
    m_state.pressed = hit.control;
    switch (hit.control) {
    case cs::MainControl::TitleBar:
    case cs::MainControl::None:
        // Dragging the window is not a press, so nothing is drawn pressed and the release has no
        // control to run.
        m_state.pressed = cs::MainControl::None;
        beginMove(event->globalPosition().toPoint());
        return;
    case cs::MainControl::Position:
        // There is nothing to seek in when stopped. `m_seeking` stays false, and the release then
        // sends no seek.
        if (m_state.playState == cs::PlayState::Stopped)
            break;
        m_seeking = true;
        setSlider(hit.control, hit.value);
        return;
    case cs::MainControl::Volume:
    case cs::MainControl::Balance:
        setSlider(hit.control, hit.value);
        return;
    default:
        // Buttons are merely drawn pressed here. They act on release, so the user can still slide
        // off to cancel.
        break;
    }
    repaintState();
}

void ClassicMainWindow::mouseMoveEvent(QMouseEvent* event) {
    if (followMove(event->globalPosition().toPoint()))
        return;
    if (event->buttons() == Qt::NoButton) {
        showCursor(cursorFor(
            cs::mainWindowHit(toSkin(event->position().toPoint()), m_state.shaded).control));
        return;
    }
    // Buttons ignore the drag; only the three sliders follow it.
    const cs::MainControl held = m_state.pressed;
    if (held != cs::MainControl::Position && held != cs::MainControl::Volume &&
        held != cs::MainControl::Balance)
        return;
    // A slider follows the pointer wherever it goes: the value at the
    // pointer's x on the slider's own row.
    QPoint point = toSkin(event->position().toPoint());
    const int row = held == cs::MainControl::Position ? 76 : 63;
    point.setY(m_state.shaded ? 7 : row);
    cs::MainHit hit = cs::mainWindowHit(point, m_state.shaded);
    // Past either end of the slider the hit test no longer returns it, so the value goes to the
    // nearer end. In the full window a volume drag out to x = 300 gives 100, and one back to x =
    // 50 gives 0.
    if (hit.control != held) {
        const bool left = point.x() < (held == cs::MainControl::Balance ? 190 : 120);
        hit.value = held == cs::MainControl::Position ? (left ? 0.0 : 1.0)
                    : held == cs::MainControl::Volume ? (left ? 0.0 : 100.0)
                                                      : (left ? -100.0 : 100.0);
    }
    setSlider(held, hit.value);
}

QString ClassicMainWindow::cursorFor(cs::MainControl control) const {
    // The classic cursor files by the part they are shown over.
    const QString prefix = m_state.shaded ? QStringLiteral("ws") : QString();
    switch (control) {
    case cs::MainControl::TitleBar:
        return m_state.shaded ? QStringLiteral("wsnormal") : QStringLiteral("titlebar");
    case cs::MainControl::Menu:
        return m_state.shaded ? QStringLiteral("wswinbut") : QStringLiteral("mainmenu");
    case cs::MainControl::Minimize:
        return prefix + QStringLiteral("min");
    case cs::MainControl::Shade:
        return prefix + QStringLiteral("winbut");
    case cs::MainControl::Close:
        return prefix + QStringLiteral("close");
    case cs::MainControl::Position:
        return prefix + QStringLiteral("posbar");
    case cs::MainControl::Volume:
    case cs::MainControl::Balance:
        return QStringLiteral("volbal");
    case cs::MainControl::TitleText:
        return QStringLiteral("songname");
    default:
        return m_state.shaded ? QStringLiteral("wsnormal") : QStringLiteral("normal");
    }
}

void ClassicMainWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click on the title bar shades the window, and back.
    if (cs::mainWindowHit(toSkin(event->position().toPoint()), m_state.shaded).control ==
        cs::MainControl::TitleBar)
        runControl(cs::MainControl::Shade);
}

void ClassicMainWindow::mouseReleaseEvent(QMouseEvent* event) {
    // A release that ends a window drag has nothing more to do: the press had already cleared
    // `pressed`.
    if (endMove())
        return;
    const cs::MainControl held = m_state.pressed;
    // Cleared before runControl, because the Menu control blocks in QMenu::exec and repaints
    // during that time should show the button up.
    m_state.pressed = cs::MainControl::None;
    if (held == cs::MainControl::Position && m_seeking) {
        m_seeking = false;
        // A thumb dropped at 0.25 seeks to 2500 of 10000. `m_seeking` is cleared first, so the
        // decoder's own positions move the thumb again from here on.
        m_player.seek(int(m_state.position * seekRange), seekRange);
    } else if (held != cs::MainControl::Volume && held != cs::MainControl::Balance &&
               cs::mainWindowHit(toSkin(event->position().toPoint()), m_state.shaded).control ==
                   held) {
        // Reached when the button comes up over the control it went down on. Volume and balance
        // are left out because setSlider has already applied them during the drag.
        runControl(held);
    }
    repaintState();
}

void ClassicMainWindow::keyPressEvent(QKeyEvent* event) {
    // The shell's shortcuts come first; a key it does not take goes on to the base window.
    if (!m_shell.pressKey(event->key(), event->modifiers(), event->isAutoRepeat()))
        ClassicWindow::keyPressEvent(event);
}

void ClassicMainWindow::changeEvent(QEvent* event) {
    // The skin is painted from `m_state.active`, which repaintState renews, so gaining or losing
    // the focus needs a new picture.
    if (event->type() == QEvent::ActivationChange)
        repaintState();
    ClassicWindow::changeEvent(event);
}

void ClassicMainWindow::closeEvent(QCloseEvent* event) {
    // Once the program saved on its way out (the application's quit closes
    // every window) the window goes; before, a close from the desktop (the
    // window manager, the task bar) takes the program's own close path, as
    // the close button does.
    if (m_shell.isClosed()) {
        event->accept();
        return;
    }
    // A close event starts out accepted, so without this Qt would close the window before the Exit
    // command had run.
    event->ignore();
    m_player.commands().trigger(CommandId::Exit);
}

void ClassicMainWindow::showEvent(QShowEvent* event) {
    ClassicWindow::showEvent(event);
    // updateTitleScroll asks isVisible, so a wide title set while the window was hidden starts to
    // scroll only now.
    updateTitleScroll();
}

void ClassicMainWindow::hideEvent(QHideEvent* event) {
    ClassicWindow::hideEvent(event);
    // Otherwise the ticks would go on advancing the offset and renewing the state of a window
    // nobody sees.
    m_shell.classicTitleTimer()->stop();
}

void ClassicMainWindow::showMenu(QPoint globalPoint) {
    QMenu menu(this);
    for (const CommandId id :
         {CommandId::Open, CommandId::OpenInternetSong, CommandId::ShowOptions,
          CommandId::ShowSongInfo, CommandId::ShowBrowser, CommandId::ShowMixer,
          CommandId::PresetManager, CommandId::About, CommandId::Exit}) {
        QAction* action = menu.addAction(app::CommandTable::info(id).text);
        // The menu is built anew at each opening, so the enabled states are those of this moment.
        action->setEnabled(m_player.commands().isEnabled(id));
        connect(action, &QAction::triggered, this, [this, id] { m_player.commands().trigger(id); });
    }
    // Blocks until the menu closes, which is why the menu can live on the stack.
    menu.exec(globalPoint);
}

} // namespace vardeck::ui::classic
