// Player: the state and commands of the player under all windows: the
// playlist, the current song, PlaylistIndex, the current file (the main
// window's curfileEdit), shuffle, repeat and highlights, the decoder behind
// its facade, the settings model and the command table. Windows show what
// its signals report and call its commands; it shows nothing itself.
#pragma once

#include "app/commandtable.h"
#include "app/decoderfacade.h"
#include "app/settingsmodel.h"
#include "media/mpegaudio.h"
#include "media/mpegaudiolist.h"
#include "xaudio.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace vardeck::app {

class Player : public QObject {
    Q_OBJECT

public:
    // Player states the decoder reports (XA_MSG_NOTIFY_PLAYER_STATE).
    enum State {
        Stopped = XA_PLAYER_STATE_STOPPED,
        Playing = XA_PLAYER_STATE_PLAYING,
        Paused = XA_PLAYER_STATE_PAUSED,
        EndOfStream = XA_PLAYER_STATE_EOF
    };

    // `iniPath`: the settings file (ProgramFolder + "vardeck.ini" when empty).
    explicit Player(std::string iniPath = {}, QObject* parent = nullptr);
    ~Player() override;

    DecoderFacade& decoder() { return *m_decoder; }
    SettingsModel& settings() { return *m_settings; }
    const SettingsModel& settings() const { return *m_settings; }
    CommandTable& commands() { return *m_commands; }

    // ---- state ---------------------------------------------------------

    media::TMPEGAudioList& playlist() { return *m_playlist; }
    const media::TMPEGAudioList& playlist() const { return *m_playlist; }
    int count() const { return m_playlist->Count(); }
    // The file of entry `index` (0 <= index < count()), as the file system's
    // bytes decoded for display.
    QString entryFile(int index) const;

    // The analysis of the current song; null once the player was closed.
    media::TMPEGAudio* currentSong() { return m_currentSong.get(); }
    const media::TMPEGAudio* currentSong() const { return m_currentSong.get(); }
    // Analyses `file` into the current song (GetPeg's first step) and
    // announces currentSongChanged() unless `announce` is false. An internet
    // address is not analysed: the current song holds only the address.
    void analyse(const QString& file, bool announce = true);
    // The ICY title of the internet song that plays; empty for a file and
    // until the stream names one.
    QString streamTitle() const { return m_streamTitle; }

    // The 0-based index of the current entry; kept by the setting
    // "PlaylistIndex".
    int playlistIndex() const { return m_settings->values().PlaylistIndex; }
    void setPlaylistIndex(int index);

    // The path or address of the current song.
    QString currentFile() const { return m_currentFile; }
    void setCurrentFile(const QString& file);

    // Modes as the settings keep them: -1 on, 0 off (other values are kept
    // as read).
    int shuffleMode() const { return m_settings->values().Shuffle; }
    int repeatMode() const { return m_settings->values().Repeat; }
    void setShuffleMode(int value);
    void setRepeatMode(int value);
    void toggleShuffle() { setShuffleMode(~shuffleMode()); }
    void toggleRepeat() { setRepeatMode(~repeatMode()); }

    // The state last announced by playerStateChanged() (Stopped until the
    // first), and the elapsed seconds of the last timecode() (0 after a stop
    // and when another file becomes current): what the views and remote
    // controls read, and what a view made while a song plays starts from.
    int state() const { return m_state; }
    long long elapsed() const { return m_elapsed; }

    // Highlights: every song is left for the next after `seconds`.
    bool highlightsOn() const { return m_highlightsOn; }
    void setHighlights(bool on, int seconds);

    // The main volume: the position of the main window's volume slider,
    // 0 loudest ... 100 silent (the master level is 100 - position). The
    // window sends it to the decoder; remote controls set it here.
    int mainVolume() const { return m_mainVolume; }
    void setMainVolume(int position);

    // Seeds the random choice of shuffle (tests make it repeatable).
    void seedShuffle(unsigned seed) { m_random.seed(seed); }
    int randomEntry();

    // ---- transport -----------------------------------------------------

    // Play: loads entry PlaylistIndex first unless the current file names an
    // existing file or an internet address; nothing without either.
    void play();
    // What Play does for `file` when the decoder already plays it (the
    // program's head start): it becomes the current file, analysed and
    // shown, and the equalizer is sent as before every Play; the decoder is
    // neither asked to open it nor to play.
    void playingAlready(const QString& file);
    void pause();
    // Sends the equalizer of the settings (or switches it off) once the
    // decoder runs: what every Play does first.
    void sendEqualizer();
    // Stop, then OutputClose when the setting FreeDevice is on.
    void stop();
    // Next (wrapping, or random with shuffle on) and Previous (wrapping);
    // nothing on an empty list.
    void next();
    void previous();
    // Opens entry `index` in the decoder, analyses it, makes it the current
    // file and plays it.
    void makeEntryCurrent(int index);
    // A line chosen in a list view (double click, Enter): it becomes the
    // current entry and plays.
    void chooseEntry(int index);
    // Every seek asked for by a user (seek bar, jump to time, hot keys,
    // remote commands, MPRIS) comes here and is announced by seeked(); the
    // player's own rewinds at a stop and at the end of a song are not seeks.
    void seek(int offset, int range);
    // A song chosen in the "Open Songs" dialog: opened, analysed, added,
    // made current (played with Autostart). A list file is added instead.
    void openSong(const QString& file);
    // An address (or a local path) opened as the current song without
    // entering the list; played with Autostart.
    void openAddress(const QString& address);

    // ---- the list ------------------------------------------------------

