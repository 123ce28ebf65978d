// TbrowserForm: "ZEV File Browser" — its controls, layout and connections.
// Listing and navigation live in browserUnit_list.cpp, tags in
// browserUnit_tags.cpp.
#include "ui/browser/browserUnit.h"

#include "app/filenames.h"

#include "browser/addressbook.h"
#include "browser/folderlister.h"
#include "media/genres.h"
#include "media/mpegaudio.h"
#include "platform/programfolder.h"
#include "platform/volumes.h"
#include "ui/browser/filelistmodel.h"
#include "ui/browser/textlistpage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

// Builds the file browser window, connects its controls to their handlers and holds the callbacks
// through which it reaches the rest of the program. The constructor makes the list model and the
// lister first, then the pages that use them, then the connections, and last a set of default
// services that a later setServices call replaces. Costly parts such as icons, the folder tree and
// the drive list wait for the first show, which also fills in a starting folder. From there a
// change of the address text leads to a listing, whose results come back as signals from the
// lister. Questions, warnings and modal dialogs go through helpers that prefer a callback and fall
// back to Qt.
TbrowserForm* browserForm = nullptr;

using namespace vardeck::browser;

namespace {

// The values serve both as indexes in the page stack and as ids in the button group, so they must
// match the order in which the constructor adds pages and buttons.
enum Page { FileListPage = 0, TextListPageIndex = 1, OptionsPage = 2 };

// Returns the pointer with its own type, so a control can be created, named and assigned in one
// expression.
template <typename Widget> Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A push button inside a QDialog is auto-default unless told otherwise, so a new browser button
// should be made here too. It has no parent until a layout takes it in.
QPushButton* button(const QString& text, const char* name) {
    auto* b = named(new QPushButton(text), name);
    // Enter in a tag field saves the tag; it must not press a button.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QCheckBox* tickedBox(const QString& text, const char* name) {
    auto* box = named(new QCheckBox(text), name);
    box->setChecked(true);
    return box;
}

QLabel* fieldKey() {
    return new QLabel(
        QStringLiteral("Artist (%1)\nTitle (%2)\nAlbum (%3)\nYear (%4)\nComment (%5)\n"
                       "Genere (%6)\nDuration (%7)\nSong Index (%8)\nFile Name (%9)\n"
                       "File Dir (%10)"));
}

} // namespace

// The order of the steps matters: buildFileListPage needs m_model, connectControls needs the
// finished controls and the lister, and setServices needs the text list page and the address box.
TbrowserForm::TbrowserForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("browserForm"));
    setWindowTitle(QStringLiteral("ZEV File Browser"));
    setModal(false);
    setSizeGripEnabled(true);
    resize(645, 480);

    m_model = new FileListModel(this);
    m_lister = new FolderLister(this);

    auto* topBar = new QWidget;
    buildTopBar(topBar);

    leftTabs = named(new QTabWidget, "leftTabs");
    leftTabs->addTab(buildTagsPage(), QStringLiteral("Tags"));
    leftTabs->addTab(buildDevicesPage(), QStringLiteral("Devices"));

    // Pages are added in the order of the Page values: file list 0, text list 1, options 2.
    pages = named(new QStackedWidget, "pages");
    pages->addWidget(buildFileListPage());
    m_textList = named(new TextListPage, "textListPage");
    pages->addWidget(m_textList);
    pages->addWidget(buildOptionsPage());

    fileListPageButton = button(QStringLiteral("File List"), "fileListPageButton");
    textListPageButton = button(QStringLiteral("Text File List"), "textListPageButton");
    optionsPageButton = button(QStringLiteral("Options"), "optionsPageButton");
    m_pageButtons = new QButtonGroup(this);
    m_pageButtons->setExclusive(true);
    // Ids are handed out from 0 in the order of this list, so clicking Text File List reports 1,
    // which showPage can use directly as the stack index.
    int id = 0;
    for (QPushButton* b : {fileListPageButton, textListPageButton, optionsPageButton}) {
        b->setCheckable(true);
        m_pageButtons->addButton(b, id++);
    }
    auto* pageButtonRow = new QHBoxLayout;
    pageButtonRow->addWidget(fileListPageButton);
    pageButtonRow->addWidget(textListPageButton);
    pageButtonRow->addWidget(optionsPageButton);
    pageButtonRow->addStretch();

    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(pages);
    rightLayout->addLayout(pageButtonRow);

    auto* splitter = new QSplitter;
    splitter->addWidget(leftTabs);
    splitter->addWidget(right);
    // Only the right side has a stretch factor, so extra width goes to the lists while the tabs on
    // the left keep theirs.
    splitter->setStretchFactor(1, 1);

    // QDialog has no status bar of its own, so this one is an ordinary widget at the bottom of the
    // layout.
    auto* statusBar = named(new QStatusBar, "statusBar");
    statusPanel = named(new QLabel, "statusPanel");
    statusBar->addWidget(statusPanel, 1);
    listingProgress = named(new QProgressBar, "listingProgress");
    listingProgress->setMaximumWidth(160);
    // Hidden at first, because no listing is running yet. As a permanent widget it sits at the
    // right end of the bar.
    listingProgress->hide();
    statusBar->addPermanentWidget(listingProgress);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addWidget(topBar);
    layout->addWidget(splitter, 1);
    layout->addWidget(statusBar);

    buildFileMenu();
    connectControls();
    showPage(FileListPage);
    // Until setServices names another folder, the kept files are in the
    // program folder.
    setServices({});

    // Centres the window; with no screen it stays where it is. For an available area of 1920 by
    // 1080 at the origin the centre is (959, 539), a 645 by 480 window has its own centre at (322,
    // 239), and so it moves to (637, 300).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TbrowserForm::~TbrowserForm() {
    // The global is cleared only when it points to this object, so destroying another instance
    // leaves it alone.
    if (browserForm == this)
        browserForm = nullptr;
}

