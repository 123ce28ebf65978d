// TVardeckClass: the main window, a face over the shell (app/shell.h), which
// holds its timers, start-up sequence, remote commands and hot keys. One class
// split over several files by concern: mixerUnit.cpp (construction),
// mixerUnit_layout.cpp (controls, pages, skin), mixerUnit_lifecycle.cpp
// (decoder start, drops, closing), and the player, display and playlist
// files that follow.
#pragma once

#include "audio/mixercontrols.h"
#include "audio/spectrumdrawing.h"
#include "config/vardecksettings.h"

#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QFrame;
class QLineEdit;
class QListWidget;
class QMenu;
class QStackedWidget;
class QSystemTrayIcon;

namespace vardeck::app {
class Player;
class Shell;
enum class CommandId;
} // namespace vardeck::app

namespace vardeck::core {
class EqualizerPage;
class PlaylistPage;
class PlaylistView;
class TitlePage;
class ProgramMinimiser;
class TitleTemplate;
class WindowDragger;
} // namespace vardeck::core

namespace vardeck::skins {
struct SkinFile;
} // namespace vardeck::skins

namespace vardeck::widgets {
class FlatPictureButton;
class LampSwitch;
class PictureBox;
class ScrollLabel;
class SegmentMeter;
class SkinLabel;
class SkinnedSlider;
class ThreePictureImage;
} // namespace vardeck::widgets

class QTimer;
class Txaudiomitspectrum;
class TVolumeEcho;
struct TMeterReading;

class TVardeckClass : public QWidget {
    Q_OBJECT

public:
    // A view over `player`, which must outlive the window; without one the
    // window makes its own (a window on its own: tests, tools).
    explicit TVardeckClass(vardeck::app::Player* player = nullptr, QWidget* parent = nullptr);
    ~TVardeckClass() override;

    // The layer under the window: the playlist, the current song, the
    // decoder, the settings and the commands. Other windows act on it.
    vardeck::app::Player& player() const { return *m_player; }
    // What the window does that is not drawing: its timers, the start-up
    // sequence, the remote commands and the hot keys (app/shell.h). The
    // window forwards its input there and shows what it reports.
    vardeck::app::Shell& shell() const { return *m_shell; }
    // The live settings (the settings model's values).
    const TVardeckSettings& settings() const;

    // ---- layout, pages and skin (mixerUnit_layout.cpp, mixerUnit_skin.cpp)
    // The controls sit at the rectangles of skins/facelayout.h; each has its
    // name as objectName.

public:
    // The current skin name (the setting `Skin`, default "default"). The
    // settings store sets it at load and reads it at save; skinBtnClick
    // replaces a name without a skin file by "default".
    QString skinName() const;
    void setSkinName(const QString& name);

    // Gives the window its face size (fixed: the face has no frame to drag).
    void setFaceSize(QSize size);

    // The title page's "CPU Usage" value, in percent.
    void showProcessorUsage(int percent);

public slots:
    // Applies the current skin to the window. Throws skins::EFOpenError
    // ("Cannot open file <path>") when a picture of the skin cannot be
    // opened; the steps before it stay applied, and a window that has no
    // size yet gets the built-in face at the layout's own size.
    void skinBtnClick();

    // Page choice: show page 0, 1 or 2 and check the matching menu item.
    void btnMainClick();
    void btnPlaylistClick();
    void btnEqClick();

signals:
    // A tray host came or went (QSystemTrayIcon::isSystemTrayAvailable()).
    void trayAvailabilityChanged(bool available);
    // The face's two mixer buttons were clicked: the one beside the volume
    // slider and the one of the title page.
    void mixerButtonClicked();
    void mixerPageButtonClicked();
    // A skin was read: its title, author and comment (the options window's
    // skin page shows them).
    void skinInfoRead(const QString& title, const QString& author, const QString& comment);

private:
    void createControls();
    void createFace();
    void usePages(vardeck::core::TitlePage& title, vardeck::core::PlaylistPage& playlist,
                  vardeck::core::EqualizerPage& equalizer);
    void createMenus();
    void showPage(int index);
    QImage loadSkinPicture(const QString& name) const;
    QString checkedSkinPicture(const QString& name) const;
    void showBarPicture();
    void giveUsableFace();
    // The scrolling title's and the small labels' colours and font.
    void applyLabelLook(const vardeck::skins::SkinFile& skin);

