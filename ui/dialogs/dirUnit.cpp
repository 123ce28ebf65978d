// TdirForm: "Dir Selection".
#include "ui/dialogs/dirUnit.h"

#include "app/corefilenames.h"
#include "ui/dialogs/dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <string_view>

// Lets the user pick a folder and hands its MPEG files to a callback. Browsing fills the folder
// field and shows a file count; OK reads that field again, lists the folder afresh through
// addFilelist and passes the paths to OnAddFiles before closing. The field's text is all that
// browsing leaves for OK, so a typed folder is added the same way as a browsed one. m_adding
// blocks a further OK while the callback runs.
TdirForm* dirForm = nullptr;

TdirForm::TdirForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dirForm"));
    setWindowTitle(QStringLiteral("Dir Selection"));

    dirlabel = new QLabel(QStringLiteral("Folder to add"), this);
    dirlabel->setObjectName(QStringLiteral("dirlabel"));
    dirEdit = new QLineEdit(QDir::currentPath(), this);
    dirEdit->setObjectName(QStringLiteral("dirEdit"));
    dirEdit->setMinimumWidth(320);
    dirBrowseBtn = new QPushButton(QStringLiteral("..."), this);
    dirBrowseBtn->setObjectName(QStringLiteral("dirBrowseBtn"));
    // Enter presses an auto-default button, so this one and Close give that up and leave Enter to
    // OK.
    dirBrowseBtn->setAutoDefault(false);
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CloseBtn = new QPushButton(QStringLiteral("&Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setAutoDefault(false);

    auto* folder = new QHBoxLayout;
    folder->addWidget(dirEdit);
    folder->addWidget(dirBrowseBtn);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dirlabel);
    layout->addLayout(folder);
    layout->addLayout(buttons);

    connect(dirBrowseBtn, &QPushButton::clicked, this, &TdirForm::dirBrowseBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TdirForm::OKBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TdirForm::~TdirForm() {
    if (dirForm == this)
        dirForm = nullptr;
}

namespace {
// "*.mp?" as the folder listing matches it: any case, hidden files left out.
bool isMpegName(std::string_view name) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    // The length test comes first because the indexes count back from the end. "a.MP3" passes, and
    // its last character could be anything; "a.mpeg" fails, as its fourth character from the end
    // is "m" and not a dot.
    return name.size() >= 4 && name.front() != '.' && name[name.size() - 4] == '.' &&
           lower(name[name.size() - 3]) == 'm' && lower(name[name.size() - 2]) == 'p';
}
} // namespace

QStringList TdirForm::addFilelist(const QString& folder) {
    namespace fs = std::filesystem;
    const std::string path = vardeck::core::fileNameBytes(folder);
    std::error_code error;
    if (folder.isEmpty() || !fs::is_directory(path, error))
        return {};
    // Root stays "/", while "/music" becomes "/music/".
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    // Listed by the file system's names (bytes, which QDir would recode) and
    // sorted here by name: QDir's own sorting looks up every file's facts,
    // which costs more than the listing itself for folders of thousands of
    // songs.
    QStringList names;
    for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (isMpegName(name) && it->is_regular_file(error))
            names.append(vardeck::core::fileNameText(name));
        // A failed type check on one entry must not end the loop, so its error is dropped before
        // increment reports its own.
        error.clear();
    }
    // Names equal but for case get a second, case-sensitive compare, so the result does not depend
    // on the order the directory gave: "A.mp3" comes before "a.mp3".
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    // Added after the sort: the prefix is the same for each name, so it cannot change the order.
    for (QString& name : names)
        name.prepend(prefix);
    return names;
}

void TdirForm::dirBrowseBtnClick() {
    QFileDialog dialog(this, QStringLiteral("Folder to add"), dirEdit->text());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (vardeck::core::execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString folder = dialog.selectedFiles().constFirst();
    dirEdit->setText(folder);
    dirlabel->setText(QStringLiteral("Folder to add (%1 files)").arg(addFilelist(folder).size()));
}

void TdirForm::OKBtnClick() {
    const QString folder = dirEdit->text();
    // A second OK while the first one's files are still being added (the
    // window answers during the add) must not add them twice.
    std::error_code error;
    if (m_adding || folder.isEmpty() ||
        !std::filesystem::is_directory(vardeck::core::fileNameBytes(folder), error))
        return;
    m_adding = true;
    const QStringList files = addFilelist(folder);
    if (OnAddFiles)
        OnAddFiles(files);
    // Cleared before closing, since the window is kept and a later OK must get through.
    m_adding = false;
    accept();
}