void TbrowserForm::buildTopBar(QWidget* bar) {
    fileButton = button(QStringLiteral("File"), "fileButton");
    mainWindowButton = button(QStringLiteral("Main Window"), "mainWindowButton");
    toTextButton = button(QStringLiteral(">> to Text"), "toTextButton");
    addressComboBox = named(new QComboBox, "addressComboBox");
    addressComboBox->setEditable(true);
    // Enter in the box must not add the typed text as an item, because the items mirror
    // m_addresses, which loadAddressBook copies in.
    addressComboBox->setInsertPolicy(QComboBox::NoInsert);
    addressComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    explorerButton = button(QStringLiteral("Explore"), "explorerButton");

    auto* address = new QVBoxLayout;
    address->setSpacing(0);
    address->addWidget(new QLabel(QStringLiteral("Current Address")));
    address->addWidget(addressComboBox);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(fileButton);
    row->addWidget(mainWindowButton);
    row->addWidget(toTextButton);
    row->addLayout(address, 1);
    row->addWidget(explorerButton);
}

QWidget* TbrowserForm::buildTagsPage() {
    titleEdit = named(new QLineEdit, "titleEdit");
    artistEdit = named(new QLineEdit, "artistEdit");
    albumEdit = named(new QLineEdit, "albumEdit");
    genereComboBox = named(new QComboBox, "genereComboBox");
    // Items go in unsorted, so an item's index in the box equals its index in GenreNames.
    for (const char* name : vardeck::media::GenreNames)
        genereComboBox->addItem(QString::fromLatin1(name));
    yearEdit = named(new QLineEdit, "yearEdit");
    commentEdit = named(new QLineEdit, "commentEdit");
    trackSpinEdit = named(new QSpinBox, "trackSpinEdit");
    // The track number takes one byte in an ID3v1 tag, hence 255 as the upper end. The length
    // limits below follow the same tag's field widths: 30 for the texts and 4 for the year.
    trackSpinEdit->setRange(0, 255);
    for (QLineEdit* edit : {titleEdit, artistEdit, albumEdit, commentEdit})
        edit->setMaxLength(30);
    yearEdit->setMaxLength(4);

    saveTagButton = button(QStringLiteral("Save Tag"), "saveTagButton");
    removeTagButton = button(QStringLiteral("Remove Tag"), "removeTagButton");
    tagRebuiltButton = button(QStringLiteral("Tag Rebuilt"), "tagRebuiltButton");
    // These three have no text. Their icons are set in showEvent at the first show, and the
    // tooltips tell the user which is which.
    cutTagButton = button(QString(), "cutTagButton");
    copyTagButton = button(QString(), "copyTagButton");
    pasteTagButton = button(QString(), "pasteTagButton");
    cutTagButton->setToolTip(QStringLiteral("Cut Tag"));
    copyTagButton->setToolTip(QStringLiteral("Copy Tag"));
    pasteTagButton->setToolTip(QStringLiteral("Paste Tag"));
    // A check box used as an indicator: with mouse and focus turned off the user cannot toggle it,
    // and its state changes from code.
    validTagLamp = named(new QCheckBox(QStringLiteral("Valid Tag")), "validTagLamp");
    validTagLamp->setAttribute(Qt::WA_TransparentForMouseEvents);
    validTagLamp->setFocusPolicy(Qt::NoFocus);
    bitrateLabel = named(new QLabel(QStringLiteral("128 bpr")), "bitrateLabel");
    samplerateLabel = named(new QLabel(QStringLiteral("44100 Hz")), "samplerateLabel");
    modeLabel = named(new QLabel(QStringLiteral("Stereo")), "modeLabel");

    maskEdit = named(new QLineEdit(QStringLiteral("*")), "maskEdit");
    refreshButton = button(QStringLiteral("Refresh"), "refreshButton");
    auto* mask = new QGroupBox(QStringLiteral("File Mask (without extension)"));
    auto* maskRow = new QHBoxLayout(mask);
    maskRow->addWidget(maskEdit);
    maskRow->addWidget(refreshButton);

    auto* page = new QWidget;
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Title"), titleEdit);
    form->addRow(QStringLiteral("Artist"), artistEdit);
    form->addRow(QStringLiteral("Album"), albumEdit);
    form->addRow(QStringLiteral("Genere"), genereComboBox);
    form->addRow(QStringLiteral("Year"), yearEdit);
    form->addRow(QStringLiteral("Comment"), commentEdit);
    form->addRow(QStringLiteral("Track"), trackSpinEdit);
    auto* tagButtons = new QGridLayout;
    tagButtons->addWidget(saveTagButton, 0, 0);
    tagButtons->addWidget(removeTagButton, 0, 1);
    tagButtons->addWidget(tagRebuiltButton, 0, 2);
    tagButtons->addWidget(cutTagButton, 1, 0);
    tagButtons->addWidget(copyTagButton, 1, 1);
    tagButtons->addWidget(pasteTagButton, 1, 2);
    auto* info = new QHBoxLayout;
    info->addWidget(validTagLamp);
    info->addWidget(bitrateLabel);
    info->addWidget(samplerateLabel);
    info->addWidget(modeLabel);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addLayout(tagButtons);
    layout->addLayout(info);
    layout->addWidget(mask);
    layout->addStretch();

    // Sends the fields' key presses through eventFilter, where Enter saves the tag. The list type
    // is spelled out because the pointers have different widget types and a plain braced list
    // could not deduce a common one.
    for (QWidget* field :
         std::initializer_list<QWidget*>{titleEdit, artistEdit, albumEdit, genereComboBox, yearEdit,
                                         commentEdit, trackSpinEdit})
        field->installEventFilter(this);
    return page;
}

