// TopForm: "Player Options", the options window. Created hidden at start and kept
// until the program ends; its controls come with the issue that fills it.
#pragma once

#include <QDialog>

class TopForm : public QDialog {
    Q_OBJECT

public:
    // A hidden window with its caption; closing it only hides it.
    explicit TopForm(QWidget* parent = nullptr);
    ~TopForm() override;
};

// The program's one TopForm, set when the windows are created at start.
extern TopForm* opForm;
