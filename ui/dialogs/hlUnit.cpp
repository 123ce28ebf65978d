// ThlForm: "Hilights".
#include "ui/dialogs/hlUnit.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

// Turns highlights mode on or off and sets its play length. OK and Close each record the mode in
// m_tag, report it with the slider's seconds through modeChanged and then close the window; OK
// also asks for repeat just before closing. Either callback may be left unset.
ThlForm* hlForm = nullptr;

ThlForm::ThlForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("hlForm"));
    setWindowTitle(QStringLiteral("Hilights"));
    RxSlider1 = new QSlider(Qt::Horizontal, this);
    RxSlider1->setObjectName(QStringLiteral("RxSlider1"));
    // Starting at 1 keeps a play length of zero out.
    RxSlider1->setRange(1, 60);
    RxSlider1->setValue(10);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CloseBtn = new QPushButton(QStringLiteral("&Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    // The slider got its value before its signal was connected, so the caption is filled by hand
    // once.
    RxSlider1Change(RxSlider1->value());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(RxSlider1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OKBtn);
    buttons->addWidget(CloseBtn);
    layout->addLayout(buttons);

    connect(RxSlider1, &QSlider::valueChanged, this, &ThlForm::RxSlider1Change);
    connect(OKBtn, &QPushButton::clicked, this, &ThlForm::OKBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &ThlForm::CloseBtnClick);
}

ThlForm::~ThlForm() {
    if (hlForm == this)
        hlForm = nullptr;
}

int ThlForm::seconds() const {
    return RxSlider1->value();
}

void ThlForm::RxSlider1Change(int value) {
    Label1->setText(QStringLiteral("Play evry song for %1 seconds").arg(value));
}

void ThlForm::OKBtnClick() {
    // Set before the callbacks run, so one that reads tag() already sees the new mode.
    m_tag = 1;
    if (modeChanged)
        modeChanged(true, seconds());
    if (switchRepeatOn)
        switchRepeatOn();
    accept();
}

void ThlForm::CloseBtnClick() {
    m_tag = 0;
    if (modeChanged)
        modeChanged(false, seconds());
    reject();
}
