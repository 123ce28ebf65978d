// The application object: Qt's application with the program's default error
// report for exceptions that no action caught.
#pragma once

#include <QApplication>

namespace vardeck::core {

class VardeckApplication : public QApplication {
    Q_OBJECT

public:
    VardeckApplication(int& argc, char** argv);

    // Delivers the event; an exception that escapes the receiver (a decoder
    // start-up failure, a refused write...) is shown in an error box and the
    // action that raised it ends there, while the program keeps running.
    bool notify(QObject* receiver, QEvent* event) override;
};

// While it lives, a start without a session bus address does not make the
// D-Bus library start a bus of its own: the accessibility bridge, which Qt
// connects when the first control gets its text, would otherwise fork and
// exec dbus-launch on every start. The address becomes the standard per-user
// socket, the one a desktop session uses; it is unset again on destruction,
// so programs started later see the environment as it was. Does nothing when
// an address is set.
class SessionBusWithoutAutolaunch {
public:
    SessionBusWithoutAutolaunch();
    ~SessionBusWithoutAutolaunch();
    SessionBusWithoutAutolaunch(const SessionBusWithoutAutolaunch&) = delete;
    SessionBusWithoutAutolaunch& operator=(const SessionBusWithoutAutolaunch&) = delete;

private:
    bool m_set = false;
};

} // namespace vardeck::core
