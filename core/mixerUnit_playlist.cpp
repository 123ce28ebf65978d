// The main window's playlist commands: adding files and folders, opening an
// internet song, loading, saving, clearing, deleting, searching and sorting,
// and the menus, buttons and hot keys that reach them.
#include "core/mixerUnit.h"
#include "core/filenames.h"

#include "core/dialogs.h"
#include "core/dirUnit.h"
#include "core/jumpUnit.h"
#include "core/urlUnit.h"
#include "widgets/flatpicturebutton.h"
#include "widgets/skinlabel.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include "core/playlistview.h"
#include <QMenu>
#include <QShortcut>

#include <algorithm>

using namespace vardeck::core;
using vardeck::media::runMessagePump;

void TVardeckClass::clearplaylistBtnClick() {
    if (m_playlistBusy)
        return;
    if (messageBox(this, QStringLiteral("VardeckClass.Playlist"),
                   QStringLiteral("Delete Current Playlist?"), QMessageBox::Question,
                   QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) != QMessageBox::Ok)
        return;
    playlistClear();
    DrawPlaylist();
    PlaylistIndex = 0;
}

void TVardeckClass::eqRefClick() {
    // The equalizer page sends its bands here once it exists.
}

namespace {

// Marks a long playlist command as running for its whole extent, also when
// an error leaves it early.
class PlaylistBusy {
public:
    explicit PlaylistBusy(bool& flag) : m_flag(flag) { m_flag = true; }
    ~PlaylistBusy() { m_flag = false; }
    PlaylistBusy(const PlaylistBusy&) = delete;
    PlaylistBusy& operator=(const PlaylistBusy&) = delete;

private:
    bool& m_flag;
};

// The program's small windows are created at start; a window built on its
// own (tests, tools) creates them when first needed.
template <typename Form>
Form& smallWindow(Form*& global, QWidget* owner) {
    if (!global)
        global = new Form(owner);
    return *global;
}

// How many files go by between two progress texts: often enough to be seen
// moving, rarely enough to cost nothing.
constexpr int ProgressEvery = 100;

const QString PlaylistTitle = QStringLiteral("VardeckClass.Playlist");

} // namespace

// ---- adding ---------------------------------------------------------------

void TVardeckClass::showPlaylistProgress(const QString& verb, int done, int total) {
    // Each arg() fills the lowest place marker left, so the order of the calls matters: "Adding",
    // 3 and 10 give "Adding 3/10".
    playlistdurationLabel->setText(QStringLiteral("%1 %2/%3").arg(verb).arg(done).arg(total));
}

void TVardeckClass::addFilesToPlaylist(const QStringList& files) {
    if (m_playlistBusy)
        return;
    PlaylistBusy busy(m_playlistBusy);
    // The total line shows progress while the files are added and gets its
    // own text back before the one redraw at the end.
    const QString totalLine = playlistdurationLabel->text();
    const int total = int(files.size());
    for (int i = 0; i < total; ++i) {
        // Cancel in a file's error box stops the whole add, as it stops a
        // load; the files added so far stay.
        if (playlistAddFile(files[i]) == -2)
            break;
        if ((i + 1) % ProgressEvery == 0)
            showPlaylistProgress(QStringLiteral("Adding"), i + 1, total);
        runMessagePump();
    }
    playlistdurationLabel->setText(totalLine);
    DrawPlaylist();
}

void TVardeckClass::Add_Files_BtnClick() {
    QFileDialog dialog(this, QStringLiteral("Add Files to VardeckClass.Playlist"));
    // Several files can be picked at once; they go to the player as one list, in one call.
    dialog.setFileMode(QFileDialog::ExistingFiles);
    // The question mark stands for one character, so song.mp2 and song.mp3 are both listed.
    dialog.setNameFilter(QStringLiteral("MPEG Files (*.mp?)"));
    if (execModal(dialog) == QDialog::Accepted)
        addFilesToPlaylist(dialog.selectedFiles());
    else
        DrawPlaylist();
}

void TVardeckClass::AddDirectoryClick() {
    TdirForm& form = smallWindow(dirForm, this);
    form.OnAddFiles = [this](const QStringList& files) { addFilesToPlaylist(files); };
    execModal(form);
}

// ---- an internet song -----------------------------------------------------

void TVardeckClass::OpenInternetFileClick() {
    TurlForm& form = smallWindow(urlForm, this);
    form.setSettings(&Settings);
    form.OnOpenAddress = [this](const QString& address) { openInternetSong(address); };
    execModal(form);
}

