// TaddForm: "Add Lines to text File List", the text list editor. Created hidden at start and kept
// until the program ends; its controls come with the issue that fills it.
#pragma once

#include <QDialog>

class TaddForm : public QDialog {
    Q_OBJECT

public:
    // A hidden window with its caption; closing it only hides it.
    explicit TaddForm(QWidget* parent = nullptr);
    ~TaddForm() override;
};

// The program's one TaddForm, set when the windows are created at start.
extern TaddForm* addForm;
