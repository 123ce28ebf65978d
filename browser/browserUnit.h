// TbrowserForm: "ZEV File Browser", the file browser. Created hidden at start and kept
// until the program ends; its controls come with the issue that fills it.
#pragma once

#include <QDialog>

class TbrowserForm : public QDialog {
    Q_OBJECT

public:
    // A hidden window with its caption; closing it only hides it.
    explicit TbrowserForm(QWidget* parent = nullptr);
    ~TbrowserForm() override;
};

// The program's one TbrowserForm, set when the windows are created at start.
extern TbrowserForm* browserForm;