    bool m_hasFaceSize = false;
    // The skin's bar picture, read when the bar is first shown.
    QString m_barPicturePath;

    // The face.
    vardeck::widgets::PictureBox* Image2 = nullptr; // main picture
    vardeck::widgets::PictureBox* Image1 = nullptr; // bar picture, hidden
    QFrame* Bevel1 = nullptr;                       // hidden; its top is the bar height
    vardeck::widgets::FlatPictureButton* upBtn = nullptr;
    vardeck::widgets::FlatPictureButton* minfromBtn = nullptr;
    vardeck::widgets::FlatPictureButton* closeBtn = nullptr;
    vardeck::widgets::SkinLabel* TimecodeText = nullptr;
    vardeck::widgets::SkinLabel* playlistsongposLabel = nullptr;
    vardeck::widgets::ScrollLabel* mainScrollLabel = nullptr;
    vardeck::widgets::FlatPictureButton* btnMain = nullptr;
    vardeck::widgets::FlatPictureButton* btnPlaylist = nullptr;
    vardeck::widgets::FlatPictureButton* btnEq = nullptr;
    vardeck::widgets::FlatPictureButton* optionbtn = nullptr;
    vardeck::widgets::FlatPictureButton* ripperBtn = nullptr;
    vardeck::widgets::FlatPictureButton* closedBtn = nullptr;
    vardeck::widgets::FlatPictureButton* prevBtn = nullptr;
    vardeck::widgets::FlatPictureButton* nextBtn = nullptr;
    vardeck::widgets::FlatPictureButton* btnOpen = nullptr;
    vardeck::widgets::FlatPictureButton* ToolbarButton971 = nullptr;
    vardeck::widgets::FlatPictureButton* btnPlay = nullptr;
    vardeck::widgets::FlatPictureButton* btnPause = nullptr;
    vardeck::widgets::FlatPictureButton* btnStop = nullptr;
    vardeck::widgets::SkinnedSlider* Slider = nullptr;       // seek, 0..400
    vardeck::widgets::SkinnedSlider* masterScroll = nullptr; // volume, 0..100, 0 loudest
    vardeck::widgets::LampSwitch* attLed = nullptr;
    vardeck::widgets::LampSwitch* muteLed = nullptr;
    vardeck::widgets::FlatPictureButton* mixerBtn = nullptr;
    QStackedWidget* mainNotebook = nullptr;
    QLineEdit* curfileEdit = nullptr; // hidden: path or address of the current song

    // Page 0, the title page (mainpages.h; these are its controls).
    vardeck::widgets::LampSwitch* masterdistortionLed = nullptr;
    vardeck::widgets::ThreePictureImage* playpausestopImage = nullptr;
    vardeck::widgets::SkinLabel* stateLabel = nullptr;
    vardeck::widgets::SkinLabel* bitrateLabel = nullptr;
    vardeck::widgets::SkinLabel* freqLabel = nullptr;
    vardeck::widgets::SkinLabel* chLabel = nullptr;
    vardeck::widgets::SkinLabel* layerLabel = nullptr;
    vardeck::widgets::SkinLabel* masterLabel = nullptr;
    vardeck::widgets::SkinLabel* durationLabel = nullptr;
    vardeck::widgets::SkinLabel* usageLabel = nullptr;
    vardeck::widgets::SkinLabel* titleLabel = nullptr;
    vardeck::widgets::SkinLabel* artistLabel = nullptr;
    vardeck::widgets::SkinLabel* albumLabel = nullptr;
    vardeck::widgets::SkinLabel* yearLabel = nullptr;
    vardeck::widgets::SkinLabel* genereLabel = nullptr;
    vardeck::widgets::SkinLabel* commentLabel = nullptr;
    vardeck::widgets::FlatPictureButton* mixermainBtn = nullptr;
    vardeck::widgets::FlatPictureButton* peginfoBtn = nullptr;
    vardeck::widgets::FlatPictureButton* randomBtn = nullptr;
    vardeck::widgets::FlatPictureButton* shuffleBtn = nullptr; // tag -1 on, 0 off
    vardeck::widgets::FlatPictureButton* repeatBtn = nullptr;  // tag -1 on, 0 off
    QWidget* Panel6 = nullptr;                                 // holds the spectrum box
    vardeck::widgets::PictureBox* im = nullptr;                // spectrum box, 265 x 75
    vardeck::widgets::PictureBox* im2 = nullptr; // hidden spectrum background, 300 x 80
    std::array<vardeck::widgets::SegmentMeter*, 6> dbmeter{}; // dbmeter[0] is dbmeter1

