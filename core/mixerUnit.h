// TVardeckClass: the main window. One class split over several files by
// concern: mixerUnit_layout.cpp (controls, pages, skin), mixerUnit_lifecycle.cpp
// (creation, start-up sequence, remote commands, drops, closing), and the
// player, display and playlist files that follow.
#pragma once

#include <QStringList>
#include <QWidget>

class QTimer;

class TVardeckClass : public QWidget {
    Q_OBJECT

public:
    explicit TVardeckClass(QWidget* parent = nullptr);
    ~TVardeckClass() override;

    // ---- layout, pages and skin (mixerUnit_layout.cpp) ----------------

private:
    void createControls();

    // ---- end of layout, pages and skin --------------------------------

public:
    // ---- life cycle, instance link, remote commands (mixerUnit_lifecycle.cpp)

    // The folder of the kept files (vardeck.ini, default.m3u...), ending in '/'.
    QString ProgramFolder;
    // Index of the current playlist entry, 0-based (kept by the settings).
    int PlaylistIndex = 0;
    // The paths of one drop, each once.
    QStringList systemdropList;

    QTimer* startappTimer = nullptr; // the one-shot start-up sequence
    QTimer* RefreshTimer = nullptr;  // displays; started by the display code
    QTimer* moveformTimer = nullptr; // window dragging
    QTimer* cpuTimer = nullptr;      // processor usage display
    QTimer* speckTimer = nullptr;    // spectrum, while playing

    // Creation steps: decoder, song objects, program folder, drops. An error
    // of the decoder is shown once the loop runs; the other steps still run.
    void FormCreate();
    // Each time the window is shown by the program: output module and device.
    void FormShow();
    // The start-up sequence, once: settings, skin, "default.m3u", plug-ins,
    // the command line. An error of one step is shown, the next step runs.
    void startappTimerTimer();
    // Runs one command handed over by a second start ("$PLAY$", "/ADD path",
    // a song or playlist path); anything else is ignored.
    void ExecuteRemoteCommand(const QString& text);
    // Files dropped onto the window: MPEG files are added, each once.
    void dropFiles(const QStringList& paths);
    // The close buttons: ask "Are You Shure To Close?" first.
    void closeBtnClick();
    // "Exit" in the main menu and the picture menu: close without asking.
    void Exit1Click();
    void Exit2Click();
    // Saves the settings, frees the current song, saves "default.m3u".
    // False, after showing the error, when the settings could not be written:
    // the window then stays open.
    bool FormClose();

    // Arguments of the program (without the program and --home DIR), read at
    // the end of the start-up sequence.
    void setStartupArguments(const QStringList& arguments);
    // The instance link's requests: come to the front; a status value.
    void activateInstance();
    int instanceStatus(int code) const;
    // Closes as "Exit" does, for SIGTERM, SIGINT and the end of the session.
    void closeForTermination();
    // Saves what FormClose saves when the application quits without the
    // window having closed (the loop ended from outside).
    void saveBeforeQuit();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void runStartupCommandLine();
    void openRemoteFile(const QString& path);
    void connectLifecycleControls();

    QStringList m_startupArguments;
    bool m_closed = false;
    bool m_shownOnce = false;

    // Seams to the pieces built alongside (mixerUnit_seams.cpp): the
    // playlist and current song, the decoder component, the settings store,
    // the skin, the plug-ins, the options window. Each is one call.
    void createSongObjects();
    void freeCurrentSong();
    int playlistCount() const;
    QString playlistFileName(int index) const;
    int playlistAddFile(const QString& path);
    int playlistLoadFromFile(const QString& path);
    int playlistSaveDefault(const QString& path);
    void playlistClear();
    void setPlaylistSortDescending(bool descending);
    void analyseCurrentSong(const QString& path);
    void decoderInit();
    void decoderOutputModulesList();
    void decoderOutputModuleRegister(const QString& name);
    void decoderSetPlayerEnvironmentInteger(const QString& name, int value);
    void decoderInputOpen(const QString& name);
    void decoderPlay();
    void decoderPause();
    void decoderStop();
    void decoderOutputClose();
    void loadSettings();
    void saveSettings();
    bool settingAutostart() const;
    bool settingFreeDevice() const;
    bool settingPluginsAutostart() const;
    void applySkin();
    void loadGeneralPlugins();
    void selectFirstOutputDevice();
    QString curfileText() const;
    void setCurfileText(const QString& text);
    QString m_curfile;

public:
    // ---- end of life cycle --------------------------------------------

    // ---- player, displays, playlist commands (later files) ------------

    // First versions; the playback controller's issue completes them.
    void btnPlayClick();  // plays curfileEdit, else the current entry
    void btnPauseClick(); // decoder Pause
    void btnStopClick();  // decoder Stop (and release the device if set)
    void prevBtnClick();  // previous entry, wrapping to the last
    void nextBtnClick();  // next entry, wrapping to the first
    void GetPeg(const QString& fileName); // analyse into CurrentSong
    void btnOpenClick();  // the "Open Songs" dialog
    void clearplaylistBtnClick(); // asks "Delete Current Playlist?", clears
    void DrawPlaylist();  // rebuilds the playlist view
    void eqRefClick();    // sends the equalizer to the decoder

private:
    void makeEntryCurrent(int index);

public:
    // ---- end of player ------------------------------------------------
};

// The one main window of the program.
extern TVardeckClass* VardeckClass;
