// TjumptoForm: "Jump at a specified Time".
#include "core/jumptoUnit.h"

// Builds a dialog with just name and title; its destructor nulls jumptoForm only if that is this
// instance.
TjumptoForm* jumptoForm = nullptr;

TjumptoForm::TjumptoForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("jumptoForm"));
    setWindowTitle(QStringLiteral("Jump at a specified Time"));
}

TjumptoForm::~TjumptoForm() {
    if (jumptoForm == this)
        jumptoForm = nullptr;
}
