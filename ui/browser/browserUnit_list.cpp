// TbrowserForm: navigation, the address book, the file list and what is
// done with its lines (selection, preview, playlist, text list).
#include "app/filenames.h"
#include "app/songtemplate.h"
#include "browser/addressbook.h"
#include "browser/linetemplate.h"
#include "media/codepage.h"
#include "media/mpegaudio.h"
#include "ui/browser/addUnit.h"
#include "ui/browser/browserUnit.h"
#include "ui/browser/filelistmodel.h"
#include "ui/browser/textlistpage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QSpinBox>
#include <QTreeView>

#include <algorithm>

using namespace vardeck::browser;

// ---- navigation and the address book ----------------------------------

void TbrowserForm::navigate(const QString& folder) {
    // Anything that is not an existing folder is dropped here, before any state changes, so a
    // half-typed path leaves the listing, m_folder and the address book as they were.
    if (!vardeck::app::isDirectory(folder))
        return;
    // Addresses are compared without regard to case, so after "/Music" a visit to "/music" adds no
    // second entry.
    const bool known =
        std::any_of(m_addresses.cbegin(), m_addresses.cend(), [&](const QString& address) {
            return address.compare(folder, Qt::CaseInsensitive) == 0;
        });
    if (!known) {
        m_addresses.push_back(folder);
        // Adding the first item to an empty combo box makes it current and overwrites the edit
        // text, so the text is saved and put back. The blocker keeps both changes from signalling,
        // which could start another navigation from inside this one.
        const QSignalBlocker block(addressComboBox);
        const QString text = addressComboBox->currentText();
        addressComboBox->addItem(folder);
        addressComboBox->setEditText(text);
    }
    // Setting the text moves the cursor to the end, so it is left alone when it already matches,
    // as it does when the user has just typed it.
    if (addressComboBox->currentText() != folder) {
        const QSignalBlocker block(addressComboBox);
        addressComboBox->setEditText(folder);
    }
    // RefreshFileList takes its folder from m_folder, so this must be set first.
    m_folder = folder;
    RefreshFileList();
}

void TbrowserForm::addressComboBoxChange() {
    navigate(addressComboBox->currentText());
}

void TbrowserForm::folderTreeChange() {
    if (!m_folders)
        return;
    const QString path = m_folders->filePath(folderTree->currentIndex());
    // An invalid index gives an empty path, and the address then stays. Unlike in navigate,
    // signals are not blocked here: the combo box reports the new text, and this method does not
    // list the folder itself.
    if (!path.isEmpty())
        addressComboBox->setEditText(path);
}

void TbrowserForm::driveComboBoxChange() {
    const QString mountPoint = driveComboBox->currentText();
    if (m_folders) {
        const QModelIndex index = m_folders->index(mountPoint);
        folderTree->setCurrentIndex(index);
        folderTree->scrollTo(index);
    }
    addressComboBox->setEditText(mountPoint);
}

void TbrowserForm::writeAddressBook() {
    // The file name is joined on directly, so the folder must end in '/'. Without a folder the
    // address book lives only in memory. The qualified name picks the free function; the plain one
    // would call this method again.
    if (!m_services.keptFilesFolder.isEmpty())
        vardeck::browser::writeAddressBook(
            m_services.keptFilesFolder + QStringLiteral("AddressBrw.txt"), m_addresses);
}

void TbrowserForm::clearAddressesClick() {
    m_addresses.clear();
    const QSignalBlocker block(addressComboBox);
    // clear() empties the edit text as well, so the address on show is kept and restored. Signals
    // stay blocked until the method returns.
    const QString text = addressComboBox->currentText();
    addressComboBox->clear();
    addressComboBox->setEditText(text);
    // Written at once, so the cleared addresses do not come back from the file.
    writeAddressBook();
}

// ---- the listing --------------------------------------------------------

void TbrowserForm::RefreshFileList() {
    // The old totals go first, so they cannot be taken for those of the new listing.
    m_statistics.clear();
    statusPanel->clear();
    if (m_folder.isEmpty()) {
        m_model->clear();
        m_lister->cancel();
        return;
    }
    // Empty until the listing names its files (listingStarted).
    const QString folder =
        m_folder.endsWith(QLatin1Char('/')) ? m_folder : m_folder + QLatin1Char('/');
    m_model->reset(folder, {});
    // A range of 0 to 0 shows a busy bar, as the number of files is unknown until listingStarted
    // sets the real range.
    listingProgress->setRange(0, 0);
    listingProgress->show();
    // The suffix is added to what the user typed: "live*" in the field becomes "live*.mp?".
    m_lister->start(m_folder, maskEdit->text() + QStringLiteral(".mp?"),
                    playlistInserQueryEdit->text(), m_codePage);
}

