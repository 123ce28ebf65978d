// TwizoptionsForm: "Progam Options".
#include "ui/options/winoptionsUnit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

// Null until the form is created at start, and null again once that form is destroyed.
TwizoptionsForm* wizoptionsForm = nullptr;

namespace {

// The page is made without a parent; Notebook1 becomes its owner when it is added, so each page
// made here must be added.
QWidget* wizardPage(const char* title) {
    auto* page = new QWidget;
    auto* caption = new QLabel(QString::fromLatin1(title), page);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setGeometry(8, 4, 330, 18);
    return page;
}

} // namespace

TwizoptionsForm::TwizoptionsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("wizoptionsForm"));
    setWindowTitle(QStringLiteral("Progam Options"));
    setModal(true);
    setFixedSize(360, 300);

    topImage = new QLabel(this);
    topImage->setObjectName(QStringLiteral("topImage"));
    topImage->setGeometry(8, 8, 48, 48);

    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    Notebook1->setGeometry(8, 64, 344, 190);
    QWidget* types = wizardPage("Shell Icons and System Integration");
    auto* group = new QGroupBox(QStringLiteral("File Types to Register"), types);
    group->setGeometry(8, 28, 200, 140);
    static const char* const Captions[] = {"Mp1", "Mp2", "Mp3", "M3u", "Pls"};
    // The index is the place in typeChecks and later in the ticks given to OnFinish, so the
    // captions must keep that order.
    for (int i = 0; i < 5; ++i) {
        typeChecks[std::size_t(i)] = new QCheckBox(QString::fromLatin1(Captions[i]), group);
        // The object name comes from the caption in lower case: "Mp1" gives "mp1Check".
        typeChecks[std::size_t(i)]->setObjectName(QString::fromLatin1(Captions[i]).toLower() +
                                                  QStringLiteral("Check"));
        typeChecks[std::size_t(i)]->setGeometry(8, 18 + i * 22, 120, 18);
        typeChecks[std::size_t(i)]->setChecked(true);
    }
    Notebook1->addWidget(types);
    QWidget* finished = wizardPage("Installation Finished");
    updateCheck = new QCheckBox(QStringLiteral("Look For a Update"), finished);
    updateCheck->setObjectName(QStringLiteral("updateCheck"));
    updateCheck->setGeometry(8, 40, 200, 18);
    updateCheck->setChecked(true);
    Notebook1->addWidget(finished);

    closeBtn = new QPushButton(QStringLiteral("&Close"), this);
    closeBtn->setObjectName(QStringLiteral("closeBtn"));
    closeBtn->setGeometry(180, 264, 80, 25);
    nextBtn = new QPushButton(QStringLiteral("&Next"), this);
    nextBtn->setObjectName(QStringLiteral("nextBtn"));
    nextBtn->setGeometry(268, 264, 80, 25);
    connect(closeBtn, &QPushButton::clicked, this, &TwizoptionsForm::closeBtnClick);
    connect(nextBtn, &QPushButton::clicked, this, &TwizoptionsForm::nextBtnClick);
}

TwizoptionsForm::~TwizoptionsForm() {
    // Compared first, so that destroying another instance leaves the program's pointer alone.
    if (wizoptionsForm == this)
        wizoptionsForm = nullptr;
}

void TwizoptionsForm::showEvent(QShowEvent* event) {
    // Asked for at each showing, so an icon chosen since the last time appears.
    if (iconPreview)
        topImage->setPixmap(iconPreview());
    // The form is kept between showings and may have been left on its last page, so page and
    // button caption go back to the start. The ticks are not touched and stay as the user left
    // them.
    Notebook1->setCurrentIndex(0);
    nextBtn->setText(QStringLiteral("&Next"));
    QDialog::showEvent(event);
}

void TwizoptionsForm::nextBtnClick() {
    // With two pages `last` is 1: the first click goes from 0 to 1 and turns the button into
    // "&Finish", the second falls through to the finishing part.
    const int last = Notebook1->count() - 1;
    if (Notebook1->currentIndex() < last) {
        Notebook1->setCurrentIndex(Notebook1->currentIndex() + 1);
        if (Notebook1->currentIndex() == last)
            nextBtn->setText(QStringLiteral("&Finish"));
        return;
    }
    // Copied into a plain array, so the receiver of OnFinish needs no access to the check boxes.
    std::array<bool, 5> ticks{};
    for (std::size_t i = 0; i < ticks.size(); ++i)
        ticks[i] = typeChecks[i]->isChecked();
    // Closed first: an error box of the registration shows over the program,
    // not over a wizard that is done.
    accept();
    // Only this path reports the choices; without a handler the wizard simply closes.
    if (OnFinish)
        OnFinish(ticks, updateCheck->isChecked());
}

void TwizoptionsForm::closeBtnClick() {
    // Leaves without calling OnFinish, so the ticks go nowhere.
    reject();
}