    // Appends one song (AddFile's result) and announces the change unless
    // `announce` is false: a caller adding many files one by one announces
    // once at the end with announcePlaylist().
    int addFile(const QString& file, bool announce = true);
    // Tells the views that the entries changed (playlistChanged()).
    void announcePlaylist() { emit playlistChanged(); }
    // Appends `files` in order, the program answering meanwhile (progress()
    // every hundred files); Cancel in a file's error box or requestStop()
    // ends it. Nothing while another long list command runs.
    void addFiles(const QStringList& files);
    // Appends the entries of an M3U or PLS file, the program answering
    // meanwhile; the load's result (-2 when stopped), or -1 while another
    // long list command runs.
    int loadList(const QString& file);
    // Writes the list as M3U or PLS with the settings' append, relative and
    // valid-only choices; SaveM3U's or SavePLS's result.
    int saveList(const QString& file, bool asPls);
    // Empties the list; PlaylistIndex := 0. The current song plays on.
    void clear();
    // Removes entry `index`; the current entry stays current when the
    // removed one lay after it. False when there is no such entry.
    bool deleteEntry(int index);
    void sortBy(const QString& sortTemplate);
    void setSortDescending(bool descending);
    void randomSort();

    // True while a long list command runs; list commands wait for its end.
    bool isBusy() const { return m_busy; }
    // Asks the running long list command to stop at its next entry. A load
    // stopped this way takes back the entries it had added, so that the
    // list is whole as it was before (closing during a load saves that).
    void requestStop();

    // ---- the kept list -------------------------------------------------

    // Adds the entries of "default.m3u" (start-up). Entries whose files are
    // missing (an unmounted drive) are remembered with their places and
    // written back by saveDefaultList().
    int loadDefaultList(const QString& file);
    // Writes the list to "default.m3u" (SaveM3U without append, relative
    // and valid-only), with the remembered missing entries at their places.
    // Writes nothing when the start-up load was stopped before its end, so
    // that the file keeps what the load did not read.
    int saveDefaultList(const QString& file);

    // Frees the current song (closing).
    void freeCurrentSong() {
        m_currentSong.reset();
        emit currentSongChanged();
    }

signals:
    // The entries changed (added, loaded, cleared, sorted): views redraw.
    void playlistChanged();
    // Entry `index` was removed; the others kept their texts.
    void entryRemoved(int index);
    // Line `index` is to be formatted again (the current entry moved).
    void entryChanged(int index);
    void playlistIndexChanged(int index);
    // A song made current is announced in this order, once it is analysed:
    // currentFileChanged (when the file differs from the last one), then
    // currentSongChanged, so that a listener of either finds the file and
    // its analysis already matching. currentSongChanged alone tells of a
    // new analysis, shown tag or stream title of the same file.
    void currentFileChanged(const QString& file);
    void currentSongChanged();
    // A seek was sent to the decoder: `offset` of `range` of the song.
    void seeked(int offset, int range);
    void shuffleChanged(int mode);
    void mainVolumeChanged(int position);
    void repeatChanged(int mode);
    void busyChanged(bool busy);
    // A long list command's progress: "Adding" or "Loading", done of total.
    void progress(const QString& verb, int done, int total);

    // Play is about to be sent: the equalizer goes to the decoder now.
    void aboutToPlay();

    // The decoder's reports after the player acted on them.
    void playerStateChanged(int state);
    void inputStateChanged(int state);
    void timecode(long long elapsed, int hours, int minutes, int seconds);

public:
    // The decoder's reports (connected to the facade; windows and tests may
    // hand reports in too). Player state: stopped seeks to the start,
    // end of stream runs the end-of-song rule; input state 0 sends Play;
    // a time code past the highlights length goes on to the next entry.
    void handlePlayerState(int state);
    void handleInputState(int state);
    void handleTimecode(quint8 hours, quint8 minutes, quint8 seconds, quint8 fractions);

private:
    void connectDecoder();
    // Every song shows `choice`'s tag from now on (setting ShownTag).
    void showTag(media::TagChoice choice);
    void endOfSong();
    void reformat(int index);
    // Opens, analyses and makes current the file of entry `index`; an
    // internet entry brings the title and length its list gave it.
    void loadEntry(int index);
    // Makes the analysed `file` the current file and announces the song (in
    // the order the signals promise).
    void announceCurrent(const QString& file);
    void setBusy(bool busy);
    void announceState(int state);
    int runLoad(const QString& file, bool keepMissing);

    std::unique_ptr<SettingsModel> m_settings;
    std::unique_ptr<DecoderFacade> m_decoder;
    std::unique_ptr<CommandTable> m_commands;
    std::unique_ptr<media::TMPEGAudioList> m_playlist;
    std::unique_ptr<media::TMPEGAudio> m_currentSong;
    QString m_currentFile;
    int m_mainVolume = 0;
    int m_state = Stopped;
    long long m_elapsed = 0;
    QString m_streamTitle;
    bool m_highlightsOn = false;
    int m_highlightsLength = 10;
    std::mt19937 m_random{std::random_device{}()};

    bool m_busy = false;
    bool m_stopRequested = false;
    // The start-up load of "default.m3u" was stopped before its end.
    bool m_defaultListIncomplete = false;
    // Entries of "default.m3u" whose files were missing at start, each with
    // the entry it followed (null: the list's start).
    struct MissingEntry {
        const media::TMPEGAudio* after;
        bool atEnd;
        media::TMPEGAudioRecord record;
        std::string fileName;
    };
    std::vector<MissingEntry> m_missing;
};

} // namespace vardeck::app
