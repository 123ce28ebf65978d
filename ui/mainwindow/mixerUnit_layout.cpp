// The main window's controls, pages, menus and page choice. Every control
// takes its rectangle from the layout table in skins/facelayout.h.
#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>

#include "ui/mainwindow/mixerUnit.h"

#include "app/player.h"
#include "skins/facelayout.h"
#include "ui/mainwindow/faceparts.h"
#include "ui/mainwindow/mainpages.h"
#include "ui/mainwindow/playlistview.h"
#include "ui/skins/defaultface.h"
#include "ui/widgets/flatpicturebutton.h"
#include "ui/widgets/lampswitch.h"
#include "ui/widgets/picturebox.h"
#include "ui/widgets/scrolllabel.h"
#include "ui/widgets/segmentmeter.h"
#include "ui/widgets/skinlabel.h"
#include "ui/widgets/skinnedslider.h"
#include "ui/widgets/threepictureimage.h"

using namespace vardeck;
using widgets::FlatPictureButton;
using widgets::Glyph;
using widgets::LampSwitch;
using widgets::PictureBox;
using widgets::SkinLabel;
using widgets::SkinnedSlider;
using namespace vardeck::core::faceparts;

namespace {

// A menu item named as the form designer names it; the shortcut is shown,
// the keys themselves act through the hot-key table.
QAction* item(QMenu* menu, const char* name, const QString& text,
              const QKeySequence& shortcut = {}) {
    // addAction creates the action as a child of the menu, so the menu frees it and callers hold a
    // plain pointer.
    auto* action = menu->addAction(text);
    action->setObjectName(name);
    // The default shortcut is an empty sequence. Items made without one skip this block and show
    // no key beside their text.
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // The default context would make the key act across the whole window. That would clash,
        // since some keys stand on more than one item: Key_L, for instance, is on both
        // OpenaLocalFile1 and LoadPlaylist1.
        action->setShortcutContext(Qt::WidgetShortcut);
    }
    return action;
}

// A submenu is two named objects: the menu itself and the action that shows it in its parent. The
// caller gets the menu, to fill it, and reaches the action through menuAction().
QMenu* submenu(QMenu* menu, const char* name, const QString& text) {
    QMenu* sub = menu->addMenu(text);
    sub->setObjectName(name);
    // The suffix keeps the two names apart, so a search by object name finds the right one:
    // "Player1" is the menu, "Player1Item" the entry that opens it.
    sub->menuAction()->setObjectName(QString(name) + "Item");
    return sub;
}

// The picture pop-up menu's items carry a tag that picks their glyph.
QAction* tagged(QAction* action, int tag) {
    // Returning the action lets this call wrap around command(item(...)), which returns the same
    // action too.
    action->setData(tag);
    return action;
}

} // namespace

// The order of the steps matters. createFace makes mainNotebook, which is the parent of the pages.
// usePages then fills in the page controls that the window drives, and createMenus makes the
// actions that showPage ticks at the end.
void TVardeckClass::createControls() {
    createFace();
    auto* titlePage = new core::TitlePage(mainNotebook);
    // The page gets a function, not a number, so it reads the player's current index at the moment
    // it asks. The lambda holds this, so the window must outlive the page's use of it.
    auto* playlistPage =
        new core::PlaylistPage([this] { return m_player->playlistIndex(); }, mainNotebook);
    auto* equalizerPage = new core::EqualizerPage(mainNotebook);
    // The order of these three calls fixes the page numbers: title 0, playlist 1, equalizer 2.
    // showPage and the three page button handlers rely on them, so a new page belongs after these.
    mainNotebook->addWidget(titlePage);
    mainNotebook->addWidget(playlistPage);
    mainNotebook->addWidget(equalizerPage);
    // This has to come before the connections below, because mixermainBtn belongs to the title
    // page and gets its value only here.
    usePages(*titlePage, *playlistPage, *equalizerPage);
    createMenus();

    connect(mixerBtn, &FlatPictureButton::clicked, this, &TVardeckClass::mixerButtonClicked);
    connect(mixermainBtn, &FlatPictureButton::clicked, this,
            &TVardeckClass::mixerPageButtonClicked);
    connect(btnMain, &FlatPictureButton::clicked, this, &TVardeckClass::btnMainClick);
    connect(btnPlaylist, &FlatPictureButton::clicked, this, &TVardeckClass::btnPlaylistClick);
    connect(btnEq, &FlatPictureButton::clicked, this, &TVardeckClass::btnEqClick);
    // Choosing the first page here also sets the menu ticks, so the stack and the menu agree from
    // the start.
    showPage(0);
}

