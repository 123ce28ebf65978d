// ThlForm: "Hilights".
#include "core/hlUnit.h"

// Creates an empty titled dialog; destroying it clears hlForm only if it points there.
ThlForm* hlForm = nullptr;

ThlForm::ThlForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("hlForm"));
    setWindowTitle(QStringLiteral("Hilights"));
}

ThlForm::~ThlForm() {
    if (hlForm == this)
        hlForm = nullptr;
}
