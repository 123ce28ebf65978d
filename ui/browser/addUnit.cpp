// TaddForm: "Add Lines to text File List".
#include "ui/browser/addUnit.h"

#include "ui/browser/browserUnit.h"
#include "ui/browser/textlistpage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Builds the dialog that copies lines from the file browser's list into its text list, and does
// the copying when OK is pressed. setBrowser must have run first, because okBtnClick works through
// that browser: it waits for the listing, selects, reads the line texts and appends them. The
// second mode borrows the browser's line template for one extra listing and then puts the old one
// back, so each listing has to be complete before the next step.
TaddForm* addForm = nullptr;

TaddForm::TaddForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("addForm"));
    setWindowTitle(QStringLiteral("Add Lines to text File List"));
    setModal(true);

    // The outer layout gives both radio buttons the dialog as parent, and that shared parent is
    // what makes ticking one untick the other.
    asInListRadio = new QRadioButton(QStringLiteral("Add line as in file list"));
    asInListRadio->setObjectName(QStringLiteral("asInListRadio"));
    asInListRadio->setChecked(true);
    withParametersRadio =
        new QRadioButton(QStringLiteral("Add with those parameters (Work on all files only)"));
    withParametersRadio->setObjectName(QStringLiteral("withParametersRadio"));
    // Starts with the same template as the browser's own field: song index, duration in brackets,
    // artist, title, by the key shown below it.
    playlistInserQueryEdit = new QLineEdit(QStringLiteral("%8 [%7] %1 %2"));
    playlistInserQueryEdit->setObjectName(QStringLiteral("playlistInserQueryEdit"));
    addStatisticsCheck = new QCheckBox(QStringLiteral("Add statistics"));
    addStatisticsCheck->setObjectName(QStringLiteral("addStatisticsCheck"));
    addStatisticsCheck->setChecked(true);
    addAllFilesCheck = new QCheckBox(QStringLiteral("Add all files"));
    addAllFilesCheck->setObjectName(QStringLiteral("addAllFilesCheck"));
    addAllFilesCheck->setChecked(true);
    okBtn = new QPushButton(QStringLiteral("&OK"));
    okBtn->setObjectName(QStringLiteral("okBtn"));
    closeBtn = new QPushButton(QStringLiteral("&Close"));
    closeBtn->setObjectName(QStringLiteral("closeBtn"));

    auto* display = new QGroupBox(QStringLiteral("File Name to Display"));
    auto* displayLayout = new QVBoxLayout(display);
    displayLayout->addWidget(playlistInserQueryEdit);
    displayLayout->addWidget(new QLabel(QStringLiteral(
        "Artist (%1)\nTitle (%2)\nAlbum (%3)\nYear (%4)\nComment (%5)\nGenere (%6)\nDuration (%7)\n"
        "Song Index (%8)\nFile Name (%9)\nFile Dir (%10)")));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okBtn);
    buttons->addWidget(closeBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(asInListRadio);
    layout->addWidget(withParametersRadio);
    layout->addWidget(display);
    layout->addWidget(addStatisticsCheck);
    layout->addWidget(addAllFilesCheck);
    layout->addLayout(buttons);

    connect(okBtn, &QPushButton::clicked, this, &TaddForm::okBtnClick);
    connect(closeBtn, &QPushButton::clicked, this, &TaddForm::closeBtnClick);
}

TaddForm::~TaddForm() {
    // Destroying a second instance must not clear the pointer to the one in use.
    if (addForm == this)
        addForm = nullptr;
}

void TaddForm::okBtnClick() {
    // With no browser set there is nothing to copy, yet the dialog still closes as accepted.
    if (!m_browser) {
        accept();
        return;
    }
    TbrowserForm& browser = *m_browser;
    vardeck::browser::TextListPage& text = *browser.textList();
    // Fetches the texts anew at each call, so the second mode gets the rebuilt lines. value()
    // gives an empty string for a row past the end.
    const auto appendSelected = [&] {
        const QStringList lines = browser.lineTexts();
        for (const int row : browser.selectedRows())
            text.appendLine(lines.value(row));
    };
    // "Add all files" selects every line; the listing must be complete first.
    browser.waitForListing();
    if (addAllFilesCheck->isChecked())
        browser.SelectAll1Click();
    browser.update();
    if (asInListRadio->isChecked()) {
        appendSelected();
    } else {
        // The lines are rebuilt with this dialog's template, which clears the
        // selection; only "Add all files" selects them again.
        const QString ownTemplate = browser.browserQuery();
        // Changing the field also emits browserQueryChanged, so listeners hear of the borrowed
        // template and later of the restored one.
        browser.setBrowserQuery(playlistInserQueryEdit->text());
        browser.RefreshFileList();
        browser.waitForListing();
        if (addAllFilesCheck->isChecked())
            browser.SelectAll1Click();
        appendSelected();
        // The extra listing brings the visible lines back to the browser's own template, and the
        // wait lets the statistics below come from a finished listing.
        browser.setBrowserQuery(ownTemplate);
        browser.RefreshFileList();
        browser.waitForListing();
    }
    if (addStatisticsCheck->isChecked())
        text.appendLine(browser.statisticsText());
    accept();
}

void TaddForm::closeBtnClick() {
    reject();
}
