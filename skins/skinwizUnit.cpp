// TskinwizardForm: "Skin Wizard".
#include "skins/skinwizUnit.h"

// Gives a bare titled dialog whose destructor clears the global pointer only if it still points to
// that object.
TskinwizardForm* skinwizardForm = nullptr;

TskinwizardForm::TskinwizardForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("skinwizardForm"));
    setWindowTitle(QStringLiteral("Skin Wizard"));
}

TskinwizardForm::~TskinwizardForm() {
    if (skinwizardForm == this)
        skinwizardForm = nullptr;
}