void TVardeckClass::openInternetSong(const QString& address) {
    decoderInputOpen(address);
    setCurfileText(address);
    if (settingAutostart())
        btnPlayClick();
}

// ---- list files -----------------------------------------------------------

void TVardeckClass::loadplaylistBtnClick() {
    if (m_playlistBusy)
        return;
    QFileDialog dialog(this, QStringLiteral("Load Playlist"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("All Playlists (*.m3u *.m3u8 *.pls)"),
                           QStringLiteral("M3u Playlist (*.m3u *.m3u8)"),
                           QStringLiteral("Pls VardeckClass.Playlist (*.pls)")});
    if (execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    PlaylistBusy busy(m_playlistBusy);
    const QString totalLine = playlistdurationLabel->text();
    Playlist->OnAddProgress = [this](vardeck::media::TMPEGAudio&, const std::string&, int number, int total) {
        // AddFile also reports each single song as 1 of 1.
        if (total > 1 && number % ProgressEvery == 0)
            showPlaylistProgress(QStringLiteral("Loading"), number, total);
        return true;
    };
    playlistLoadFromFile(dialog.selectedFiles().constFirst());
    Playlist->OnAddProgress = nullptr;
    playlistdurationLabel->setText(totalLine);
    DrawPlaylist();
}

void TVardeckClass::saveplaylistBtnClick() {
    if (m_playlistBusy)
        return;
    const QString m3u = QStringLiteral("M3u Playlist (*.m3u)");
    const QString pls = QStringLiteral("Pls Playlist (*.pls)");
    QFileDialog dialog(this, QStringLiteral("Save Playlist"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({m3u, pls});
    // The file written is the typed name plus the extension, so the dialog's
    // own question about the typed name would ask about another file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    PlaylistBusy busy(m_playlistBusy);
    const bool asPls = dialog.selectedNameFilter() == pls;
    const QString name = dialog.selectedFiles().constFirst() + (asPls ? QStringLiteral(".pls")
                                                                      : QStringLiteral(".m3u"));
    const std::string path = vardeck::core::fileNameBytes(name);
    const int result =
        asPls ? Playlist->SavePLS(path, Settings.PlaylistAppend, Settings.PlaylistRelativeDir,
                                  Settings.PlaylistExportValidOnly, false)
              : Playlist->SaveM3U(path, Settings.PlaylistAppend, Settings.PlaylistRelativeDir,
                                  Settings.PlaylistExportValidOnly, false);
    if (result == -1)
        messageBox(this, PlaylistTitle, QStringLiteral("Unable to write to %1").arg(name),
                   QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok);
}

// ---- deleting, refreshing, searching --------------------------------------

void TVardeckClass::cancKeyPressed() {
    if (m_playlistBusy)
        return;
    const int selected = selectedPlaylistLine();
    if (selected < 0 || selected >= playlistCount())
        return;
    Playlist->Delete(selected);
    removePlaylistLine(selected);
    // The entry that was current stays current when the deleted one lay
    // before it, and entries after it do not move it. When the current entry
    // itself goes, the one before it becomes current, so that Next plays the
    // entry that followed the deleted one.
    if (selected <= PlaylistIndex)
        PlaylistIndex = std::max(0, PlaylistIndex - 1);
}

void TVardeckClass::RefreshList1Click() { DrawPlaylist(); }

void TVardeckClass::JumptoSongClick() {
    TjumpForm& form = smallWindow(jumpForm, this);
    form.OnPlaylistLines = [this] { return playlistLines(); };
    form.OnJumpTo = [this](int index) {
        if (index >= playlistCount())
            return; // the view was older than the list
        PlaylistIndex = index;
        makeEntryCurrent(index);
    };
    execModal(form);
}

// ---- sorting --------------------------------------------------------------

void TVardeckClass::sortPlaylistBy(const QString& sortTemplate) {
    if (m_playlistBusy)
        return;
    Playlist->SortMode = 1;
    Playlist->SortTemplate = sortTemplate.toStdString();
    Playlist->Sort();
    DrawPlaylist();
}

void TVardeckClass::setSortDirection(bool descending) {
    if (m_playlistBusy)
        return;
    findChild<QAction*>(QStringLiteral("AescendingDirection1"))->setChecked(!descending);
    findChild<QAction*>(QStringLiteral("DescendingDirection1"))->setChecked(descending);
    Playlist->SortDescending = descending;
    Playlist->Sort();
    DrawPlaylist();
}

void TVardeckClass::AescendingDirection1Click() { setSortDirection(false); }

void TVardeckClass::DescendingDirection1Click() { setSortDirection(true); }

void TVardeckClass::RandomSort1Click() {
    if (m_playlistBusy)
        return;
    PlaylistBusy busy(m_playlistBusy);
    Playlist->RandomSort();
    // The new list starts with default sort settings; its direction follows
    // the checked menu item, so the next sort goes the way the menu shows.
    Playlist->SortDescending = findChild<QAction*>(QStringLiteral("DescendingDirection1"))->isChecked();
    DrawPlaylist();
}

// ---- menus, buttons, hot keys ---------------------------------------------

void TVardeckClass::connectPlaylistCommands() {
    using Command = void (TVardeckClass::*)();
    const struct {
        const char* action;
        Command command;
    } commands[] = {
        // The playlist pop-up menu.
        {"LoadfromFile1", &TVardeckClass::loadplaylistBtnClick},
        {"SavetoFile1", &TVardeckClass::saveplaylistBtnClick},
        {"Add_Files_Btn", &TVardeckClass::Add_Files_BtnClick},
        {"AddDirectory", &TVardeckClass::AddDirectoryClick},
        {"AescendingDirection1", &TVardeckClass::AescendingDirection1Click},
        {"DescendingDirection1", &TVardeckClass::DescendingDirection1Click},
        {"RandomSort1", &TVardeckClass::RandomSort1Click},
        {"JumptoSong", &TVardeckClass::JumptoSongClick},
        {"RefreshList1", &TVardeckClass::RefreshList1Click},
        {"ClearPlayist1", &TVardeckClass::clearplaylistBtnClick},
        // The main menu.
        {"OpenInternetFile", &TVardeckClass::OpenInternetFileClick},
        {"LoadPlaylist1", &TVardeckClass::btnOpenClick},
        {"Files1", &TVardeckClass::Add_Files_BtnClick},
        {"Directory1", &TVardeckClass::AddDirectoryClick},
        {"SearchSonginPlaylist1", &TVardeckClass::JumptoSongClick},
        {"ClearAllFiles1", &TVardeckClass::clearplaylistBtnClick},
        // The song menu.
        {"JumptoSonginthePlaylist1", &TVardeckClass::JumptoSongClick},
    };
    for (const auto& entry : commands)
        connect(findChild<QAction*>(QLatin1String(entry.action)), &QAction::triggered, this, entry.command);

    const struct {
        const char* action;
        const char* sortTemplate;
    } sorts[] = {
        {"SortByTitle1", "%title%"},       {"SortByArtist1", "%artist%"},
        {"SortByAlbum1", "%album%"},       {"SortByFileName1", "%filename%"},
        {"SortByDuration1", "%duration%"}, {"SortByFileDate1", "%filedate%"},
    };
    for (const auto& sort : sorts) {
        const QString sortTemplate = QLatin1String(sort.sortTemplate);
        connect(findChild<QAction*>(QLatin1String(sort.action)), &QAction::triggered, this,
                [this, sortTemplate] { sortPlaylistBy(sortTemplate); });
    }

    connect(loadplaylistBtn, &vardeck::widgets::FlatPictureButton::clicked, this,
            &TVardeckClass::loadplaylistBtnClick);
    connect(saveplaylistBtn, &vardeck::widgets::FlatPictureButton::clicked, this,
            &TVardeckClass::saveplaylistBtnClick);
    connect(clearplaylistBtn, &vardeck::widgets::FlatPictureButton::clicked, this,
            &TVardeckClass::clearplaylistBtnClick);
    // "List" drops the playlist menu down under itself; a right click on the
    // playlist view opens it where the mouse is.
    connect(pladdBtn, &vardeck::widgets::FlatPictureButton::clicked, this,
            [this] { playlistPopMenu->popup(pladdBtn->mapToGlobal(QPoint(0, pladdBtn->height()))); });
    QWidget* view = plListBox;
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint& at) { playlistPopMenu->popup(view->mapToGlobal(at)); });

    const struct {
        QKeySequence key;
        Command command;
    } hotKeys[] = {
        {Qt::Key_Delete, &TVardeckClass::cancKeyPressed},
        {Qt::Key_W, &TVardeckClass::JumptoSongClick},
        {Qt::CTRL | Qt::Key_L, &TVardeckClass::OpenInternetFileClick},
    };
    for (const auto& hotKey : hotKeys) {
        auto* shortcut = new QShortcut(hotKey.key, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, hotKey.command);
    }
}
