// TretagForm: "Rebuilt Tags", rebuilds tags from file names. Created hidden at start and kept
// until the program ends; its controls come with the issue that fills it.
#pragma once

#include <QDialog>

class TretagForm : public QDialog {
    Q_OBJECT

public:
    // A hidden window with its caption; closing it only hides it.
    explicit TretagForm(QWidget* parent = nullptr);
    ~TretagForm() override;
};

// The program's one TretagForm, set when the windows are created at start.
extern TretagForm* retagForm;
