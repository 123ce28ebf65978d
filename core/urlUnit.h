// TurlForm: "Open URL", opens an internet song. Created hidden at start and kept
// until the program ends; its controls come with the issue that fills it.
#pragma once

#include <QDialog>

class TurlForm : public QDialog {
    Q_OBJECT

public:
    // A hidden window with its caption; closing it only hides it.
    explicit TurlForm(QWidget* parent = nullptr);
    ~TurlForm() override;
};

// The program's one TurlForm, set when the windows are created at start.
extern TurlForm* urlForm;
