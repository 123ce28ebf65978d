// TplayliststatForm: "Playlist Statistics", playlist statistics. Created hidden at start and kept
// until the program ends; its controls come with the issue that fills it.
#pragma once

#include <QDialog>

class TplayliststatForm : public QDialog {
    Q_OBJECT

public:
    // A hidden window with its caption; closing it only hides it.
    explicit TplayliststatForm(QWidget* parent = nullptr);
    ~TplayliststatForm() override;
};

// The program's one TplayliststatForm, set when the windows are created at start.
extern TplayliststatForm* playliststatForm;
