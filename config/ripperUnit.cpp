// TripperForm: "ripperForm".
#include "config/ripperUnit.h"

TripperForm* ripperForm = nullptr;

TripperForm::TripperForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ripperForm"));
    setWindowTitle(QStringLiteral("ripperForm"));
}

TripperForm::~TripperForm() {
    if (ripperForm == this)
        ripperForm = nullptr;
}