// Sibling widgets are stacked in the order they are created, later ones on top. Moving a line here
// can therefore change what covers what, not just the order of the code.
void TVardeckClass::createFace() {
    // The pictures lie under everything else.
    Image2 = new PictureBox(this);
    Image2->setObjectName("Image2");
    Image2->setFillColor(QColor(22, 24, 28));
    // Image1 and Bevel1 are created, named and placed like the other controls, then hidden. They
    // stay out of sight until something shows them.
    Image1 = place(new PictureBox(this), face::windowControls, "Image1");
    Image1->hide();
    Bevel1 = place(new QFrame(this), face::windowControls, "Bevel1");
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->hide();

    upBtn = faceButton(this, "upBtn");
    minfromBtn = faceButton(this, "minfromBtn");
    closeBtn = faceButton(this, "closeBtn");

    // SkinLabel takes its rectangle in the constructor, so these labels do not go through place.
    // One name serves twice: it finds the rectangle in the layout table and becomes the object
    // name.
    const auto windowLabel = [this](std::string_view name, const QString& text,
                                    Qt::Alignment alignment) {
        auto* label = new SkinLabel(text, toQRect(face::windowRect(name)), alignment, this);
        // A string_view need not end in a zero byte, so the length is passed along with the
        // pointer.
        label->setObjectName(QString::fromUtf8(name.data(), qsizetype(name.size())));
        return label;
    };
    TimecodeText = windowLabel("TimecodeText", "00:00:00", Qt::AlignLeft);
    playlistsongposLabel = windowLabel("playlistsongposLabel", "0/0", Qt::AlignRight);
    mainScrollLabel =
        place(new widgets::ScrollLabel(this), face::windowControls, "mainScrollLabel");
    mainScrollLabel->setText("To play a song load a playlist or click open");

    btnMain = faceButton(this, "btnMain");
    btnPlaylist = faceButton(this, "btnPlaylist");
    btnEq = faceButton(this, "btnEq");
    optionbtn = faceButton(this, "optionbtn");
    ripperBtn = faceButton(this, "ripperBtn");
    closedBtn = faceButton(this, "closedBtn");
    prevBtn = faceButton(this, "prevBtn");
    nextBtn = faceButton(this, "nextBtn");
    btnOpen = faceButton(this, "btnOpen");
    ToolbarButton971 = faceButton(this, "ToolbarButton971");
    btnPlay = faceButton(this, "btnPlay");
    btnPause = faceButton(this, "btnPause");
    btnStop = faceButton(this, "btnStop");

    Slider = place(new SkinnedSlider(Qt::Horizontal, this), face::windowControls, "Slider");
    // The slider counts in 400 steps, not in seconds, whatever the length of the song.
    // JumptoSeconds1Click passes this maximum on to the jump window, so both work to the same
    // scale and a new range here reaches it too.
    Slider->setRange(0, 400);
    masterScroll =
        place(new SkinnedSlider(Qt::Vertical, this), face::windowControls, "masterScroll");
    masterScroll->setRange(0, 100);
    attLed = place(new LampSwitch(this), face::windowControls, "attLed");
    attLed->setLampColor(QColor(255, 176, 40));
    muteLed = place(new LampSwitch(this), face::windowControls, "muteLed");
    muteLed->setLampColor(QColor(255, 70, 60));
    mixerBtn = faceButton(this, "mixerBtn");

    // The pages are built later, in createControls, with this stack as their parent.
    mainNotebook = place(new QStackedWidget(this), face::windowControls, "mainNotebook");

    // This field is never laid out or shown; it holds the current file's name. connectPlayer ties
    // it to the player in both directions. That does not run in circles, because QLineEdit emits
    // textChanged only when the text really differs.
    curfileEdit = new QLineEdit(this);
    curfileEdit->setObjectName("curfileEdit");
    curfileEdit->hide();
}