// Both controls start empty: the tree gets its model and the box its drives in showEvent, so
// building the page reads no disk.
QWidget* TbrowserForm::buildDevicesPage() {
    driveComboBox = named(new QComboBox, "driveComboBox");
    folderTree = named(new QTreeView, "folderTree");
    folderTree->setHeaderHidden(true);
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Folder Browser")));
    layout->addWidget(driveComboBox);
    layout->addWidget(folderTree, 1);
    return page;
}

QWidget* TbrowserForm::buildFileListPage() {
    filenameLabel = named(new QLabel(QStringLiteral("File Name")), "filenameLabel");
    fileDateLabel = named(new QLabel, "fileDateLabel");
    fileSizeLabel = named(new QLabel, "fileSizeLabel");
    durationLabel = named(new QLabel(QStringLiteral(" 0 sec")), "durationLabel");
    playButton = button(QStringLiteral("Play"), "playButton");
    pauseButton = button(QStringLiteral("Pause"), "pauseButton");
    stopButton = button(QStringLiteral("Stop"), "stopButton");
    prevButton = button(QStringLiteral("Prev"), "prevButton");
    nextButton = button(QStringLiteral("Next"), "nextButton");

    fileListBox = named(new QListView, "fileListBox");
    // Setting the model also creates the view's selection model, which connectControls connects
    // to. Setting another model later would replace that selection model and lose the connection.
    fileListBox->setModel(m_model);
    fileListBox->setItemDelegate(new FileLineDelegate(fileListBox));
    fileListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Lets the view measure one line and reuse the size for the rest, which matters for long
    // folders. It holds as long as the delegate draws lines of equal height.
    fileListBox->setUniformItemSizes(true);
    fileListBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Makes the view emit customContextMenuRequested, which connectControls answers with the file
    // menu.
    fileListBox->setContextMenuPolicy(Qt::CustomContextMenu);
    // Enter in the list is handled in eventFilter, as a double click.
    fileListBox->installEventFilter(this);

    auto* header = new QGridLayout;
    header->addWidget(filenameLabel, 0, 0, 1, 3);
    header->addWidget(fileDateLabel, 1, 0);
    header->addWidget(fileSizeLabel, 1, 1);
    header->addWidget(durationLabel, 1, 2);
    auto* transport = new QHBoxLayout;
    for (QPushButton* b : {playButton, pauseButton, stopButton, prevButton, nextButton})
        transport->addWidget(b);
    transport->addStretch();
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(header);
    layout->addLayout(transport);
    layout->addWidget(fileListBox, 1);
    return page;
}

