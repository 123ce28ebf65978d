// Shell: what the main window does that is not drawing, for any face to
// show. It holds the timers and says what each tick is for, runs the start-up
// sequence and the command line, executes the commands a second start hands
// over and the hot keys, and loads and saves the settings around the window.
// A face draws what the player and the shell report and forwards its input
// here; the parts of a step that only a window knows (its size, its skin)
// it gives as FaceSteps.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QTimer;

namespace vardeck::app {

class FrameClock;
class FrameLane;
class Player;
class ScreenPresence;

// The window's parts of the shell's steps. Each may be left empty: a face
// without a skin, a shell without a window (tests).
struct FaceSteps {
    // The window's size, which the settings load measures; empty: none yet.
    std::function<QSize()> windowSize;
    // The window's place on the screen, which the settings keep at the close.
    std::function<QPoint()> windowPosition;
    // The window's place and size, for the status requests of a second start.
    std::function<QRect()> windowGeometry;
    // The start-up sequence's second step; an exception is shown as the
    // errors of the other steps are.
    std::function<void()> applySkin;
    // Shows the error of a step the sequence goes on after; without it the
    // error goes to standard error.
    std::function<void(const QString& message)> showError;
};

class Shell : public QObject {
    Q_OBJECT

public:
    // A shell over `player`, which must outlive it.
    explicit Shell(Player& player, QObject* parent = nullptr);
    ~Shell() override;

    Player& player() const { return m_player; }
    void setFaceSteps(FaceSteps steps);
    // The steps set last, for a wiring that wraps one of them.
    const FaceSteps& faceSteps() const { return m_face; }

    // The folder of the kept files (vardeck.ini, default.m3u...), ending in '/'.
    const QString& programFolder() const { return m_programFolder; }

    // ---- the timers (shell.cpp) -------------------------------------------
    // Each keeps the object name the program has always given it. What moves
    // on the screen runs on one frame clock (app/frameclock.h): each of its
    // lanes is started and stopped as a timer is, and within one step of the
    // clock they run in this order: refresh, spectrum, title, the classic
    // face's title, processor usage; Qt then paints what they changed once.

    // "startappTimer": one shot, runs the start-up sequence once the loop runs.
    QTimer* startupTimer() const { return m_startupTimer; }
    // The clock ("frameClock" its timer) under the lanes below.
    FrameClock& frameClock() const { return *m_frameClock; }
    // Whether a window of the program can be seen; the painting lanes rest
    // while none can.
    ScreenPresence& screenPresence() const { return *m_screenPresence; }
    // "RefreshTimer": every MeterSpeed ms while a song plays. Each tick runs
    // displaysDue() and then pluginTickDue(), in that order.
    FrameLane* refreshTimer() const { return m_refreshTimer; }
    // "cpuTimer": each second, the processor usage display.
    FrameLane* cpuTimer() const { return m_cpuTimer; }
    // "speckTimer": the spectrum, while it is shown and the sound moves;
    // held while no window of the program is on the screen (all minimised
    // or hidden: app/screenpresence.h).
    FrameLane* spectrumTimer() const { return m_spectrumTimer; }
    // "titleTimer": the scrolling title's steps, while it scrolls; held as
    // the spectrum is.
    FrameLane* titleTimer() const { return m_titleTimer; }
    // "classicTitleTimer": the classic face's scrolling title, a character
    // every 200 ms; held as the spectrum is.
    FrameLane* classicTitleTimer() const { return m_classicTitleTimer; }

    // ---- the window's modes (shell_window.cpp) -----------------------------
    // The commands "Toggle Bar mode" and "Player Stay On Top" are the
    // shell's; a face shows the modes as barModeChanged() and the setting
    // PlayerStayOnTop report them.

    // Bar mode: the window folded to its bar (off at start, not stored).
    bool inBarMode() const { return m_barMode; }
    void toggleBarMode();
    // Inverts the stored setting PlayerStayOnTop.
    void toggleStayOnTop();
    // Where a window of `size` goes at the settings load: the stored place
    // while it can still be reached on one of the screens, else the middle
    // of the first screen (app/windowplacement.h).
    QPoint startPosition(QSize size) const;

    // ---- the start-up sequence and the command line (shell_startup.cpp) ---

