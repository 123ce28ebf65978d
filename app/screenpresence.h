// ScreenPresence: whether any of the program's windows is on the screen
// (shown, not minimised, not covered whole by other windows), whichever
// face shows it. It watches the show, hide and state changes of every
// window through one filter on the application, takes the covered windows
// from the platform's watcher (ui/coveredwindows.h), and says when the
// answer changes; the frame clock rests its painting lanes while no window
// can be seen.
#pragma once

#include <QObject>
#include <QSet>
#include <QWindow>

namespace vardeck::app {

class ScreenPresence : public QObject {
    Q_OBJECT

public:
    // Watches the application's windows; without a GUI application (a core
    // application, a test) the program counts as shown.
    explicit ScreenPresence(QObject* parent = nullptr);

    bool anyShown() const { return m_shown; }

    // The native window `window` is covered whole by other windows, or no
    // longer (also once it is unmapped).
    void setCovered(WId window, bool covered);

signals:
    void changed(bool anyShown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Looked at once the event that may change it has been handled.
    void recheck();

    bool m_shown = true;
    QSet<WId> m_covered;
    bool m_recheckQueued = false;
};

} // namespace vardeck::app
