// TurlForm: "Open URL" with its address history and protocol filter.
#include "ui/dialogs/urlUnit.h"

#include "app/bookmarks.h"
#include "config/vardecksettings.h"
#include "platform/programfolder.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TurlForm* urlForm = nullptr;

TurlForm::TurlForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("urlForm"));
    setWindowTitle(QStringLiteral("Open URL"));

    exampleLabel = new QLabel(QStringLiteral("e.g. http://www.server.com/music/song.mp3"), this);
    exampleLabel->setObjectName(QStringLiteral("exampleLabel"));
    urlCombo = new QComboBox(this);
    urlCombo->setObjectName(QStringLiteral("urlCombo"));
    urlCombo->setEditable(true);
    // Enter adds the line itself (urlComboReturnPressed), once.
    urlCombo->setInsertPolicy(QComboBox::NoInsert);
    urlCombo->setMinimumWidth(360);
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setAutoDefault(false);
    CloseBtn = new QPushButton(QStringLiteral("&Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(exampleLabel);
    layout->addWidget(urlCombo);
    layout->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, &TurlForm::OKBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Enter is taken before the field and the combo box see it: each of them
    // would otherwise act on it as well.
    urlCombo->lineEdit()->installEventFilter(this);

    loadBookmarks();
}

TurlForm::~TurlForm() {
    if (urlForm == this)
        urlForm = nullptr;
}

QString TurlForm::bookmarksPath() {
    return QString::fromStdString(vardeck::platform::programFolder()) +
           QStringLiteral("Bookmarks.txt");
}

void TurlForm::OKBtnClick() {
    const QString address = urlCombo->currentText();
    // A blank address names nothing to open: treated like a refused one.
    if (address.trimmed().isEmpty())
        return;
    if (m_settings && !isAddressAllowed(address, *m_settings))
        return;
    if (OnOpenAddress)
        OnOpenAddress(address);
    accept();
}

void TurlForm::urlComboReturnPressed() {
    urlCombo->addItem(urlCombo->currentText());
    OKBtnClick();
}

bool TurlForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == urlCombo->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            urlComboReturnPressed();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TurlForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    saveBookmarks();
}

void TurlForm::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    saveBookmarks();
}

void TurlForm::loadBookmarks() {
    urlCombo->addItems(readBookmarks(bookmarksPath()));
    if (urlCombo->count() > 0)
        urlCombo->setCurrentIndex(0);
}

// The history is a convenience: a folder that refuses the file leaves it
// unwritten without disturbing the user.
void TurlForm::saveBookmarks() const {
    QStringList addresses;
    for (int i = 0; i < urlCombo->count(); ++i)
        addresses.append(urlCombo->itemText(i));
    writeBookmarks(bookmarksPath(), addresses);
}
