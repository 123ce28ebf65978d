// Sees every key typed into one window before its controls do, and runs the
// command the hot-key table gives for it.
#pragma once

#include <QObject>

class QWidget;

namespace vardeck::app {
class Shell;
}

namespace vardeck::core {

class HotKeyFilter : public QObject {
    Q_OBJECT

public:
    // Watches the application's key presses for `window` (installed on the
    // application object; removed with the filter) and hands them to the
    // shell's hot keys.
    HotKeyFilter(QWidget* window, app::Shell& shell);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    app::Shell& m_shell;
};

} // namespace vardeck::core
