// TaboutForm: "About", the about box. Created hidden at start and kept
// until the program ends; its controls come with the issue that fills it.
#pragma once

#include <QDialog>

class TaboutForm : public QDialog {
    Q_OBJECT

public:
    // A hidden window with its caption; closing it only hides it.
    explicit TaboutForm(QWidget* parent = nullptr);
    ~TaboutForm() override;
};

// The program's one TaboutForm, set when the windows are created at start.
extern TaboutForm* aboutForm;
