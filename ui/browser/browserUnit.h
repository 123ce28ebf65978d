// TbrowserForm: "ZEV File Browser", the file browser. Created hidden at start
// and kept until the program ends; closing it only hides it. It walks
// folders, lists the MPEG audio files of one folder with one formatted line
// each, previews a file through the main player, reads and edits ID3v1 tags
// of one or many files, keeps an address book of folders and sends files to
// the playlist and lines to its text list.
#pragma once

#include "browser/folderlister.h"
#include "media/codepage.h"
#include "ui/browser/browserservices.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QTreeView;

namespace vardeck::media {
class TMPEGAudio;
}
namespace vardeck::browser {
class FileListModel;
class TextListPage;
} // namespace vardeck::browser

class TbrowserForm : public QDialog {
    Q_OBJECT

public:
    explicit TbrowserForm(QWidget* parent = nullptr);
    ~TbrowserForm() override;

    // Hands in the rest of the program; reads the address book from the kept
    // files' folder (the program folder when none is given). Call once,
    // right after the windows are created.
    void setServices(vardeck::browser::BrowserServices services);

    // The line template field ("File Name to Display"), stored as the
    // setting BrowserQuery: set at start-up, read back at exit.
    void setBrowserQuery(const QString& text);
    QString browserQuery() const;

signals:
    // The line template field was changed (typed, or set by the program).
    void browserQueryChanged(const QString& text);

public:
    // The current folder (the address box's text when it was navigated to).
    const QString& currentFolder() const { return m_folder; }
    // Makes `folder` current when it is an existing folder (adding it to the
    // address book) and lists it; anything else is ignored.
    void navigate(const QString& folder);
    // Rebuilds the folder listing, the file list and the statistics. The
    // list fills progressively; a listing still running is cancelled.
    void RefreshFileList();
    // Waits (running the event loop) until the listing has finished.
    void waitForListing();
    bool isListing() const;

    // The listed file names, the lines' texts, the selected rows in list
    // order, and the folder statistics text.
    QStringList listedNames() const;
    QStringList lineTexts() const;
    QList<int> selectedRows() const;
    QString statisticsText() const;
    // The browser's own song entry (created when first needed).
    vardeck::media::TMPEGAudio& song();
    // The tag the list lines and tag fields show (setting ShownTag).
    void setShownTag(vardeck::media::TagChoice choice);
    vardeck::browser::TextListPage* textList() const { return m_textList; }
    const QStringList& addressBook() const { return m_addresses; }

