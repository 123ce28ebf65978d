// TaddForm: "Add Lines to text File List", the dialog that puts lines of the
// file browser's list into its text list. Created hidden at start and kept
// until the program ends; the browser opens it modally.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TbrowserForm;

class TaddForm : public QDialog {
    Q_OBJECT

public:
    explicit TaddForm(QWidget* parent = nullptr);
    ~TaddForm() override;

    // The browser whose list the dialog works on; set before it opens.
    void setBrowser(TbrowserForm* browser) { m_browser = browser; }

    // The controls, named as the handlers use them.
    QRadioButton* asInListRadio;
    QRadioButton* withParametersRadio;
    QLineEdit* playlistInserQueryEdit;
    QCheckBox* addStatisticsCheck;
    QCheckBox* addAllFilesCheck;
    QPushButton* okBtn;
    QPushButton* closeBtn;

public slots:
    // Appends the lines as chosen and closes the dialog.
    void okBtnClick();
    // Closes the dialog without adding anything.
    void closeBtnClick();

private:
    TbrowserForm* m_browser = nullptr;
};

// The program's one TaddForm, set when the windows are created at start.
extern TaddForm* addForm;