void TbrowserForm::waitForListing() {
    m_lister->waitForFinished();
}

bool TbrowserForm::isListing() const {
    return m_lister->isRunning();
}

void TbrowserForm::listingStarted(const QStringList& names) {
    const QString folder =
        m_folder.endsWith(QLatin1Char('/')) ? m_folder : m_folder + QLatin1Char('/');
    // The names must be in the model before any line arrives, because a line's path is looked up
    // in them by its row.
    m_model->reset(folder, names);
    listingProgress->setRange(0, int(names.size()));
    listingProgress->setValue(0);
}

void TbrowserForm::linesArrived(const QList<ListedLine>& lines) {
    m_model->append(lines);
    // Each name is to get one line, so the row count is the progress: 40 lines in of 200 names
    // puts the bar at 40 of 200.
    listingProgress->setValue(m_model->rowCount());
}

void TbrowserForm::listingFinished(const ListingTotals& totals) {
    listingProgress->hide();
    // Kept in a member as well as shown, since AddStatistics1Click later sends the same text to
    // the text list.
    m_statistics = vardeck::app::songTotalsText(totals.files, totals.bytes, totals.seconds);
    statusPanel->setText(m_statistics);
}

void TbrowserForm::listingFailed(const QString& message) {
    listingProgress->hide();
    // The statistics become those of zero files while the panel shows the message, so the error
    // text never reaches the text list as statistics.
    m_statistics = vardeck::app::songTotalsText(0, 0, 0);
    statusPanel->setText(message);
}

QStringList TbrowserForm::listedNames() const {
    return m_model->names();
}

QStringList TbrowserForm::lineTexts() const {
    QStringList texts;
    // Goes by the lines that have arrived, so during a listing this can be shorter than
    // listedNames.
    for (int row = 0; row < m_model->rowCount(); ++row)
        texts.push_back(m_model->text(row));
    return texts;
}

QString TbrowserForm::statisticsText() const {
    return m_statistics;
}

QList<int> TbrowserForm::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : fileListBox->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // The selection model gives rows in no promised order. Sorting makes the playlist, the text
    // list and the tag commands follow the list from top to bottom.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int TbrowserForm::focusedRow() const {
    const QModelIndex current = fileListBox->currentIndex();
    if (current.isValid() && fileListBox->selectionModel()->isSelected(current))
        return current.row();
    const QList<int> rows = selectedRows();
    return rows.isEmpty() ? -1 : rows.first();
}

// ---- selecting a file ---------------------------------------------------

QString TbrowserForm::recordText(const std::string& bytes) const {
    // Tag bytes are in the chosen code page, while fromStdString expects UTF-8, so they are
    // converted first.
    return QString::fromStdString(vardeck::media::tagTextUtf8(bytes, m_codePage.constData()));
}

void TbrowserForm::selectFile(int row) {
    // An invalid index has row -1, so a click that leaves no current line ends here.
    if (row < 0 || row >= m_model->rowCount())
        return;
    vardeck::media::TMPEGAudio& entry = song();
    filenameLabel->setText(m_model->names().value(row));
    // This loads the file into the shared entry, so it must come before the getters and the reads
    // of Data below.
    entry.SetFileName(vardeck::app::fileNameBytes(m_model->path(row)));
    const auto& data = entry.Data;
    titleEdit->setText(recordText(entry.GetTitle()));
    artistEdit->setText(recordText(entry.GetArtist()));
    albumEdit->setText(recordText(entry.GetAlbum()));
    commentEdit->setText(recordText(entry.GetComment()));
    yearEdit->setText(recordText(entry.GetYear()));
    trackSpinEdit->setValue(int(entry.GetTrack()));
    // A genre number beyond the list, such as 255 for none, selects no item.
    genereComboBox->setCurrentIndex(entry.GetGenre() < genereComboBox->count() ? entry.GetGenre()
                                                                               : -1);
    bitrateLabel->setText(QString::number(data.BitRate) + QStringLiteral(" bpr"));
    samplerateLabel->setText(QString::number(data.SampleRate) + QStringLiteral(" Hz"));
    const std::time_t date = entry.GetFileDateTime();
    fileDateLabel->setText(
        date ? QLocale().toString(QDateTime::fromSecsSinceEpoch(date), QLocale::ShortFormat)
             : QString());
    fileSizeLabel->setText(QString::number(data.FileLength) + QStringLiteral(" Bytes"));
    durationLabel->setText(QString::number(data.Duration) + QStringLiteral(" sec"));
    validTagLamp->setChecked(entry.IsValid());
    if (const char* mode = vardeck::media::channelModeCaption(data.Mode))
        modeLabel->setText(QLatin1String(mode));
}

