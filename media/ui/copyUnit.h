// TcopyForm: "Copy all Play list file to a Directory", copies the playlist's files into a folder. Created hidden at start and kept
// until the program ends; its controls come with the issue that fills it.
#pragma once

#include <QDialog>

class TcopyForm : public QDialog {
    Q_OBJECT

public:
    // A hidden window with its caption; closing it only hides it.
    explicit TcopyForm(QWidget* parent = nullptr);
    ~TcopyForm() override;
};

// The program's one TcopyForm, set when the windows are created at start.
extern TcopyForm* copyForm;
