// TmixForm: "Mixer", the mixer window. Created hidden at start and kept
// until the program ends; its controls come with the issue that fills it.
#pragma once

#include <QDialog>

class TmixForm : public QDialog {
    Q_OBJECT

public:
    // A hidden window with its caption; closing it only hides it.
    explicit TmixForm(QWidget* parent = nullptr);
    ~TmixForm() override;
};

// The program's one TmixForm, set when the windows are created at start.
extern TmixForm* mixForm;
