// TjumpForm: "Jump to Song", searches the playlist. Created hidden at start and kept
// until the program ends; its controls come with the issue that fills it.
#pragma once

#include <QDialog>

class TjumpForm : public QDialog {
    Q_OBJECT

public:
    // A hidden window with its caption; closing it only hides it.
    explicit TjumpForm(QWidget* parent = nullptr);
    ~TjumpForm() override;
};

// The program's one TjumpForm, set when the windows are created at start.
extern TjumpForm* jumpForm;