    // Page 1, the playlist page.
    vardeck::widgets::SkinLabel* playlistdurationLabel = nullptr;
    vardeck::core::PlaylistView* plListBox = nullptr; // owner-drawn lines (mixerUnit_display.cpp)
    vardeck::widgets::SkinnedSlider* playlistScroll = nullptr;
    vardeck::widgets::FlatPictureButton* pladdBtn = nullptr;
    vardeck::widgets::FlatPictureButton* loadplaylistBtn = nullptr;
    vardeck::widgets::FlatPictureButton* saveplaylistBtn = nullptr;
    vardeck::widgets::FlatPictureButton* clearplaylistBtn = nullptr;

    // Page 2, the equalizer page.
    std::array<vardeck::widgets::SkinnedSlider*, 10>
        eqScroll{}; // eqScroll[0] is eqScroll1; 0..160, 80 flat
    vardeck::widgets::LampSwitch* EnableCheckBox = nullptr; // "Use Eq"
    vardeck::widgets::PictureBox* eqImage = nullptr;
    QListWidget* presetList = nullptr;
    vardeck::widgets::SkinnedSlider* presetlistScroll = nullptr;
    vardeck::widgets::FlatPictureButton* presetsBtn = nullptr;

    // Menus (their commands are connected by the files that own them).
    QMenu* mainMenu = nullptr;
    QMenu* RxPopupMenu1 = nullptr; // the picture pop-up menu
    QMenu* songPopup = nullptr;
    QMenu* playlistPopMenu = nullptr;
    QMenu* presetsPopup = nullptr; // the equalizer page's "Presets" button
    QAction* ShowMainTitle1 = nullptr;
    QAction* ShowPlaylist1 = nullptr;
    QAction* ShowEqualyzer1 = nullptr;
    QAction* PlayerStayOnTop1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* Exit2 = nullptr;
    QAction* m_sortAscending = nullptr;
    QAction* m_sortDescending = nullptr;

    // ---- end of layout, pages and skin --------------------------------

public:
    // ---- life cycle, instance link, remote commands (mixerUnit_lifecycle.cpp)

    // Each time the window is shown by the program: output module and device.
    void FormShow();
    // Files dropped onto the window: MPEG files are added, each once.
    void dropFiles(const QStringList& paths);
    // The paths of the last drop, each once.
    const QStringList& droppedPaths() const;
    // "CD Ripper" (button, menu item, F4): the ripper chosen on the options
    // window's "General" page.
    void ripperBtnClick();
    // The close buttons: ask "Are You Shure To Close?" first.
    void closeBtnClick();
    // "Exit" in the main menu and the picture menu: close without asking.
    void Exit1Click();
    // Saves the settings, frees the current song, saves "default.m3u".
    // False, after showing the error, when the settings could not be written:
    // the window then stays open.
    bool FormClose();

    // The instance link's request to come to the front (its status requests
    // are the shell's). `token`: the desktop's activation token of the second
    // start, used by the Wayland platform to let the window take the focus.
    void activateInstance(const QString& token = {});
    // Closes as "Exit" does, for SIGTERM, SIGINT and the end of the session.
    void closeForTermination();
    // Saves what FormClose saves when the application quits without the
    // window having closed (the loop ended from outside).
    void saveBeforeQuit();
    // Starts the decoder now if it has not started yet (it normally starts
    // right after the window's first frame): creation steps, FormShow's
    // steps, then the decoder steps of a settings load that ran meanwhile.
    void startDecoder();
    // Installs the program's error boxes for files and list files that
    // cannot be read ("Error openning file: ..." / "Error opening file: ...",
    // Cancel, Retry, Ignore).
    static void installFileErrorBoxes();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void connectLifecycleControls();
    void connectPlayer();
    void registerApplySteps();
    // Runs a close that had to wait for a long list command.
    void closeWhenIdle();

    vardeck::app::Player* m_player = nullptr;
    vardeck::app::Shell* m_shell = nullptr;
    bool m_shownOnce = false;
    // A close (or the end of the program) waits for the list command that
    // runs: 1 the close button's path, 2 a termination.
    int m_closeWaiting = 0;

    // The window's call into the skin (mixerUnit_seams.cpp).
    void applySkin();

public:
    // ---- end of life cycle --------------------------------------------

