// TretagForm: "Rebuilt Tags".
#include "media/ui/retagsUnit.h"

// Names and captions a dialog without controls; its destructor clears retagForm, but only if that
// points to it.
TretagForm* retagForm = nullptr;

TretagForm::TretagForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("retagForm"));
    setWindowTitle(QStringLiteral("Rebuilt Tags"));
}

TretagForm::~TretagForm() {
    if (retagForm == this)
        retagForm = nullptr;
}
