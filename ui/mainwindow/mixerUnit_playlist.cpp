// The main window's playlist commands: adding files and folders, opening an
// internet song, loading, saving, clearing, deleting, searching and sorting,
// and the menus, buttons and hot keys that reach them.
#include "app/corefilenames.h"
#include "ui/mainwindow/mixerUnit.h"

#include "app/player.h"

#include "ui/dialogs/dialogs.h"
#include "ui/dialogs/dirUnit.h"
#include "ui/dialogs/jumpUnit.h"
#include "ui/dialogs/urlUnit.h"
#include "ui/widgets/flatpicturebutton.h"
#include "ui/widgets/skinlabel.h"
#include "ui/windows.h"

#include "ui/mainwindow/playlistview.h"
#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QShortcut>

#include <algorithm>

using namespace vardeck::core;
using vardeck::media::runMessagePump;

// Carries out the window's playlist commands: the handlers ask the user for what they need and
// leave the change itself to m_player, which holds the list. connectPlaylistCommands enters them
// in the player's command table and also ties three buttons straight to the load, save and clear
// handlers. Those three and setSortDirection give up at once while playlistBusy() is true; the
// other handlers pass their call on without asking. Dialogs kept as forms return their result
// through callbacks, so these are set before execModal runs.
void TVardeckClass::clearplaylistBtnClick() {
    if (playlistBusy())
        return;
    // Any answer but Ok keeps the list.
    if (messageBox(this, QStringLiteral("VardeckClass.Playlist"),
                   QStringLiteral("Delete Current Playlist?"), QMessageBox::Question,
                   QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) != QMessageBox::Ok)
        return;
    m_player->clear();
}

// The handlers ask this before opening a dialog, so that the user is not questioned for a command
// that cannot run yet.
bool TVardeckClass::playlistBusy() const {
    return m_player->isBusy();
}

namespace {

const QString PlaylistTitle = QStringLiteral("VardeckClass.Playlist");

} // namespace

// ---- adding ---------------------------------------------------------------

void TVardeckClass::showPlaylistProgress(const QString& verb, int done, int total) {
    // For example, the verb "Adding" with 3 done of 12 gives "Adding 3/12".
    playlistdurationLabel->setText(QStringLiteral("%1 %2/%3").arg(verb).arg(done).arg(total));
}

// The total line shows progress while files are added or loaded
// (showPlaylistProgress) and gets its totals back from the one redraw at the
// end.
void TVardeckClass::addFilesToPlaylist(const QStringList& files) {
    m_player->addFiles(files);
}

// Makes no busy check of its own; loadplaylistBtnClick has made it before asking for the file.
void TVardeckClass::loadListToPlaylist(const QString& file) {
    m_player->loadList(file);
}

