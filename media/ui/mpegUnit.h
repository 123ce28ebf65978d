// TmpegForm: "Mpeg File Tags", song information and tag editor. Created hidden at start and kept
// until the program ends; its controls come with the issue that fills it.
#pragma once

#include <QDialog>

class TmpegForm : public QDialog {
    Q_OBJECT

public:
    // A hidden window with its caption; closing it only hides it.
    explicit TmpegForm(QWidget* parent = nullptr);
    ~TmpegForm() override;
};

// The program's one TmpegForm, set when the windows are created at start.
extern TmpegForm* mpegForm;
