// TskinwizardForm: "Skin Wizard", the skin wizard. Created hidden at start and kept
// until the program ends; its controls come with the issue that fills it.
#pragma once

#include <QDialog>

class TskinwizardForm : public QDialog {
    Q_OBJECT

public:
    // A hidden window with its caption; closing it only hides it.
    explicit TskinwizardForm(QWidget* parent = nullptr);
    ~TskinwizardForm() override;
};

// The program's one TskinwizardForm, set when the windows are created at start.
extern TskinwizardForm* skinwizardForm;
