// TopForm: "Player Options".
#include "config/optUnit.h"

TopForm* opForm = nullptr;

TopForm::TopForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("opForm"));
    setWindowTitle(QStringLiteral("Player Options"));
}

TopForm::~TopForm() {
    if (opForm == this)
        opForm = nullptr;
}
