// TpresetForm: "Preset Manager", the equalizer preset manager. Created hidden at start and kept
// until the program ends; its controls come with the issue that fills it.
#pragma once

#include <QDialog>

class TpresetForm : public QDialog {
    Q_OBJECT

public:
    // A hidden window with its caption; closing it only hides it.
    explicit TpresetForm(QWidget* parent = nullptr);
    ~TpresetForm() override;
};

// The program's one TpresetForm, set when the windows are created at start.
extern TpresetForm* presetForm;
