// TwizoptionsForm: "Progam Options", the first-run options wizard. Created hidden at start and kept
// until the program ends; its controls come with the issue that fills it.
#pragma once

#include <QDialog>

class TwizoptionsForm : public QDialog {
    Q_OBJECT

public:
    // A hidden window with its caption; closing it only hides it.
    explicit TwizoptionsForm(QWidget* parent = nullptr);
    ~TwizoptionsForm() override;
};

// The program's one TwizoptionsForm, set when the windows are created at start.
extern TwizoptionsForm* wizoptionsForm;