// The window's handles on its pages' controls (the display, sound and
// playlist code drive them by these names).
void TVardeckClass::usePages(core::TitlePage& title, core::PlaylistPage& playlist,
                             core::EqualizerPage& equalizer) {
    // Only pointers are copied, so the page and the window name the same control. Code that uses
    // these members, such as showCurrentSong or connectPlayerControls, may run only after this. A
    // control added to a page needs its own line here if the window is to drive it.
    masterdistortionLed = title.masterdistortionLed;
    playpausestopImage = title.playpausestopImage;
    stateLabel = title.stateLabel;
    mixermainBtn = title.mixermainBtn;
    peginfoBtn = title.peginfoBtn;
    bitrateLabel = title.bitrateLabel;
    freqLabel = title.freqLabel;
    chLabel = title.chLabel;
    layerLabel = title.layerLabel;
    masterLabel = title.masterLabel;
    durationLabel = title.durationLabel;
    usageLabel = title.usageLabel;
    titleLabel = title.titleLabel;
    artistLabel = title.artistLabel;
    albumLabel = title.albumLabel;
    yearLabel = title.yearLabel;
    genereLabel = title.genereLabel;
    commentLabel = title.commentLabel;
    Panel6 = title.Panel6;
    im = title.im;
    im2 = title.im2;
    dbmeter = title.dbmeter;
    randomBtn = title.randomBtn;
    // The player reports its modes to these two buttons through setTag, and showShuffleCaption and
    // showRepeatCaption write their texts.
    shuffleBtn = title.shuffleBtn;
    repeatBtn = title.repeatBtn;

    playlistdurationLabel = playlist.playlistdurationLabel;
    // playlistViewLines counts the rows of this view's model and gives 0 if the view or its model
    // is null. The next and previous buttons do nothing at 0.
    plListBox = playlist.plListBox;
    playlistScroll = playlist.playlistScroll;
    pladdBtn = playlist.pladdBtn;
    loadplaylistBtn = playlist.loadplaylistBtn;
    saveplaylistBtn = playlist.saveplaylistBtn;
    clearplaylistBtn = playlist.clearplaylistBtn;

    eqScroll = equalizer.eqScroll;
    EnableCheckBox = equalizer.EnableCheckBox;
    eqImage = equalizer.eqImage;
    presetList = equalizer.presetList;
    presetlistScroll = equalizer.presetlistScroll;
    presetsBtn = equalizer.presetsBtn;
}

