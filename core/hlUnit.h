// ThlForm: "Hilights", the highlights mode. Created hidden at start and kept
// until the program ends; its controls come with the issue that fills it.
#pragma once

#include <QDialog>

class ThlForm : public QDialog {
    Q_OBJECT

public:
    // A hidden window with its caption; closing it only hides it.
    explicit ThlForm(QWidget* parent = nullptr);
    ~ThlForm() override;
};

// The program's one ThlForm, set when the windows are created at start.
extern ThlForm* hlForm;
