// TurlForm: "Open URL".
#include "core/urlUnit.h"

// Builds an empty captioned dialog; its creator sets the global pointer, its destructor clears it.
TurlForm* urlForm = nullptr;

TurlForm::TurlForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("urlForm"));
    setWindowTitle(QStringLiteral("Open URL"));
}

TurlForm::~TurlForm() {
    // Destroying a second instance leaves the pointer to the first intact.
    if (urlForm == this)
        urlForm = nullptr;
}