    // Arguments of the program (without the program and --home DIR), read at
    // the end of the start-up sequence.
    void setStartupArguments(const QStringList& arguments) { m_startupArguments = arguments; }
    // Starts startupTimer(): the sequence runs as soon as the loop runs, so
    // the window appears with its skin at once.
    void scheduleStartup();
    // The start-up sequence, once: settings, skin, "default.m3u", plug-ins,
    // the command line. An error of one step is shown, the next step runs.
    void runStartupSequence();
    // The settings from vardeck.ini (the window's size measured), then the
    // output named by VARDECK_OUTPUT. Throws the store's errors.
    void loadSettings();
    // The window's place into the settings, then vardeck.ini. Throws the
    // store's "Unable to write to <path>" when a key is refused.
    void saveSettings();
    // The close's saves, once: the settings, then the current song freed and
    // "default.m3u" written (a failed write of the list is told by its
    // result only). False when the settings could not be written: the error
    // is shown (`showErrors`) or only logged, and nothing else is done, so
    // that a window may stay open. Later calls after a true one do nothing.
    bool saveOnClose(bool showErrors);
    // True once saveOnClose() has saved: the program is on its way out.
    bool isClosed() const { return m_closed; }

    // ---- remote commands and hot keys (shell_remote.cpp) ------------------

    // Runs one command handed over by a second start ("$PLAY$", "/ADD path",
    // a song or playlist path); anything else is ignored.
    void executeRemoteCommand(const QString& text);
    // Appends a command line's song, playlist (its entries) or internet
    // address (one the "Open URL" rules allow); a classic skin (.wsz) is
    // installed and chosen instead (see installSkins()); false when it is
    // none of these.
    bool addCommandLineItem(const QString& item);
    // The instance link's status request `code`: the window's left, top,
    // width and height (106-109), PlaylistIndex (110), the number of entries
    // (111), 100 (123); -1 for any other code (meters, levels and modes come
    // with their displays).
    int instanceStatus(int code) const;
    // Files dropped onto a face: the classic skins (.wsz) among them are
    // installed and chosen (see installSkins()), then the MPEG files are
    // added, each once, as "Add Files" adds (nothing while a long list
    // command runs).
    void dropFiles(const QStringList& paths);
    // The paths of the last drop, each once.
    const QStringList& droppedPaths() const { return m_droppedPaths; }
    // Runs the hot-key table's command for `key` with `modifiers`; false
    // (nothing done) for a key outside the table and for a held key's
    // repeats, which would toggle a mode many times a second.
    bool pressKey(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat = false);

signals:
    // The start-up sequence asks for the general plug-ins to be loaded
    // ("Autoload Plug-ins on Start").
    void generalPluginsDue();
    // "/INSTALL" on the command line: the first-run options wizard.
    void installWizardDue();
    // Bar mode went on or off: the face folds or unfolds.
    void barModeChanged(bool on);
    // The playlist changed: first the views redraw their lines...
    void playlistRedrawDue();
    // ...then the displays refresh; also on each tick of refreshTimer()...
    void displaysDue();
    // ...and after them, on a tick only, the visualisation plug-ins get the
    // sound of the tick (so they see what the meters were drawn from).
    void pluginTickDue();
    // A skin was chosen outside the options window (a classic skin dropped
    // on a face or given on the command line, once installed): the wiring
    // applies `name` as the skin page's "Apply" does, switching faces where
    // the skin is of the other kind.
    void skinChosen(const QString& name);

private:
    bool isCommandLineAddress(const QString& item) const;
    // The classic skins (.wsz files) among `paths` are copied into the
    // user's skin folder, in order; then skinChosen() names the last one
    // installed, once, so that a face switches once. A skin that cannot be
    // installed is shown as the start-up errors are and leaves the skin on.
    // Returns the other paths, in order.
    QStringList installSkins(const QStringList& paths);
    void runStartupCommandLine();
    // The one-path start of the first instance: `path` is added and plays.
    void startWithItem(const QString& path);
    void openRemoteFile(const QString& path);
    // Runs one step of a sequence whose steps must all run.
    void runShowingErrors(const std::function<void()>& step);
    void useOutputOverride();

    Player& m_player;
    FaceSteps m_face;
    QString m_programFolder;
    QStringList m_startupArguments;
    bool m_barMode = false;
    bool m_closed = false;
    QStringList m_droppedPaths;
    QTimer* m_startupTimer = nullptr;
    FrameClock* m_frameClock = nullptr;
    ScreenPresence* m_screenPresence = nullptr;
    FrameLane* m_refreshTimer = nullptr;
    FrameLane* m_spectrumTimer = nullptr;
    FrameLane* m_titleTimer = nullptr;
    FrameLane* m_classicTitleTimer = nullptr;
    FrameLane* m_cpuTimer = nullptr;
};

} // namespace vardeck::app
