// ScreenPresence: whether any of the program's windows is on the screen
// (shown and not minimised), whichever face shows it. It watches the show,
// hide and state changes of every window through one filter on the
// application and says when the answer changes; the frame clock rests its
// painting lanes while no window can be seen.
#pragma once

#include <QObject>

namespace vardeck::app {

class ScreenPresence : public QObject {
    Q_OBJECT

public:
    // Watches the application's windows; without a GUI application (a core
    // application, a test) the program counts as shown.
    explicit ScreenPresence(QObject* parent = nullptr);

    bool anyShown() const { return m_shown; }

signals:
    void changed(bool anyShown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Looked at once the event that may change it has been handled.
    void recheck();

    bool m_shown = true;
    bool m_recheckQueued = false;
};

} // namespace vardeck::app