QWidget* TbrowserForm::buildOptionsPage() {
    modifyTitleCheck = tickedBox(QStringLiteral("Title"), "modifyTitleCheck");
    modifyArtistCheck = tickedBox(QStringLiteral("Artist"), "modifyArtistCheck");
    modifyAlbumCheck = tickedBox(QStringLiteral("Album"), "modifyAlbumCheck");
    modifyYearCheck = tickedBox(QStringLiteral("Year"), "modifyYearCheck");
    modifyGenreCheck = tickedBox(QStringLiteral("Genere"), "modifyGenreCheck");
    modifyTrackCheck = tickedBox(QStringLiteral("Track"), "modifyTrackCheck");
    modifyCommentCheck = tickedBox(QStringLiteral("Comment"), "modifyCommentCheck");
    // Made without tickedBox, since this option starts unticked.
    writeId3v2Check = named(new QCheckBox(QStringLiteral("Write ID3v2")), "writeId3v2Check");
    playlistInserQueryEdit =
        named(new QLineEdit(QStringLiteral("%8 [%7] %1 %2")), "playlistInserQueryEdit");
    askSaveCheck = tickedBox(QStringLiteral("Ask Before Saving Tags"), "askSaveCheck");
    askRemoveCheck = tickedBox(QStringLiteral("Ask Before Removing Tags"), "askRemoveCheck");
    showAddDialogCheck =
        tickedBox(QStringLiteral("Show Add to Text  List Dialog"), "showAddDialogCheck");
    clearAddressesButton = button(QStringLiteral("Clear Adresses"), "clearAddressesButton");

    auto* tags = new QGroupBox(QStringLiteral("Tags to Modify"));
    auto* tagsLayout = new QVBoxLayout(tags);
    for (QCheckBox* box : {modifyTitleCheck, modifyArtistCheck, modifyAlbumCheck, modifyYearCheck,
                           modifyGenreCheck, modifyTrackCheck, modifyCommentCheck, writeId3v2Check})
        tagsLayout->addWidget(box);
    auto* display = new QGroupBox(QStringLiteral("File Name to Display"));
    auto* displayLayout = new QVBoxLayout(display);
    displayLayout->addWidget(playlistInserQueryEdit);
    displayLayout->addWidget(fieldKey());
    auto* warnings = new QGroupBox(QStringLiteral("User Dialog Warnings"));
    auto* warningsLayout = new QVBoxLayout(warnings);
    warningsLayout->addWidget(askSaveCheck);
    warningsLayout->addWidget(askRemoveCheck);
    warningsLayout->addWidget(showAddDialogCheck);
    auto* visited = new QGroupBox(QStringLiteral("Visited Adress"));
    auto* visitedLayout = new QVBoxLayout(visited);
    visitedLayout->addWidget(clearAddressesButton);

    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    // The tag group spans rows 0 and 1 beside the display and warning groups. The empty row 3
    // takes the spare height, which keeps the groups together at the top.
    layout->addWidget(tags, 0, 0, 2, 1);
    layout->addWidget(display, 0, 1);
    layout->addWidget(warnings, 1, 1);
    layout->addWidget(visited, 2, 1);
    layout->setRowStretch(3, 1);
    return page;
}

