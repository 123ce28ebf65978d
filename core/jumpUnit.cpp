// TjumpForm: "Jump to Song".
#include "core/jumpUnit.h"

// Sets up a bare titled dialog, whose destructor resets jumpForm only when it holds this object.
TjumpForm* jumpForm = nullptr;

TjumpForm::TjumpForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("jumpForm"));
    setWindowTitle(QStringLiteral("Jump to Song"));
}

TjumpForm::~TjumpForm() {
    if (jumpForm == this)
        jumpForm = nullptr;
}
