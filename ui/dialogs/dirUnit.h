// TdirForm: "Dir Selection", adds the MPEG files of one folder to the
// playlist. Created hidden at start and kept until the program ends; the
// folder field keeps its text between showings.
#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class TdirForm : public QDialog {
    Q_OBJECT

public:
    // A hidden window; the folder field starts with the process's current
    // folder.
    explicit TdirForm(QWidget* parent = nullptr);
    ~TdirForm() override;

    // The files of `folder` (that folder only) whose names match "*.mp?",
    // ignoring case, as full paths sorted by name. Empty for a missing folder.
    static QStringList addFilelist(const QString& folder);

    // What OK does with the chosen folder's files (the main window adds them
    // to the playlist and redraws it).
    std::function<void(const QStringList& files)> OnAddFiles;

public slots:
    // The browse button: a folder dialog; a chosen folder goes into the
    // field and the label counts its files.
    void dirBrowseBtnClick();
    // OK: nothing for a folder that does not exist; otherwise its files go
    // to OnAddFiles and the window closes.
    void OKBtnClick();

private:
    QLabel* dirlabel = nullptr;
    QLineEdit* dirEdit = nullptr;
    QPushButton* dirBrowseBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    bool m_adding = false;
};

// The program's one TdirForm, set when the windows are created at start.
extern TdirForm* dirForm;