    // The controls, named as the handlers use them.
    QPushButton* fileButton;
    QPushButton* mainWindowButton;
    QPushButton* toTextButton;
    QComboBox* addressComboBox;
    QPushButton* explorerButton;
    QTabWidget* leftTabs;
    QLineEdit* titleEdit;
    QLineEdit* artistEdit;
    QLineEdit* albumEdit;
    QComboBox* genereComboBox;
    QLineEdit* yearEdit;
    QLineEdit* commentEdit;
    QSpinBox* trackSpinEdit;
    QPushButton* saveTagButton;
    QPushButton* removeTagButton;
    QPushButton* tagRebuiltButton;
    QPushButton* cutTagButton;
    QPushButton* copyTagButton;
    QPushButton* pasteTagButton;
    QCheckBox* validTagLamp;
    QLabel* bitrateLabel;
    QLabel* samplerateLabel;
    QLabel* modeLabel;
    QLineEdit* maskEdit;
    QPushButton* refreshButton;
    QComboBox* driveComboBox;
    QTreeView* folderTree;
    QStackedWidget* pages;
    QPushButton* fileListPageButton;
    QPushButton* textListPageButton;
    QPushButton* optionsPageButton;
    QLabel* filenameLabel;
    QLabel* fileDateLabel;
    QLabel* fileSizeLabel;
    QLabel* durationLabel;
    QPushButton* playButton;
    QPushButton* pauseButton;
    QPushButton* stopButton;
    QPushButton* prevButton;
    QPushButton* nextButton;
    QListView* fileListBox;
    QCheckBox* modifyTitleCheck;
    QCheckBox* modifyArtistCheck;
    QCheckBox* modifyAlbumCheck;
    QCheckBox* modifyYearCheck;
    QCheckBox* modifyGenreCheck;
    QCheckBox* modifyTrackCheck;
    QCheckBox* modifyCommentCheck;
    // Save Tag writes an ID3v2 tag also to files that have none yet (not
    // ticked at first; files with one always get it updated).
    QCheckBox* writeId3v2Check;
    QLineEdit* playlistInserQueryEdit;
    QCheckBox* askSaveCheck;
    QCheckBox* askRemoveCheck;
    QCheckBox* showAddDialogCheck;
    QPushButton* clearAddressesButton;
    QLabel* statusPanel;
    QProgressBar* listingProgress;
    QMenu* fileMenu;

public slots:
    // Navigation and the file list.
    void addressComboBoxChange();
    void folderTreeChange();
    void driveComboBoxChange();
    void explorerButtonClick();
    void clearAddressesClick();
    void fileListBoxClick();
    void fileListBoxDblClick();
    // Preview through the main player.
    void playButtonClick();
    void pauseButtonClick();
    void stopButtonClick();
    void prevButtonClick();
    void nextButtonClick();
    // Tags.
    void saveTagClick();
    void removeTagClick();
    void tagRebuiltClick();
    void CutTag1Click();
    void CopyTag1Click();
    void PasteTag1Click();
    // The file menu.
    void SelectAll1Click();
    void InvertSelection1Click();
    void SelectNone1Click();
    void AddSelected1Click();
    void AddCurrentDirectory1Click();
    void toTextClick();
    void AddStatistics1Click();
    void OptionsClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Marks a command that spins the event loop (m_commandRunning) for its
    // lifetime; false when another such command is already running.
    class CommandGuard {
    public:
        explicit CommandGuard(bool& running) : m_running(running), m_owner(!running) {
            running = true;
        }
        ~CommandGuard() {
            if (m_owner)
                m_running = false;
        }
        CommandGuard(const CommandGuard&) = delete;
        CommandGuard& operator=(const CommandGuard&) = delete;
        explicit operator bool() const { return m_owner; }

    private:
        bool& m_running;
        bool m_owner;
    };

    // The seven tag values of the tag clipboard.
    struct TagClipboard {
        QString title, artist, album, year, comment;
        int genre = -1;
        int track = 0;
    };

    void buildTopBar(QWidget* bar);
    QWidget* buildTagsPage();
    QWidget* buildDevicesPage();
    QWidget* buildFileListPage();
    QWidget* buildOptionsPage();
    void buildFileMenu();
    void connectControls();
    void showPage(int page);
    void selectFile(int row);
    int focusedRow() const;
    void addToPlaylist(const QList<int>& rows);
    void appendSelectedLines();
    void loadAddressBook();
    void writeAddressBook();
    QMessageBox::StandardButton ask(const QString& text);
    void tell(const QString& title, const QString& text);
    int execModal(QDialog& dialog);
    QString recordText(const std::string& bytes) const;
    void forEachSelectedFile(const QString& caption,
                             const std::function<int(vardeck::media::TMPEGAudio& entry)>& work,
                             const QString& failureTitle, const QString& failureText);

    void listingStarted(const QStringList& names);
    void linesArrived(const QList<vardeck::browser::ListedLine>& lines);
    void listingFinished(const vardeck::browser::ListingTotals& totals);
    void listingFailed(const QString& message);

    vardeck::browser::BrowserServices m_services;
    // The iconv name of m_services.codePage, resolved once: tag fields and
    // listed lines read and write the same code page.
    QByteArray m_codePage = vardeck::media::DefaultCodePage;
    std::unique_ptr<vardeck::media::TMPEGAudio> m_song;
    vardeck::media::TagChoice m_shownTag = vardeck::media::TagChoice::Id3v2First;
    vardeck::browser::FileListModel* m_model;
    vardeck::browser::FolderLister* m_lister;
    vardeck::browser::TextListPage* m_textList;
    QFileSystemModel* m_folders = nullptr;
    QButtonGroup* m_pageButtons;
    QString m_folder;
    QStringList m_addresses;
    QString m_statistics;
    TagClipboard m_clipboard;
    bool m_shownOnce = false;
    // Set while a command waits for the listing or works through files: the
    // event loop it spins must not start another such command.
    bool m_commandRunning = false;
};

// The program's one TbrowserForm, set when the windows are created at start.
extern TbrowserForm* browserForm;
