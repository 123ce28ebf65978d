// TbrowserForm: "ZEV File Browser".
#include "browser/browserUnit.h"

TbrowserForm* browserForm = nullptr;

TbrowserForm::TbrowserForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("browserForm"));
    setWindowTitle(QStringLiteral("ZEV File Browser"));
}

TbrowserForm::~TbrowserForm() {
    if (browserForm == this)
        browserForm = nullptr;
}
