// ThlForm: "Hilights", the highlights mode (every song played only for a
// chosen number of seconds). Created hidden at start and kept until the
// program ends.
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QSlider;

class ThlForm : public QDialog {
    Q_OBJECT

public:
    // A hidden window with its caption, slider (1-60, 10) and buttons.
    explicit ThlForm(QWidget* parent = nullptr);
    ~ThlForm() override;

    // 1 while highlights mode is on, else 0. Whoever shows the window sets
    // it to 0 first: showing it switches the mode off.
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // The play length of a song in highlights mode, in seconds.
    int seconds() const;

    // The slider moved: "Play evry song for N seconds".
    void RxSlider1Change(int value);
    // "&OK": highlights mode on, asks for repeat on, closes.
    void OKBtnClick();
    // "&Close": highlights mode off, closes.
    void CloseBtnClick();

    QSlider* RxSlider1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CloseBtn = nullptr;

    // Called by OK to switch repeat on (the main window sets it before
    // showing the window).
    std::function<void()> switchRepeatOn;
    // Told whenever OK or Close sets the mode: on or off, and the length.
    std::function<void(bool on, int seconds)> modeChanged;

private:
    int m_tag = 0;
};

// The program's one ThlForm, set when the windows are created at start.
extern ThlForm* hlForm;
