// TpresetForm: "Preset Manager".
#include "audio/presetUnit.h"

// Holds the shared form pointer, which the destructor clears only if it still points to that form.
TpresetForm* presetForm = nullptr;

TpresetForm::TpresetForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("presetForm"));
    setWindowTitle(QStringLiteral("Preset Manager"));
}

TpresetForm::~TpresetForm() {
    if (presetForm == this)
        presetForm = nullptr;
}