    // ---- playback controller (mixerUnit_player.cpp, mixerUnit_playerevents.cpp)

    // Play: loads the current playlist entry first unless curfileEdit names
    // an existing file (or the internet address that was opened); nothing
    // without a file and without an entry at PlaylistIndex.
    void btnPlayClick();
    void btnPauseClick(); // decoder Pause
    void btnStopClick();  // decoder Stop, then OutputClose when FreeDevice is set
    // The "Open Songs" dialog: a playlist file is added to the list; a song
    // is opened, added and made current (and played with Autostart).
    void btnOpenClick();
    // Next entry (wrapping to the first) or, with shuffle on, a random one
    // of all entries; nothing on an empty view.
    void nextBtnClick();
    // Previous entry, wrapping to the last; nothing on an empty view.
    void prevBtnClick();
    // Opens entry `index` in the decoder, analyses it, makes it curfileEdit
    // and plays it.
    void makeEntryCurrent(int index);
    // Double click or Enter on a line: that entry becomes current and plays.
    void plListBoxDblClick();
    // Toggle the modes (tag 0 <-> -1) with their captions.
    void shuffleBtnClick();
    void repeatBtnClick();
    // Analyses `fileName` into CurrentSong and fills the song labels and the
    // scrolling title.
    void GetPeg(const QString& fileName);
    // The modal highlights and jump-to-time windows.
    void PlayHilights1Click();
    void JumptoSeconds1Click();

    // The decoder's events the window shows itself (connected in
    // connectPlayerEvents); the player state, input state and time code
    // reach it through the player's signals.
    void XaudioPlayerNotifyInputPosition(quint32 offset, quint32 range);
    void XaudioPlayerNotifyStreamDuration(quint32 duration);
    void XaudioPlayerNotifyStreamParameters(quint32 frequency, qint16 bitrate, quint8 channels);

    // The seek slider: a left click seeks to its position; right or middle
    // press shows the song menu and holds the slider (time preview) until a
    // release or the menu closes.
    void SliderMouseDown(Qt::MouseButton button);
    void SliderMouseUp(Qt::MouseButton button);
    void SliderChange(int position);

    // Mode states as the settings store keeps them: -1 on, 0 off.
    int shuffleMode() const;
    int repeatMode() const;
    // Sets a mode; the button's tag takes it; -1 and 0 also set the caption,
    // any other value leaves the caption as it was.
    void setShuffleMode(int value);
    void setRepeatMode(int value);
    // Seeds the random choice of shuffle (tests make it repeatable).
    void seedShuffle(unsigned seed);

private:
    void connectPlayerControls();
    void connectPlayerEvents();
    int playlistViewLines() const;
    void reformatLineIfShown(int index);
    void showTimecode(long long elapsed, int hours, int minutes, int seconds);
    // Everything the window does on a player state, in its order (below).
    void followPlayerState(int state);
    void showPlayerState(int state);
    // The periodic refresh runs only while playing; its last tick follows.
    void refreshForPlayerState(int state);
    // The library's reason for a failure: on standard error, and for a few
    // seconds in the scrolling title (no box: playing must not wait on it).
    void showDecoderFailure(const QString& reason);
    QTimer* m_failureTimer = nullptr;
    // GetPeg's display part: the song labels and the scrolling title.
    void showCurrentSong();
    void showShuffleCaption(int value);
    void showRepeatCaption(int value);
    // Connects `action` to the command `id` of the command table.
    void bindCommand(QAction* action, vardeck::app::CommandId id);

public:
    // ---- end of playback controller -----------------------------------

    // ---- spectrum, meters, equalizer page, main volume (mixerUnit_sound.cpp)

