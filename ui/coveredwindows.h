// CoveredWindows: on X11, tells the screen presence which of the program's
// windows other windows cover whole. The X server says so (VisibilityNotify)
// to a client that asks; Qt does not ask, so this asks for each window of
// the program as it is mapped. Under a compositor windows are never
// covered in this sense, and on other platforms nothing is watched: a
// shown window then counts as seen.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

namespace vardeck::app {
class ScreenPresence;
}

namespace vardeck::core {

class CoveredWindows : public QObject, public QAbstractNativeEventFilter {
public:
    // Installs itself on the application (an X11 one only); owned by
    // `parent`.
    CoveredWindows(app::ScreenPresence& presence, QObject* parent);
    ~CoveredWindows() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    app::ScreenPresence& m_presence;
    bool m_installed = false;
};

} // namespace vardeck::core
