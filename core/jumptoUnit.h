// TjumptoForm: "Jump at a specified Time", seeks to a time in the current song. Created hidden at start and kept
// until the program ends; its controls come with the issue that fills it.
#pragma once

#include <QDialog>

class TjumptoForm : public QDialog {
    Q_OBJECT

public:
    // A hidden window with its caption; closing it only hides it.
    explicit TjumptoForm(QWidget* parent = nullptr);
    ~TjumptoForm() override;
};

// The program's one TjumptoForm, set when the windows are created at start.
extern TjumptoForm* jumptoForm;