void TbrowserForm::buildFileMenu() {
    fileMenu = named(new QMenu(this), "fileMenu");
    // Adds an entry to the top level of the menu and connects it. The slot parameter is auto so
    // that a member function pointer can be passed; the slots take no arguments, so Qt drops the
    // checked flag of triggered.
    const auto item = [this](const QString& text, const char* name, auto slot) {
        QAction* action = fileMenu->addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    item(QStringLiteral("Select All"), "SelectAll1", &TbrowserForm::SelectAll1Click);
    item(QStringLiteral("Invert Selection"), "InvertSelection1",
         &TbrowserForm::InvertSelection1Click);
    item(QStringLiteral("Select None"), "SelectNone1", &TbrowserForm::SelectNone1Click);
    fileMenu->addSeparator();
    item(QStringLiteral("Cut Tag"), "CutTag1", &TbrowserForm::CutTag1Click);
    item(QStringLiteral("Copy Tag"), "CopyTag1", &TbrowserForm::CopyTag1Click);
    item(QStringLiteral("Paste Tag"), "PasteTag1", &TbrowserForm::PasteTag1Click);
    fileMenu->addSeparator();
    // The submenu entries are connected by hand, because the helper above adds to fileMenu itself.
    QMenu* playlist = fileMenu->addMenu(QStringLiteral("Playlist"));
    playlist->setObjectName(QStringLiteral("Playlist1"));
    QAction* addSelected = playlist->addAction(QStringLiteral("Add Selected"));
    addSelected->setObjectName(QStringLiteral("AddSelected1"));
    connect(addSelected, &QAction::triggered, this, &TbrowserForm::AddSelected1Click);
    QAction* addDirectory = playlist->addAction(QStringLiteral("Add Current Directory"));
    addDirectory->setObjectName(QStringLiteral("AddCurrentDirectory1"));
    connect(addDirectory, &QAction::triggered, this, &TbrowserForm::AddCurrentDirectory1Click);
    fileMenu->addSeparator();
    item(QStringLiteral("Enqueue to Test File List"), "EnqueuetoTestFileList1",
         &TbrowserForm::toTextClick);
    item(QStringLiteral("Add Statistics to Text List"), "AddStatistics1",
         &TbrowserForm::AddStatistics1Click);
    fileMenu->addSeparator();
    item(QStringLiteral("Options"), "Options1", &TbrowserForm::OptionsClick);
}

// Runs once, after the pages, the button group and the menu exist. A second run would double the
// connections, and a click would then call its handler twice.
void TbrowserForm::connectControls() {
    // Opens the menu at the button's lower left corner: for a button 24 pixels high the local
    // point is (0, 24). popup returns at once instead of waiting for a choice.
    connect(fileButton, &QPushButton::clicked, this,
            [this] { fileMenu->popup(fileButton->mapToGlobal(QPoint(0, fileButton->height()))); });
    // The position arrives in the coordinates of the viewport, not of the view, so it has to be
    // mapped from the viewport.
    connect(fileListBox, &QListView::customContextMenuRequested, this, [this](const QPoint& at) {
        fileMenu->popup(fileListBox->viewport()->mapToGlobal(at));
    });
    // The callback is looked up at the time of the click, so one handed in after this connection
    // was made is still used.
    connect(mainWindowButton, &QPushButton::clicked, this, [this] {
        if (m_services.showMainWindow)
            m_services.showMainWindow();
    });
    connect(toTextButton, &QPushButton::clicked, this, &TbrowserForm::toTextClick);
    // Typing and program changes arrive through editTextChanged. activated also covers picking the
    // entry already shown, where the text does not change.
    connect(addressComboBox, &QComboBox::editTextChanged, this,
            &TbrowserForm::addressComboBoxChange);
    connect(addressComboBox, &QComboBox::activated, this, &TbrowserForm::addressComboBoxChange);
    connect(explorerButton, &QPushButton::clicked, this, &TbrowserForm::explorerButtonClick);
    connect(driveComboBox, &QComboBox::activated, this, &TbrowserForm::driveComboBoxChange);
    connect(refreshButton, &QPushButton::clicked, this, &TbrowserForm::RefreshFileList);
    connect(maskEdit, &QLineEdit::returnPressed, this, &TbrowserForm::RefreshFileList);
    // Connects signal to signal: an edit of the template is passed on to listeners, and this
    // connection starts no new listing.
    connect(playlistInserQueryEdit, &QLineEdit::textChanged, this,
            &TbrowserForm::browserQueryChanged);
    connect(saveTagButton, &QPushButton::clicked, this, &TbrowserForm::saveTagClick);
    connect(removeTagButton, &QPushButton::clicked, this, &TbrowserForm::removeTagClick);
    connect(tagRebuiltButton, &QPushButton::clicked, this, &TbrowserForm::tagRebuiltClick);
    connect(cutTagButton, &QPushButton::clicked, this, &TbrowserForm::CutTag1Click);
    connect(copyTagButton, &QPushButton::clicked, this, &TbrowserForm::CopyTag1Click);
    connect(pasteTagButton, &QPushButton::clicked, this, &TbrowserForm::PasteTag1Click);
    connect(fileListBox, &QListView::clicked, this, &TbrowserForm::fileListBoxClick);
    // Moving through the list with the keys changes the current line without a click, so this runs
    // the same handler for both.
    connect(fileListBox->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TbrowserForm::fileListBoxClick);
    connect(fileListBox, &QListView::doubleClicked, this, &TbrowserForm::fileListBoxDblClick);
    connect(playButton, &QPushButton::clicked, this, &TbrowserForm::playButtonClick);
    connect(pauseButton, &QPushButton::clicked, this, &TbrowserForm::pauseButtonClick);
    connect(stopButton, &QPushButton::clicked, this, &TbrowserForm::stopButtonClick);
    connect(prevButton, &QPushButton::clicked, this, &TbrowserForm::prevButtonClick);
    connect(nextButton, &QPushButton::clicked, this, &TbrowserForm::nextButtonClick);
    connect(clearAddressesButton, &QPushButton::clicked, this, &TbrowserForm::clearAddressesClick);
    // idClicked comes from clicks, not from setChecked, so showPage can tick a button without
    // being called again.
    connect(m_pageButtons, &QButtonGroup::idClicked, this, &TbrowserForm::showPage);

    // The lister reports back through these four signals: the file names, batches of finished
    // lines, the totals, or an error message in case of failure.
    connect(m_lister, &FolderLister::listed, this, &TbrowserForm::listingStarted);
    connect(m_lister, &FolderLister::linesReady, this, &TbrowserForm::linesArrived);
    connect(m_lister, &FolderLister::finished, this, &TbrowserForm::listingFinished);
    connect(m_lister, &FolderLister::failed, this, &TbrowserForm::listingFailed);
}

// Replaces the whole set of callbacks and fills the gaps that other code relies on. The
// constructor calls it with an empty set, so the defaults are in place before the program hands in
// its own.
void TbrowserForm::setServices(BrowserServices services) {
    m_services = std::move(services);
    // An empty name selects the default code page.
    m_codePage = m_services.codePage.isEmpty() ? QByteArray(vardeck::media::DefaultCodePage)
                                               : m_services.codePage.toLatin1();
    // With a default here, callers can use writeTag and removeTag without testing them. Callbacks
    // that get no default, such as pause or previewFile, are tested where they are used.
    if (!m_services.writeTag)
        m_services.writeTag = [](vardeck::media::TMPEGAudio& song) { return song.WriteTag(); };
    if (!m_services.removeTag)
        m_services.removeTag = [](vardeck::media::TMPEGAudio& song) { return song.RemoveTag(); };
    // The folder must end with a separator, because the file name is appended directly: "/data/"
    // gives "/data/AddressBrw.txt", while "/data" would give "/dataAddressBrw.txt".
    if (m_services.keptFilesFolder.isEmpty())
        m_services.keptFilesFolder = vardeck::app::fileNameText(vardeck::platform::programFolder());
    // The page gets the address of the member, so a later setServices call changes the same object
    // it points to.
    m_textList->setServices(&m_services);
    // Comes after the folder has been settled, since the book is read from there.
    loadAddressBook();
}

// Replaces the items of the address box while keeping the text the user sees.
void TbrowserForm::loadAddressBook() {
    m_addresses = readAddressBook(m_services.keptFilesFolder + QStringLiteral("AddressBrw.txt"));
    // Clearing and filling the box changes its text for a moment. Without the blocker each change
    // would reach addressComboBoxChange as if the user had typed an address.
    const QSignalBlocker block(addressComboBox);
    // Saved first, because clear() empties the edit text and addItems makes the first entry
    // current.
    const QString text = addressComboBox->currentText();
    addressComboBox->clear();
    addressComboBox->addItems(m_addresses);
    addressComboBox->setEditText(text);
}

// A text that differs from the present one also emits browserQueryChanged through the field. The
// list is not rebuilt here; a caller that wants new lines calls RefreshFileList, as the add dialog
// does.
void TbrowserForm::setBrowserQuery(const QString& text) {
    playlistInserQueryEdit->setText(text);
}

QString TbrowserForm::browserQuery() const {
    return playlistInserQueryEdit->text();
}

// Keeps the stack and the buttons in step for callers that did not click a button, such as the
// Options menu entry. The exclusive group unticks the other buttons.
void TbrowserForm::showPage(int page) {
    pages->setCurrentIndex(page);
    // button() returns null for an id that the group does not know.
    if (QAbstractButton* b = m_pageButtons->button(page))
        b->setChecked(true);
    if (page == TextListPageIndex)
        m_textList->fillFontList();
}

void TbrowserForm::OptionsClick() {
    showPage(OptionsPage);
}

// Creates the entry on first use and gives it the tag choice made so far, so a setShownTag call
// that came earlier is not lost.
vardeck::media::TMPEGAudio& TbrowserForm::song() {
    if (!m_song) {
        m_song = std::make_unique<vardeck::media::TMPEGAudio>();
        m_song->ShownTag = m_shownTag;
    }
    return *m_song;
}

// The choice is kept in the form, for an entry created later, and passed to the existing entry and
// the lister so that fields and lines agree. It does not start a listing.
void TbrowserForm::setShownTag(vardeck::media::TagChoice choice) {
    m_shownTag = choice;
    if (m_song)
        m_song->ShownTag = choice;
    m_lister->setShownTag(choice);
}

// The part below the m_shownOnce test runs for the first show alone; later shows return early and
// keep the tree, the drives and the folder.
void TbrowserForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    song();
    if (m_shownOnce)
        return;
    // Set before the work starts, so a show event arriving during it would not run the set-up a
    // second time.
    m_shownOnce = true;
    // The style draws its icons at every size when asked: that is most of
    // what building this window costs, so it waits for the first show.
    const auto icon = [this](QAbstractButton* button, QStyle::StandardPixmap which) {
        button->setIcon(style()->standardIcon(which));
    };
    icon(cutTagButton, QStyle::SP_DialogDiscardButton);
    icon(copyTagButton, QStyle::SP_FileDialogContentsView);
    icon(pasteTagButton, QStyle::SP_DialogApplyButton);
    icon(playButton, QStyle::SP_MediaPlay);
    icon(pauseButton, QStyle::SP_MediaPause);
    icon(stopButton, QStyle::SP_MediaStop);
    icon(prevButton, QStyle::SP_MediaSkipBackward);
    icon(nextButton, QStyle::SP_MediaSkipForward);
    m_textList->fillFontList();
    // The folder tree reads the disks on a thread of its own; made when the
    // window is first shown, not at program start.
    m_folders = new QFileSystemModel(this);
    // Folders and drives only; the entries for the folder itself and its parent are left out.
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_folders->setRootPath(QStringLiteral("/"));
    // Must come before the connection below, because the tree's selection model is created
    // together with the model.
    folderTree->setModel(m_folders);
    // Starts at 1 to keep the name column: of the model's four columns, 1, 2 and 3 are hidden.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        folderTree->hideColumn(column);
    connect(folderTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TbrowserForm::folderTreeChange);
    // Filling the box does not navigate: activated, which driveComboBoxChange listens to, is
    // emitted for a choice made by the user.
    for (const auto& volume : vardeck::platform::systemVolumes().volumes())
        driveComboBox->addItem(vardeck::app::fileNameText(volume.mountPoint));
    // The first folder shown: the last visited one that still exists, else
    // the home folder.
    if (m_folder.isEmpty()) {
        // The home folder stays in place if the address book is empty or none of its folders exist
        // any more.
        QString start = QDir::homePath();
        // Walks from the end, where the latest visit is. With entries A, B, C and C deleted, C
        // fails the test and B becomes the start.
        for (auto it = m_addresses.crbegin(); it != m_addresses.crend(); ++it)
            if (vardeck::app::isDirectory(*it)) {
                start = *it;
                break;
            }
        // Setting the text emits editTextChanged, so the first folder takes the same way through
        // addressComboBoxChange as a typed one.
        addressComboBox->setEditText(start);
    }
}

