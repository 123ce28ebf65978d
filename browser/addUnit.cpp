// TaddForm: "Add Lines to text File List".
#include "browser/addUnit.h"

TaddForm* addForm = nullptr;

TaddForm::TaddForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("addForm"));
    setWindowTitle(QStringLiteral("Add Lines to text File List"));
}

TaddForm::~TaddForm() {
    if (addForm == this)
        addForm = nullptr;
}
