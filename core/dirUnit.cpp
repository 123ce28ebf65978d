// TdirForm: "Dir Selection".
#include "core/dirUnit.h"

#include "core/dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Lets the user choose a folder and passes the paths of its matching files to OnAddFiles. Browsing
// fills the edit line and shows a file count in the label. OK reads the edit line and lists the
// folder afresh, so a typed path works too. The dialog is accepted only after the callback has
// returned.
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
    // With auto-default off here and on Close, Enter in the edit line presses OK.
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
    // Another instance's destruction leaves the global pointer alone.
    if (dirForm == this)
        dirForm = nullptr;
}

QStringList TdirForm::addFilelist(const QString& folder) {
    QDir dir(folder);
    // An empty path needs its own test, because QDir takes it as the current folder.
    if (folder.isEmpty() || !dir.exists())
        return {};
    // The ? stands for exactly one character and case is ignored: "a.mp3" and "B.MP4" match,
    // "c.mpeg" does not. Subfolders are not searched.
    const QStringList names = dir.entryList({QStringLiteral("*.mp?")}, QDir::Files,
                                            QDir::Name | QDir::IgnoreCase);
    QStringList paths;
    paths.reserve(names.size());
    // "/music" becomes "/music/", while "/" stays as it is. A relative folder gives relative
    // paths.
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    for (const QString& name : names)
        paths.append(prefix + name);
    return paths;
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
    if (m_adding || folder.isEmpty() || !QDir(folder).exists())
        return;
    m_adding = true;
    const QStringList files = addFilelist(folder);
    if (OnAddFiles)
        OnAddFiles(files);
    // Cleared before closing, so a dialog shown again can add another folder.
    m_adding = false;
    accept();
}