void TbrowserForm::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Spontaneous hide events come from the window system, for example on minimising. The book is
    // written when the program or the user closes or hides the window.
    if (!event->spontaneous())
        writeAddressBook();
}

// Watches the tag fields and the file list. A watched widget other than the list counts as a tag
// field, so installing this filter on another control would make Enter there save the tag.
bool TbrowserForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the number pad.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == fileListBox) {
                fileListBoxDblClick();
                // Returning true ends the event here, so neither the view nor the dialog acts on
                // the same key press.
                return true;
            }
            saveTagClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Asks with OK as the default button and returns the button chosen, so callers go on only when
// they get OK. A messageBox callback replaces the Qt box and must return one of the two buttons.
QMessageBox::StandardButton TbrowserForm::ask(const QString& text) {
    const auto buttons = QMessageBox::Ok | QMessageBox::Cancel;
    if (m_services.messageBox)
        return m_services.messageBox(QStringLiteral("ZEV Browser"), text, buttons, QMessageBox::Ok);
    return QMessageBox::question(this, QStringLiteral("ZEV Browser"), text, buttons,
                                 QMessageBox::Ok);
}

// Shows a message with a single button, so the callback's answer is not used.
void TbrowserForm::tell(const QString& title, const QString& text) {
    if (m_services.messageBox)
        m_services.messageBox(title, text, QMessageBox::Ok, QMessageBox::Ok);
    else
        QMessageBox::warning(this, title, text);
}

// Returns the dialog's result code, from the callback if there is one and from exec() otherwise.
int TbrowserForm::execModal(QDialog& dialog) {
    return m_services.execModal ? m_services.execModal(dialog) : dialog.exec();
}

// Opens the text now in the address box, not m_folder, so the two can differ while an address is
// being typed.
void TbrowserForm::explorerButtonClick() {
    const QString folder = addressComboBox->currentText();
    if (m_services.openFolder)
        m_services.openFolder(folder);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

// Plays the focused line, whatever else is selected. A negative row means that no line has the
// focus, and then nothing happens.
void TbrowserForm::playButtonClick() {
    const int row = focusedRow();
    if (row >= 0 && m_services.previewFile)
        m_services.previewFile(m_model->path(row));
}

// This and the next three hand the click to the main player; a callback that was not supplied
// leaves the button without effect.
void TbrowserForm::pauseButtonClick() {
    if (m_services.pause)
        m_services.pause();
}
void TbrowserForm::stopButtonClick() {
    if (m_services.stop)
        m_services.stop();
}
void TbrowserForm::prevButtonClick() {
    if (m_services.previous)
        m_services.previous();
}
void TbrowserForm::nextButtonClick() {
    if (m_services.next)
        m_services.next();
}