// Most entries are built from the inside out: item makes and names the action, command binds it to
// a command id, and tagged adds a glyph number where one is wanted. m_player must exist already,
// because binding reads its command table at once.
void TVardeckClass::createMenus() {
    using vardeck::app::CommandId;
    // The action is handed back so that it can be stored in a member or wrapped in tagged.
    const auto command = [this](QAction* action, CommandId id) {
        bindCommand(action, id);
        return action;
    };
    mainMenu = new QMenu(this);
    mainMenu->setObjectName("mainMenu");
    QMenu* player = submenu(mainMenu, "Player1", "Player");
    // One command may sit behind several entries. Open is also used by LoadPlaylist1 and
    // OpenFile1, so all three run the same code and turn grey together.
    command(item(player, "OpenaLocalFile1", "Open a Local File", Qt::Key_L), CommandId::Open);
    command(item(player, "OpenInternetFile", "Open Internet Song", Qt::CTRL | Qt::Key_L),
            CommandId::OpenInternetSong);
    player->addSeparator();
    command(item(player, "Play1", "Play", Qt::Key_X), CommandId::Play);
    command(item(player, "Pause1", "Pause", Qt::Key_C), CommandId::Pause);
    command(item(player, "Stop1", "Stop", Qt::Key_V), CommandId::Stop);
    command(item(player, "JumptoSongPosition1", "Jump to Song Position", Qt::Key_W),
            CommandId::JumpToTime);
    player->addSeparator();
    command(item(player, "NextTrack1", "Next Track", Qt::Key_B), CommandId::Next);
    command(item(player, "PrevTrack1", "Prev Track", Qt::Key_Z), CommandId::Previous);
    mainMenu->addSeparator();
    // The three page entries are kept in members because showPage has to tick and untick them
    // later.
    ShowMainTitle1 = command(item(mainMenu, "ShowMainTitle1", "Show Main/Title", Qt::Key_F1),
                             CommandId::ShowMainPage);
    ShowPlaylist1 = command(item(mainMenu, "ShowPlaylist1", "Show Playlist", Qt::Key_F2),
                            CommandId::ShowPlaylistPage);
    ShowEqualyzer1 = command(item(mainMenu, "ShowEqualyzer1", "Show Equalyzer", Qt::Key_F3),
                             CommandId::ShowEqualizerPage);
    // No action group joins these entries. A click flips only the clicked entry's own tick, and it
    // is showPage that writes all three and so leaves one set.
    for (QAction* page : {ShowMainTitle1, ShowPlaylist1, ShowEqualyzer1})
        page->setCheckable(true);
    command(item(mainMenu, "ShowAudioMixer1", "Show Audio Mixer"), CommandId::ShowMixer);
    command(item(mainMenu, "ShowSongInfo1", "Show Song Info"), CommandId::ShowSongInfo);
    mainMenu->addSeparator();
    QMenu* playlist = submenu(mainMenu, "Playlist1", "Playlist");
    // This entry is bound to Open, while LoadfromFile1 in the playlist pop-up menu is bound to
    // LoadList. The two are separate commands and can be enabled separately.
    command(item(playlist, "LoadPlaylist1", "Load Playlist", Qt::Key_L), CommandId::Open);
    QMenu* add = submenu(playlist, "Add1", "Add");
    command(item(add, "Files1", "Files"), CommandId::AddFiles);
    command(item(add, "Directory1", "Directory"), CommandId::AddDirectory);
    command(item(playlist, "SearchSonginPlaylist1", "Search Song in Playlist", Qt::Key_W),
            CommandId::JumpToSong);
    command(
        item(playlist, "CopyallPlaylistFilestoDirectory1", "Copy all Playlist Files to Directory"),
        CommandId::CopyPlaylist);
    command(item(playlist, "ClearAllFiles1", "Clear All Files"), CommandId::ClearList);
    QMenu* options = submenu(mainMenu, "Options1", "Options");
    command(item(options, "ShowOptionsWindow1", "Show Options Window", Qt::Key_O),
            CommandId::ShowOptions);
    options->addSeparator();
    // This entry and the ones down to SkinSelectorWizard1 share ShowOptions with the entry above.
    // The table is given only the command id, so the command cannot tell which of them was chosen.
    command(item(options, "WaveOutDeviceSettings1", "Wave Out Device Settings"),
            CommandId::ShowOptions);
    command(item(options, "ShowGeneralOptions1", "Show General Options"), CommandId::ShowOptions);
    command(item(options, "ShellSystemIntegration1", "Shell System Integration"),
            CommandId::ShowOptions);
    command(item(options, "PlayerSystemManagment1", "Player System Managment"),
            CommandId::ShowOptions);
    command(item(options, "PlayerInternetConnection1", "Player Internet Connection"),
            CommandId::ShowOptions);
    command(item(options, "SkinSelectorWizard1", "Skin Selector/Wizard"), CommandId::ShowOptions);
    options->addSeparator();
    command(item(options, "ToggleRepeat1", "Toggle Repeat", Qt::Key_R), CommandId::ToggleRepeat);
    command(item(options, "ToggleShuffle1", "Toggle Shuffle", Qt::Key_S), CommandId::ToggleShuffle);
    command(item(options, "ToggleBarmode1", "Toggle Bar mode", Qt::Key_T),
            CommandId::ToggleBarMode);
    PlayerStayOnTop1 =
        command(item(options, "PlayerStayOnTop1", "Player Stay On Top"), CommandId::StayOnTop);
    // Being checkable, the entry flips its own tick on a click, before triggered is emitted. The
    // member lets other code set the tick to match the real state.
    PlayerStayOnTop1->setCheckable(true);
    mainMenu->addSeparator();
    command(item(mainMenu, "CDRipper1", "CD Ripper", Qt::Key_F4), CommandId::CdRipper);
    command(item(mainMenu, "ZEVBrowser1", "ZEV Browser", Qt::Key_F5), CommandId::ShowBrowser);
    command(item(mainMenu, "PlayHilights1", "Play Hilights", Qt::Key_F6),
            CommandId::PlayHighlights);
    command(item(mainMenu, "SkinAutobuidWizard1", "Skin Autobuid Wizard"),
            CommandId::ShowSkinWizard);
    mainMenu->addSeparator();
    command(item(mainMenu, "ProgramsAboutInfos1", "Program's About Infos", Qt::CTRL | Qt::Key_I),
            CommandId::About);
    Exit1 = command(item(mainMenu, "Exit1", "Exit"), CommandId::Exit);

    RxPopupMenu1 = new QMenu(this);
    RxPopupMenu1->setObjectName("RxPopupMenu1");
    QMenu* player2 = submenu(RxPopupMenu1, "Player2", "Player");
    // In its parent a submenu appears as its menuAction, so the tag goes there. Tags are not
    // unique: 7 is also on Playlist2, Skins1, PlayHilights2 and ProgramsAbout1, so a tag must not
    // be used to identify an entry.
    tagged(player2->menuAction(), 7);
    command(item(player2, "OpenFile1", "Open File"), CommandId::Open);
    command(item(player2, "OpenURL1", "Open URL"), CommandId::OpenInternetSong);
    command(item(player2, "Play2", "Play"), CommandId::Play);
    command(item(player2, "Pause2", "Pause"), CommandId::Pause);
    command(item(player2, "Stop2", "Stop"), CommandId::Stop);
    command(item(player2, "Prev1", "Prev <<"), CommandId::Previous);
    command(item(player2, "Next1", "Next >>"), CommandId::Next);
    command(item(player2, "JumptoSongPosition2", "Jump to Song Position"), CommandId::JumpToTime);
    RxPopupMenu1->addSeparator();
    tagged(
        command(item(RxPopupMenu1, "ShowMainTitle2", "Show Main/Title"), CommandId::ShowMainPage),
        2);
    tagged(
        command(item(RxPopupMenu1, "ShowPlaylist2", "Show Playlist"), CommandId::ShowPlaylistPage),
        3);
    tagged(command(item(RxPopupMenu1, "ShowEqualyzer2", "Show Equalyzer"),
                   CommandId::ShowEqualizerPage),
           4);
    tagged(command(item(RxPopupMenu1, "ShowAudioMixer2", "Show Audio Mixer"), CommandId::ShowMixer),
           9);
    tagged(command(item(RxPopupMenu1, "ShowSongInfo2", "Show Song Info"), CommandId::ShowSongInfo),
           10);
    RxPopupMenu1->addSeparator();
    QMenu* playlist2 = submenu(RxPopupMenu1, "Playlist2", "Playlist");
    tagged(playlist2->menuAction(), 7);
    item(playlist2, "N1", "");
    QMenu* options2 = submenu(RxPopupMenu1, "Options2", "Options");
    tagged(options2->menuAction(), 5);
    command(item(options2, "ShowOptions1", "Show Options"), CommandId::ShowOptions);
    QMenu* skinsMenu = submenu(RxPopupMenu1, "Skins1", "Skins");
    tagged(skinsMenu->menuAction(), 7);
    // The skin selector lives in the options window.
    command(item(skinsMenu, "BrowseSkins1", "Browse Skins"), CommandId::ShowOptions);
    command(item(skinsMenu, "SkinWizardAutobuild1", "Skin Wizard Autobuild"),
            CommandId::ShowSkinWizard);
    item(skinsMenu, "LookforNewSkins1", "Look for New Skins");
    RxPopupMenu1->addSeparator();
    tagged(command(item(RxPopupMenu1, "CDRipper2", "CD Ripper"), CommandId::CdRipper), 6);
    tagged(command(item(RxPopupMenu1, "BrowserTagManager1", "Browser/Tag Manager"),
                   CommandId::ShowBrowser),
           8);
    tagged(command(item(RxPopupMenu1, "PlayHilights2", "Play Hilights"), CommandId::PlayHighlights),
           7);
    RxPopupMenu1->addSeparator();
    tagged(command(item(RxPopupMenu1, "ProgramsAbout1", "Program's About Infos"), CommandId::About),
           7);
    RxPopupMenu1->addSeparator();
    Exit2 = tagged(command(item(RxPopupMenu1, "Exit2", "Exit"), CommandId::Exit), 1);

    // connectPlayerControls listens for this menu's aboutToHide to set the slider's tag back to 0,
    // so the menu must be made before that runs.
    songPopup = new QMenu(this);
    songPopup->setObjectName("songPopup");
    command(item(songPopup, "JumptoSonginthePlaylist1", "Jump to Song in the Playlist", Qt::Key_W),
            CommandId::JumpToSong);
    command(
        item(songPopup, "GotoPositionincurrentsong1", "Go to Position in current song", Qt::Key_J),
        CommandId::JumpToTime);
    songPopup->addSeparator();
    item(songPopup, "CurrentFileInformations1", "Current File Informations", Qt::Key_I);

    playlistPopMenu = new QMenu(this);
    playlistPopMenu->setObjectName("playlistPopMenu");
    QMenu* listFile = submenu(playlistPopMenu, "PlaylistP1", "Playlist");
    command(item(listFile, "LoadfromFile1", "Load from File"), CommandId::LoadList);
    command(item(listFile, "SavetoFile1", "Save to File"), CommandId::SaveList);
    listFile->addSeparator();
    command(item(listFile, "PlaylistStatistics1", "Playlist Statistics"),
            CommandId::PlaylistStatistics);
    QMenu* addFiles = submenu(playlistPopMenu, "AddFiles1", "Add Files");
    command(item(addFiles, "Add_Files_Btn", "Add Files"), CommandId::AddFiles);
    command(item(addFiles, "AddDirectory", "Add Directory"), CommandId::AddDirectory);
    QMenu* sort = submenu(playlistPopMenu, "Sort1", "Sort");
    // Sort entries skip the command table and call sortPlaylistBy directly, because they carry a
    // template rather than a command id. Changes in the table's enabled states therefore do not
    // reach them. The template is captured by value, since the lambda runs long after this call
    // has returned.
    const auto sortItem = [this](QAction* action, const QString& sortTemplate) {
        connect(action, &QAction::triggered, this,
                [this, sortTemplate] { sortPlaylistBy(sortTemplate); });
    };
    // Choosing this entry calls sortPlaylistBy("%title%"); the entries below differ only in the
    // field they name.
    sortItem(item(sort, "SortByTitle1", "Sort By Title"), QStringLiteral("%title%"));
    sortItem(item(sort, "SortByArtist1", "Sort By Artist"), QStringLiteral("%artist%"));
    sortItem(item(sort, "SortByAlbum1", "Sort By Album"), QStringLiteral("%album%"));
    sortItem(item(sort, "SortByFileName1", "Sort By File Name"), QStringLiteral("%filename%"));
    sortItem(item(sort, "SortByDuration1", "Sort By Duration"), QStringLiteral("%duration%"));
    sortItem(item(sort, "SortByFileDate1", "Sort By File Date"), QStringLiteral("%filedate%"));
    sort->addSeparator();
    QAction* ascending = command(item(sort, "AescendingDirection1", "Aescending Direction"),
                                 CommandId::SortAscending);
    QAction* descending = command(item(sort, "DescendingDirection1", "Descending Direction"),
                                  CommandId::SortDescending);
    // The two direction entries are kept so that their ticks can be changed after the menu is
    // built. Nothing here makes them exclude each other.
    m_sortAscending = ascending;
    m_sortDescending = descending;
    ascending->setCheckable(true);
    descending->setCheckable(true);
    // Ascending is ticked at the start. setChecked does not emit triggered, so this only sets the
    // tick and does not run the SortAscending command.
    ascending->setChecked(true);
    sort->addSeparator();
    command(item(sort, "RandomSort1", "Random Sort"), CommandId::RandomSort);
    command(item(playlistPopMenu, "FileInformations1", "File Informations"),
            CommandId::FileInformation);
    command(item(playlistPopMenu, "CopyPlaylisttoDirectory1", "Copy Play list to Directory"),
            CommandId::CopyPlaylist);
    command(item(playlistPopMenu, "JumptoSong", "Jump to Song in Playlist", Qt::Key_W),
            CommandId::JumpToSong);
    command(item(playlistPopMenu, "JumptoSeconds1", "Jump to Seconds", Qt::Key_E),
            CommandId::JumpToTime);
    command(item(playlistPopMenu, "RefreshList1", "Refresh Playlist"), CommandId::RefreshList);
    command(item(playlistPopMenu, "ClearPlayist1", "Clear Playist"), CommandId::ClearList);

    presetsPopup = new QMenu(this);
    presetsPopup->setObjectName("presetsPopup");
    command(item(presetsPopup, "ReloadStatupPreset1", "Reload Statup Preset"),
            CommandId::ReloadStartupPreset);
    command(item(presetsPopup, "PresetManager1", "Preset Manager"), CommandId::PresetManager);
    presetsPopup->addSeparator();
    command(item(presetsPopup, "ResetEqualyzer", "Reset Equalyzer"), CommandId::ResetEqualizer);
    command(item(presetsPopup, "SetAllMax", "Set All Sliders Max"), CommandId::SetAllSlidersMax);
    command(item(presetsPopup, "SetAllMin", "Set All Sliders Min"), CommandId::SetAllSlidersMin);
}

