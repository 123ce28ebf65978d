// TmixForm: "Mixer".
#include "audio/mixUnit.h"

// A titled dialog whose destructor clears the global pointer if it still names that dialog.
TmixForm* mixForm = nullptr;

TmixForm::TmixForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("mixForm"));
    setWindowTitle(QStringLiteral("Mixer"));
}

TmixForm::~TmixForm() {
    if (mixForm == this)
        mixForm = nullptr;
}
