// TripperForm: "ripperForm", a ripper window that is created but never shown. Created hidden at start and kept
// until the program ends; its controls come with the issue that fills it.
#pragma once

#include <QDialog>

class TripperForm : public QDialog {
    Q_OBJECT

public:
    // A hidden window with its caption; closing it only hides it.
    explicit TripperForm(QWidget* parent = nullptr);
    ~TripperForm() override;
};

// The program's one TripperForm, set when the windows are created at start.
extern TripperForm* ripperForm;
