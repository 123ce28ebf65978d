// TaboutForm: "About".
#include "ui/dialogs/aboutUnit.h"

#include "ui/dialogs/dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the about box once and renews its version lines at each showing. The constructor fills
// the memo from a fixed table; showEvent then has FormCreate read the text back, replace two lines
// and write it again, so the memo itself holds the credits between showings. The shortcut button
// passes its list to the shared message box.
TaboutForm* aboutForm = nullptr;

namespace {

// The credits; lines 6 and 7 (from 0) are the decoder's version lines.
const char* const Credits[] = {
    "Vardeck, an MPEG audio player",
    "   skins, playlists, equalizer and tag editing",
    "",
    "Decoder library (libxaudio)",
    "   MPEG-1/2/2.5 Layers I-III, internet streams",
    "   built on libmpg123, libout123, libsyn123, FFTW and libcurl",
    "   Version 0.0.0",
    "   Api Version 0.0.0",
    "",
    "Toolkit: Qt",
    "Tags: TagLib",
};
// FormCreate replaces these lines by index, so a line added above them in Credits must move both
// numbers along.
constexpr int VersionLine = 6;
constexpr int ApiVersionLine = 7;

} // namespace

TaboutForm::TaboutForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("aboutForm"));
    setWindowTitle(QStringLiteral("About"));

    versionLabel = new QLabel(QStringLiteral("Version 0.82"), this);
    versionLabel->setObjectName(QStringLiteral("versionLabel"));
    creditsMemo = new QPlainTextEdit(this);
    creditsMemo->setObjectName(QStringLiteral("creditsMemo"));
    // This stops typing only; FormCreate can still replace the text.
    creditsMemo->setReadOnly(true);
    QStringList credits;
    for (const char* line : Credits)
        credits << QString::fromLatin1(line);
    creditsMemo->setPlainText(credits.join(QLatin1Char('\n')));
    linkLabel = new QLabel(QStringLiteral("<a href=\"https://www.mpg123.de/\">mpg123</a> &middot; "
                                          "<a href=\"https://www.qt.io/\">Qt</a>"),
                           this);
    linkLabel->setObjectName(QStringLiteral("linkLabel"));
    linkLabel->setOpenExternalLinks(true);
    shortcutBtn = new QPushButton(QStringLiteral("&Short Cut"), this);
    shortcutBtn->setObjectName(QStringLiteral("shortcutBtn"));
    okBtn = new QPushButton(QStringLiteral("&OK"), this);
    okBtn->setObjectName(QStringLiteral("okBtn"));
    // Enter presses this button unless another button has the focus.
    okBtn->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(shortcutBtn);
    buttons->addStretch();
    buttons->addWidget(okBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(versionLabel);
    layout->addWidget(creditsMemo);
    layout->addWidget(linkLabel);
    layout->addLayout(buttons);

    connect(shortcutBtn, &QPushButton::clicked, this, &TaboutForm::shortcutBtnClick);
    connect(okBtn, &QPushButton::clicked, this, &TaboutForm::okBtnClick);
}

TaboutForm::~TaboutForm() {
    // Only the form that the global points to clears it, so destroying another instance leaves the
    // pointer alone.
    if (aboutForm == this)
        aboutForm = nullptr;
}

QString TaboutForm::versionText(quint32 version) {
    // Each part is one byte and higher bits are dropped: 0x010C05 gives 1, 12 and 5, so "1.12.5".
    return QString::asprintf("%d.%d.%d", int((version >> 16) & 0xff), int((version >> 8) & 0xff),
                             int(version & 0xff));
}

void TaboutForm::FormCreate() {
    QStringList lines = creditLines();
    const auto version = [this](quint8 which) {
        // Calling an empty std::function would throw, so an unset OnVersion counts as version 0,
        // shown as "0.0.0".
        return versionText(OnVersion ? OnVersion(which) : 0);
    };
    // The whole line is replaced, not extended, so running this at every showing leaves the same
    // number of lines.
    lines[VersionLine] = QStringLiteral("   Version ") + version(3);
    lines[ApiVersionLine] = QStringLiteral("   Api Version ") + version(2);
    creditsMemo->setPlainText(lines.join(QLatin1Char('\n')));
}

QStringList TaboutForm::creditLines() const {
    // Blank lines are kept by the split, so the indexes match those of the Credits table.
    return creditsMemo->toPlainText().split(QLatin1Char('\n'));
}

void TaboutForm::showEvent(QShowEvent* event) {
    // The text is renewed before the base class handles the event, so the box appears with current
    // versions.
    FormCreate();
    QDialog::showEvent(event);
}

QString TaboutForm::shortcutList() {
    static const char* const entries[] = {
        "[Z] Prev",
        "[X] Play",
        "[C] Pause",
        "[V] Stop",
        "[B] Next",
        "[O] Option",
        "[L] Open",
        "[T] Toggle Bar Mode",
        "[R] Toggle Repeat Mode",
        "[S] Toggle Shuffle Mode",
        "[F1] Main Title",
        "[F2] Playlist",
        "[F3] Equalyzer",
        "[F4] CD Ripper",
        "[CTRL+L] Open Url",
        "[CANC] Delete Playlist Song",
    };
    QStringList lines{QStringLiteral("----------SHORT CUTS LIST----------")};
    for (const char* entry : entries)
        lines << QString::fromLatin1(entry);
    lines << QString(55, QLatin1Char('-'));
    return lines.join(QLatin1Char('\n'));
}

void TaboutForm::shortcutBtnClick() {
    // Going through messageBox means that test mode logs this list instead of blocking on it.
    vardeck::core::messageBox(this, QString::fromLatin1(vardeck::core::ApplicationTitle),
                              shortcutList(), QMessageBox::NoIcon, QMessageBox::Ok,
                              QMessageBox::Ok);
}

void TaboutForm::okBtnClick() {
    // Closes with the result Accepted; QDialog hides the form, which can then be shown again.
    accept();
}
