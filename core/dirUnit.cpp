// TdirForm: "Dir Selection".
#include "core/dirUnit.h"

TdirForm* dirForm = nullptr;

TdirForm::TdirForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dirForm"));
    setWindowTitle(QStringLiteral("Dir Selection"));
}

TdirForm::~TdirForm() {
    if (dirForm == this)
        dirForm = nullptr;
}
