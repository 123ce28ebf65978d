// TaboutForm: "About".
#include "core/aboutUnit.h"

// Holds the about box's global pointer, null until set.
TaboutForm* aboutForm = nullptr;

TaboutForm::TaboutForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("aboutForm"));
    setWindowTitle(QStringLiteral("About"));
}

TaboutForm::~TaboutForm() {
    // Avoids a dangling pointer after destruction.
    if (aboutForm == this)
        aboutForm = nullptr;
}
