// TaboutForm: "About", the about box: the program's version, credits with
// the decoder library's version lines, links, and the shortcut list.
#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TaboutForm : public QDialog {
    Q_OBJECT

public:
    // A hidden window with its caption; closing it only hides it.
    explicit TaboutForm(QWidget* parent = nullptr);
    ~TaboutForm() override;

    // The decoder library's version number `which` (GetVersion): bits 16-23,
    // 8-15 and 0-7 are its three parts. Unset: no decoder, "0.0.0".
    std::function<quint32(quint8 which)> OnVersion;

    // Puts the library's version (3) and interface version (2) into lines 6
    // and 7 of the credits. Runs each time the box is shown, as the decoder
    // starts after the windows are created.
    void FormCreate();
    // "&Short Cut": the shortcut list in a plain box titled "TARN Vardeck".
    void shortcutBtnClick();
    // "&OK" closes.
    void okBtnClick();

    // "x.y.z" of a version number.
    static QString versionText(quint32 version);
    // The shortcut list's text, lines separated by a line feed.
    static QString shortcutList();
    QStringList creditLines() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* versionLabel = nullptr;
    QPlainTextEdit* creditsMemo = nullptr;
    QLabel* linkLabel = nullptr;
    QPushButton* shortcutBtn = nullptr;
    QPushButton* okBtn = nullptr;
};

// The program's one TaboutForm, set when the windows are created at start.
extern TaboutForm* aboutForm;