void TVardeckClass::Add_Files_BtnClick() {
    QFileDialog dialog(this, QStringLiteral("Add Files to VardeckClass.Playlist"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilter(QStringLiteral("MPEG Files (*.mp?)"));
    // A cancelled dialog changes no list and so brings no redraw by itself, which is why that
    // branch asks for one.
    if (execModal(dialog) == QDialog::Accepted)
        addFilesToPlaylist(dialog.selectedFiles());
    else
        DrawPlaylist();
}

void TVardeckClass::AddDirectoryClick() {
    TdirForm& form = windowOnFirstUse(dirForm, this);
    // The chosen files arrive through this callback, and the result of execModal is not looked at.
    // Setting it at each opening also covers a form that already exists.
    form.OnAddFiles = [this](const QStringList& files) { addFilesToPlaylist(files); };
    execModal(form);
}

// ---- an internet song -----------------------------------------------------

void TVardeckClass::OpenInternetFileClick() {
    TurlForm& form = windowOnFirstUse(urlForm, this);
    // The form receives the address of the player's live settings, not a copy, so they must
    // outlive its use of them.
    form.setSettings(&settings());
    form.OnOpenAddress = [this](const QString& address) { openInternetSong(address); };
    execModal(form);
}

void TVardeckClass::openInternetSong(const QString& address) {
    m_player->openAddress(address);
}

// ---- list files -----------------------------------------------------------

void TVardeckClass::loadplaylistBtnClick() {
    if (playlistBusy())
        return;
    QFileDialog dialog(this, QStringLiteral("Load Playlist"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("All Playlists (*.m3u *.m3u8 *.pls)"),
                           QStringLiteral("M3u Playlist (*.m3u *.m3u8)"),
                           QStringLiteral("Pls VardeckClass.Playlist (*.pls)")});
    // An accepted dialog without a file counts as cancelled, since constFirst() must not be called
    // on an empty list.
    if (execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    loadListToPlaylist(dialog.selectedFiles().constFirst());
}

void TVardeckClass::saveplaylistBtnClick() {
    if (playlistBusy())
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
    // The chosen filter decides the format, not the typed name. The comparison works because the
    // same string was given to the dialog, so a change to the filter's text belongs in the
    // variable above.
    const bool asPls = dialog.selectedNameFilter() == pls;
    // The typed name "mix" becomes "mix.pls" under the Pls filter and "mix.m3u" under the other
    // one.
    const QString name = dialog.selectedFiles().constFirst() +
                         (asPls ? QStringLiteral(".pls") : QStringLiteral(".m3u"));
    // A result of -1 is the failure that the user is told about; any other value ends the command
    // silently.
    if (m_player->saveList(name, asPls) == -1)
        messageBox(this, PlaylistTitle, QStringLiteral("Unable to write to %1").arg(name),
                   QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok);
}

// ---- deleting, refreshing, searching --------------------------------------

void TVardeckClass::cancKeyPressed() {
    // The line number in the view serves as the entry's index in the player's list, so the two
    // must count alike.
    m_player->deleteEntry(selectedPlaylistLine());
}

void TVardeckClass::RefreshList1Click() {
    DrawPlaylist();
}

void TVardeckClass::JumptoSongClick() {
    TjumpForm& form = windowOnFirstUse(jumpForm, this);
    // The form gets a way to fetch the lines instead of a copy, so each call returns the lines of
    // that moment.
    form.OnPlaylistLines = [this] { return playlistLines(); };
    form.OnJumpTo = [this](int index) {
        // The index comes from the lines the form shows, and the list may have shrunk since. With
        // 10 entries, 9 is the last index accepted and 10 is ignored.
        if (index >= m_player->count())
            return; // the view was older than the list
        m_player->setPlaylistIndex(index);
        makeEntryCurrent(index);
    };
    execModal(form);
}

// ---- sorting --------------------------------------------------------------

void TVardeckClass::sortPlaylistBy(const QString& sortTemplate) {
    // The template says what to sort by; the direction is not passed here, because
    // setSortDirection gives it to the player separately.
    m_player->sortBy(sortTemplate);
}

void TVardeckClass::setSortDirection(bool descending) {
    if (playlistBusy())
        return;
    // Both marks are set from the one flag, so exactly one of them is checked and it agrees with
    // the player. The busy check stands before all three calls for the same reason: a refused
    // change moves neither the marks nor the player's direction.
    m_sortAscending->setChecked(!descending);
    m_sortDescending->setChecked(descending);
    m_player->setSortDescending(descending);
}

void TVardeckClass::AescendingDirection1Click() {
    setSortDirection(false);
}

void TVardeckClass::DescendingDirection1Click() {
    setSortDirection(true);
}

void TVardeckClass::RandomSort1Click() {
    m_player->randomSort();
}

// ---- menus, buttons, hot keys ---------------------------------------------

void TVardeckClass::connectPlaylistCommands() {
    using vardeck::app::CommandId;
    vardeck::app::CommandTable& table = m_player->commands();
    // A command needs only a row here to reach its handler, provided the handler takes no
    // arguments and returns nothing.
    const struct {
        CommandId id;
        void (TVardeckClass::*handler)();
    } commands[] = {
        {CommandId::Open, &TVardeckClass::btnOpenClick},
        {CommandId::PlayHighlights, &TVardeckClass::PlayHilights1Click},
        {CommandId::JumpToTime, &TVardeckClass::JumptoSeconds1Click},
        {CommandId::OpenInternetSong, &TVardeckClass::OpenInternetFileClick},
        {CommandId::AddFiles, &TVardeckClass::Add_Files_BtnClick},
        {CommandId::AddDirectory, &TVardeckClass::AddDirectoryClick},
        {CommandId::LoadList, &TVardeckClass::loadplaylistBtnClick},
        {CommandId::SaveList, &TVardeckClass::saveplaylistBtnClick},
        {CommandId::ClearList, &TVardeckClass::clearplaylistBtnClick},
        {CommandId::DeleteEntry, &TVardeckClass::cancKeyPressed},
        {CommandId::RefreshList, &TVardeckClass::RefreshList1Click},
        {CommandId::JumpToSong, &TVardeckClass::JumptoSongClick},
        {CommandId::SortAscending, &TVardeckClass::AescendingDirection1Click},
        {CommandId::SortDescending, &TVardeckClass::DescendingDirection1Click},
        {CommandId::RandomSort, &TVardeckClass::RandomSort1Click},
        {CommandId::ShowMainPage, &TVardeckClass::btnMainClick},
        {CommandId::ShowPlaylistPage, &TVardeckClass::btnPlaylistClick},
        {CommandId::ShowEqualizerPage, &TVardeckClass::btnEqClick},
        {CommandId::Exit, &TVardeckClass::Exit1Click},
    };
    // The handler pointer is copied into each lambda because the array is gone when the action
    // runs. The lambdas also hold this, so the window must live as long as the table can trigger
    // them.
    for (const auto& command : commands)
        table.setAction(command.id, [this, handler = command.handler] { (this->*handler)(); });

    // Progress of a long list command in the total line; the redraw that
    // ends every such command (playlistChanged) writes the totals back.
    connect(m_player, &vardeck::app::Player::progress, this, &TVardeckClass::showPlaylistProgress);

    // These buttons bypass the command table, so a check that must hold for both ways in belongs
    // in the handler.
    connect(loadplaylistBtn, &vardeck::widgets::FlatPictureButton::clicked, this,
            &TVardeckClass::loadplaylistBtnClick);
    connect(saveplaylistBtn, &vardeck::widgets::FlatPictureButton::clicked, this,
            &TVardeckClass::saveplaylistBtnClick);
    connect(clearplaylistBtn, &vardeck::widgets::FlatPictureButton::clicked, this,
            &TVardeckClass::clearplaylistBtnClick);
    // "List" drops the playlist menu down under itself; a right click on the
    // playlist view opens it where the mouse is.
    connect(pladdBtn, &vardeck::widgets::FlatPictureButton::clicked, this, [this] {
        // The point is in the button's own coordinates: for a button 20 pixels high, (0, 20) is
        // just below its left edge.
        playlistPopMenu->popup(pladdBtn->mapToGlobal(QPoint(0, pladdBtn->height())));
    });
    QWidget* view = plListBox;
    // Without this policy Qt does not emit customContextMenuRequested, and the menu would not open
    // on a right click.
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint& at) { playlistPopMenu->popup(view->mapToGlobal(at)); });
}
