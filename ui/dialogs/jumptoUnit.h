// TjumptoForm: "Jump at a specified Time", seeks to a minute and second of
// the current song. Created hidden at start and kept until the program ends.
#pragma once

#include <QDialog>

#include <functional>

class QPushButton;
class QSpinBox;

class TjumptoForm : public QDialog {
    Q_OBJECT

public:
    // Where the window seeks: the current song's length in seconds and the
    // decoder's seek (offset, range). Unset, OK seeks nothing.
    struct Target {
        std::function<int()> songDuration;
        std::function<void(int offset, int range)> seek;
        int sliderMaximum = 400;
    };

    // A hidden window with its caption and fields; closing it only hides it.
    explicit TjumptoForm(QWidget* parent = nullptr);
    ~TjumptoForm() override;

    void setTarget(Target target) { m_target = std::move(target); }

    // "&OK": seeks to minutes x 60 + seconds as a share of the song on the
    // slider's range (no seek when the song's length is 0), then closes.
    void OKBtnClick();
    // "&Close": closes only.
    void CloseBtnClick();

    QSpinBox* minSpinEdit = nullptr; // 0-999
    QSpinBox* secSpinEdit = nullptr; // 0-59
    QPushButton* OKBtn = nullptr;
    QPushButton* CloseBtn = nullptr;

private:
    Target m_target;
};

// The program's one TjumptoForm, set when the windows are created at start.
extern TjumptoForm* jumptoForm;
