// TjumptoForm: "Jump at a specified Time".
#include "ui/dialogs/jumptoUnit.h"

#include "app/playertext.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

// Seeks in the current song to a typed minute and second. OK asks the target for the song's
// length, has jumpOffset turn the time into an offset on the slider's range and passes both offset
// and range to seek. The target has to be set through setTarget beforehand; without both its
// functions OK just closes.
TjumptoForm* jumptoForm = nullptr;

namespace {
QSpinBox* numberField(QWidget* parent, const char* name, int maximum) {
    auto* field = new QSpinBox(parent);
    field->setObjectName(QLatin1String(name));
    field->setRange(0, maximum); // the range also bounds the digits typed
    field->setValue(0);
    return field;
}
} // namespace

TjumptoForm::TjumptoForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("jumptoForm"));
    setWindowTitle(QStringLiteral("Jump at a specified Time"));
    minSpinEdit = numberField(this, "minSpinEdit", 999);
    // With 59 as the limit, whole minutes go in the other field, up to 999:59.
    secSpinEdit = numberField(this, "secSpinEdit", 59);
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CloseBtn = new QPushButton(QStringLiteral("&Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Minutes"), this), 0, 0);
    grid->addWidget(minSpinEdit, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Seconds"), this), 1, 0);
    grid->addWidget(secSpinEdit, 1, 1);
    grid->addWidget(OKBtn, 2, 0);
    grid->addWidget(CloseBtn, 2, 1);

    connect(OKBtn, &QPushButton::clicked, this, &TjumptoForm::OKBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TjumptoForm::CloseBtnClick);
}

TjumptoForm::~TjumptoForm() {
    if (jumptoForm == this)
        jumptoForm = nullptr;
}

void TjumptoForm::OKBtnClick() {
    if (m_target.songDuration && m_target.seek) {
        // 1:30 in a song of 180 seconds is half of it, so offset 200 on a range of 400.
        const auto offset =
            vardeck::core::jumpOffset(minSpinEdit->value(), secSpinEdit->value(),
                                      m_target.songDuration(), m_target.sliderMaximum);
        // Tests that an offset exists, not its value: 0 is still sought.
        if (offset)
            m_target.seek(*offset, m_target.sliderMaximum);
    }
    accept();
}

void TjumptoForm::CloseBtnClick() {
    reject();
}