    // Sends the equalizer record of the settings (or switches it off) once
    // the decoder runs, and redraws the graph.
    void eqRefClick();
    // The ten equalizer slider positions; setting them stores them in the
    // settings, which send them on.
    std::array<int, 10> equalizerPositions() const;
    void setEqualizerPositions(const std::array<int, 10>& positions);
    // The "Use Eq" switch (stored; the decoder follows).
    void setUseEqualizer(bool on);
    // The Presets/ folder the Preset Manager saves to (the program folder's).
    QString presetSaveFolder() const;
    // Re-reads the preset names into the list and its scroll bar.
    void refreshPresetList();
    // The presets found in the folders now.
    QStringList presetNames() const;
    // The names the preset list shows, row by row: what presetListClick
    // applies (the list is read again only by refreshPresetList).
    QStringList presetListNames() const;
    // Applies preset `index` of the list (`presetListClick`); a faulty file
    // is reported and the sliders read before the fault stay set.
    void presetListClick(int index);
    // "Reload Statup Preset": the sliders from mixer.ini.
    void ReloadStatupPreset1Click();
    // Sets all ten sliders to `position` ("Reset Equalyzer" 80, max 0, min 160).
    void setAllSliders(int position);
    // The main volume handler: mute, level, label.
    void masterBalanceChange();
    // The main volume slider set from code (runs the handler), and both lamps off.
    void setMainVolumePosition(int position);
    void mainLampsOff();
    // The decoder's master level: moves the slider unless it only confirms
    // a level the program sent.
    void XaudioPlayerNotifyOutputMasterLevel(int level);
    // The sound calls of the main volume and the record of the levels sent
    // (the mixer's, once the mixer is wired; else the window's own).
    void useVolumeDecoder(std::function<const TMixerDecoder&()> decoder,
                          std::function<TVolumeEcho&()> echo);
    // The drawing style and colours of the spectrum box (not stored). The
    // style shows the box or the tag labels and runs `speckTimer` as needed.
    void setSpectrumStyle(TSpectrumStyle style);
    TSpectrumStyle spectrumStyle() const;
    void setSpectrumColors(const TSpectrumColors& colors);
    // "Spectrum Speed": the `speckTimer` interval in milliseconds.
    void setSpectrumSpeed(int milliseconds);
    // `speckTimer`: fetches the latest spectrum while playing.
    void speckTimerTimer();
    // The mouse over the main picture while a song is playing or paused, with
    // the box drawn as bars or peaks, runs `speckTimer` (while paused the
    // peaks then fall onto the bars, and the timer stops once they rest).
    void Image2MouseMove();
    // The level the meters show now (the highest peak of the last drawing).
    int meterLevel() const;

private:
    struct SoundState;
    void connectSoundControls();
    void drawSpectrumFrame(const quint8* leftspec);
    void showMeters();
    void showMeterReading(const TMeterReading& reading);
    bool spectrumOnScreen() const;
    void redrawEqualizerGraph();
    void refreshWithPositions(const std::array<int, 10>& positions);
    std::shared_ptr<SoundState> m_sound;

public:
    // ---- displays and playlist view (mixerUnit_display.cpp) -----------

    // `tmpl` expanded for playlist entry `index` (0 <= index < Count): the
    // entry's own values, "[notag]" as artist of an untagged entry, %8 the
    // entry's number.
    QString FormatPlaylistLine(const QString& tmpl, int index) const;
    // `tmpl` expanded for CurrentSong: "Unknown Artist"/"Unknown Title" when
    // untagged, %6 the genre label's text, %8 PlaylistIndex + 1.
    QString FormatCurrentTitle(const QString& tmpl) const;
    // Rebuilds every playlist line (setting PlaylistQuery), the total line
    // "N songs, M MB, hh:nn:ss hr" and the scroll bar's range.
    void DrawPlaylist();
    // Formats line `index` again (the current entry changed); out of range
    // does nothing.
    void reformatPlaylistLine(int index);
    // The texts of the view's lines, in order.
    QStringList playlistLines() const;
    // The selected line, -1 when none.
    int selectedPlaylistLine() const;
    // The playlist page's total line as it reads now ("N songs, M MB, ...").
    QString playlistTotalText() const;
    // Removes line `index` from the view without formatting the others again.
    void removePlaylistLine(int index);
    // Loads the playlist icon chosen by the setting PlaylistIcon (the n-th
    // "*.ico" of Icons/, by name ignoring case); none when there is no such file.
    void refreshPlaylistIcon();

    // Handlers.
    void plListBoxClick();
    void playlistScrollChange(int position);
    void RefreshTimerTimer();
    void TimecodeTextClick();
    void mainScrollLabelDblClick();
    void mainScrollLabelMouseDown(Qt::MouseButton button);

private:
    void connectDisplayControls();
    // "index/count" in the position label ("1/1" for an empty list).
    void showPlaylistPosition();
    QString formatPlaylistLine(const vardeck::core::TitleTemplate& tmpl, int index) const;

public:
    // ---- end of displays ----------------------------------------------

    // ---- playlist commands and their small windows (mixerUnit_playlist.cpp)

