// TwizoptionsForm: "Progam Options".
#include "config/winoptionsUnit.h"

// Holds the wizard window's global pointer, which its destructor resets.
TwizoptionsForm* wizoptionsForm = nullptr;

TwizoptionsForm::TwizoptionsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("wizoptionsForm"));
    setWindowTitle(QStringLiteral("Progam Options"));
}

TwizoptionsForm::~TwizoptionsForm() {
    // Destroying another instance must leave the pointer alone.
    if (wizoptionsForm == this)
        wizoptionsForm = nullptr;
}