void TbrowserForm::fileListBoxClick() {
    selectFile(fileListBox->currentIndex().row());
}

void TbrowserForm::fileListBoxDblClick() {
    const int row = fileListBox->currentIndex().row();
    if (row < 0)
        return;
    // Select adds this line without dropping the others. Once selected, the current line is the
    // one focusedRow returns.
    fileListBox->selectionModel()->select(m_model->index(row), QItemSelectionModel::Select);
    selectFile(row);
    playButtonClick();
}

// ---- selection commands -------------------------------------------------

// "Select All", "Invert Selection", "Add Current Directory" and "Add
// Statistics" work on the whole folder: each waits for the listing first.

void TbrowserForm::SelectAll1Click() {
    // The guard is taken before the wait, so a second guarded command arriving meanwhile gives up
    // instead of running inside this one.
    const CommandGuard running(m_commandRunning);
    if (!running)
        return;
    waitForListing();
    fileListBox->selectAll();
}

void TbrowserForm::SelectNone1Click() {
    fileListBox->clearSelection();
}

void TbrowserForm::InvertSelection1Click() {
    const CommandGuard running(m_commandRunning);
    if (!running)
        return;
    waitForListing();
    // An empty model has no first or last index to build the range from.
    if (m_model->rowCount() == 0)
        return;
    // One range spans the whole list, and Toggle flips each line in it: of five lines with 1 and 3
    // selected, 0, 2 and 4 end up selected.
    const QItemSelection all(m_model->index(0), m_model->index(m_model->rowCount() - 1));
    fileListBox->selectionModel()->select(all, QItemSelectionModel::Toggle);
}

// ---- playlist and text list ---------------------------------------------

void TbrowserForm::addToPlaylist(const QList<int>& rows) {
    if (!m_services.addToPlaylist)
        return;
    for (const int row : rows)
        m_services.addToPlaylist(m_model->path(row));
    if (m_services.drawPlaylist)
        m_services.drawPlaylist();
}

void TbrowserForm::AddSelected1Click() {
    addToPlaylist(selectedRows());
}

void TbrowserForm::AddCurrentDirectory1Click() {
    const CommandGuard running(m_commandRunning);
    if (!running)
        return;
    waitForListing();
    // The rows are counted after the wait, so lines that arrived during it are included.
    QList<int> rows;
    for (int row = 0; row < m_model->rowCount(); ++row)
        rows.push_back(row);
    addToPlaylist(rows);
}

void TbrowserForm::appendSelectedLines() {
    for (const int row : selectedRows())
        m_textList->appendLine(m_model->text(row));
}

void TbrowserForm::toTextClick() {
    // Without the dialog the selected lines go straight to the text list.
    if (!showAddDialogCheck->isChecked()) {
        appendSelectedLines();
        return;
    }
    TaddForm* form = ::addForm;
    // An existing window is reused, first the global one, then a child of this form. A new one
    // gets this form as parent, which deletes it.
    if (!form) {
        form = findChild<TaddForm*>(QStringLiteral("addForm"));
        if (!form)
            form = new TaddForm(this);
    }
    // The dialog is tied to this browser before it opens, as execModal returns only when it is
    // closed.
    form->setBrowser(this);
    execModal(*form);
}

void TbrowserForm::AddStatistics1Click() {
    const CommandGuard running(m_commandRunning);
    if (!running)
        return;
    waitForListing();
    // m_statistics is empty from RefreshFileList until the listing ends, hence the wait above.
    m_textList->appendLine(m_statistics);
}