// Ties an action to a command in both directions: a click runs the command, and the command's
// enabled state greys or restores the action.
void TVardeckClass::bindCommand(QAction* action, vardeck::app::CommandId id) {
    vardeck::app::CommandTable& table = m_player->commands();
    // The local table is itself a reference, so the lambda refers to the player's own table and
    // not to something that ends with this call. That table must live as long as the action can be
    // triggered.
    connect(action, &QAction::triggered, this, [&table, id] { table.trigger(id); });
    // enabledChanged reports only later changes, so the state at this moment has to be read once
    // by hand. Without it, a command already disabled would show as available.
    action->setEnabled(table.isEnabled(id));
    // The action is the context object, so Qt drops the connection when the action is destroyed
    // and the lambda cannot reach a deleted one. The signal goes to every bound action, and each
    // one picks out its own id: a change of Open alters the entries bound to Open and leaves the
    // rest alone.
    connect(&table, &vardeck::app::CommandTable::enabledChanged, action,
            [action, id](vardeck::app::CommandId changed, bool enabled) {
                if (changed == id)
                    action->setEnabled(enabled);
            });
}

// Through the skin label's own setText, which widens it to the text; the
// plain label's would leave it at the width of "0%".
void TVardeckClass::showProcessorUsage(int percent) {
    // The number is followed by a space and the sign, so 37 is shown as "37 %". The value is not
    // limited here; the caller's number appears as it is.
    usageLabel->setText(QString::number(percent) + QStringLiteral(" %"));
}

// Page changes should go through here, so that the stack and the menu ticks stay in step. The
// index must be 0, 1 or 2. For an index without a page the stack keeps its current page, but all
// three ticks are cleared.
void TVardeckClass::showPage(int index) {
    mainNotebook->setCurrentIndex(index);
    // Each tick comes from comparing the index: showPage(1) clears the first, sets the second and
    // clears the third. setChecked does not emit triggered, so no page command is run again from
    // here.
    ShowMainTitle1->setChecked(index == 0);
    ShowPlaylist1->setChecked(index == 1);
    ShowEqualyzer1->setChecked(index == 2);
}

// The page buttons call showPage directly, while the menu entries for the same pages go through
// the command table. Disabling a page command there therefore leaves its button working.
void TVardeckClass::btnMainClick() {
    showPage(0);
}

void TVardeckClass::btnPlaylistClick() {
    showPage(1);
}

// The equalizer is number 2 because createControls adds it to the stack third.
void TVardeckClass::btnEqClick() {
    showPage(2);
}
