// TdirForm: "Dir Selection", adds a folder to the playlist. Created hidden at start and kept
// until the program ends; its controls come with the issue that fills it.
#pragma once

#include <QDialog>

class TdirForm : public QDialog {
    Q_OBJECT

public:
    // A hidden window with its caption; closing it only hides it.
    explicit TdirForm(QWidget* parent = nullptr);
    ~TdirForm() override;
};

// The program's one TdirForm, set when the windows are created at start.
extern TdirForm* dirForm;