    // "Add Files": the open dialog, each chosen file added in order, then
    // one redraw (also after a cancelled dialog).
    void Add_Files_BtnClick();
    // "Add Directory": the "Dir Selection" window, modal.
    void AddDirectoryClick();
    // "Open Internet Song": the "Open URL" window, modal.
    void OpenInternetFileClick();
    // "Load List": adds the entries of a chosen M3U or PLS list; nothing is
    // played and PlaylistIndex stays.
    void loadplaylistBtnClick();
    // "Save List": M3U or PLS by the chosen type, to the typed name plus
    // ".m3u" or ".pls"; a failed save is shown with the file name.
    void saveplaylistBtnClick();
    // "Clear": asks "Delete Current Playlist?"; the current song plays on.
    void clearplaylistBtnClick();
    // The Delete key: removes the selected entry; the current entry stays
    // current when it lay after the deleted one.
    void cancKeyPressed();
    // "Refresh Playlist": DrawPlaylist.
    void RefreshList1Click();
    // "Jump to Song in Playlist": the "Jump to Song" window, modal.
    void JumptoSongClick();
    // The sort commands: sort by the expansion of `sortTemplate` ("%title%",
    // "%artist%"...) in the checked direction and redraw.
    void sortPlaylistBy(const QString& sortTemplate);
    // "Aescending Direction" / "Descending Direction": check the one chosen,
    // sort again in that direction and redraw.
    void AescendingDirection1Click();
    void DescendingDirection1Click();
    // "Random Sort": every order equally likely; files that no longer
    // analyse are dropped.
    void RandomSort1Click();

    // Adds `files` in order with AddFile, the window answering and showing
    // progress in the total line meanwhile, then redraws once. Does nothing
    // while another playlist command is still working.
    void addFilesToPlaylist(const QStringList& files);
    // Loads a list file's entries the same way (progress, one redraw).
    void loadListToPlaylist(const QString& file);
    // Opens an address (or a local path) as the current song without adding
    // it to the playlist; plays it when Autostart is on.
    void openInternetSong(const QString& address);

private:
    // Connects the playlist menus, buttons and hot keys to the commands.
    void connectPlaylistCommands();
    void setSortDirection(bool descending);
    void showPlaylistProgress(const QString& verb, int done, int total);
    bool playlistBusy() const;

public:
    // ---- end of playlist commands -------------------------------------

    // ---- the main window as a window (mixerUnit_window.cpp) -----------
    // Dragging follows the pointer (windowdrag.h); the hot keys are the
    // table of app/hotkeys.h, seen before the focused control.

    // Bar mode ("^", "Toggle Bar mode", T): the window folds to the bar's
    // height (the top of Bevel1) with the bar picture shown and the volume
    // slider hidden, and unfolds to the main picture's height.
    void upBtnClick();
    bool inBarMode() const;
    // "-": the spectrum timer stops and the whole program goes to the task
    // bar; the windows that were open come back with the main window.
    void minfromBtnClick();
    // "Player Stay On Top", P: inverts the stored setting PlayerStayOnTop,
    // which the check mark and the window follow.
    void PlayerStayOnTop1Click();
    // Gives a picture-menu item the glyph its tag selects (none for others).
    void RxPopupMenu1GetItemParams(QAction* item);
    // True while the tray icon shows: the setting ViewOnSysTray, where the
    // desktop has a tray. Then, and only then, the task-bar entry is hidden.
    bool trayIconShown() const;
    // True when the desktop has a tray for the icon (asked anew each time).
    bool trayAvailable() const;

private:
    void createWindowBehaviour();
    // Folds to the bar or unfolds, as the shell's bar mode says.
    void showBarMode(bool on);
    void applyStayOnTop(bool on);
    void applyTrayIcon(bool on);
    // The icon and the task-bar entry from the setting and the tray host.
    void updateTrayIcon();

    vardeck::core::WindowDragger* m_dragger = nullptr;
    vardeck::core::ProgramMinimiser* m_minimiser = nullptr;
    QSystemTrayIcon* m_trayIcon = nullptr;
    bool m_trayWanted = false;                                  // the setting ViewOnSysTray
    std::array<vardeck::widgets::PictureBox*, 10> menuGlyphs{}; // Image3 ... Image12

public:
    // ---- end of the window --------------------------------------------
};

// The one main window of the program.
extern TVardeckClass* VardeckClass;
