// The application object: Qt's application with the program's default error
// report for exceptions that no action caught.
#pragma once

#include <QApplication>
#include <QByteArray>

#include <vector>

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

// A scale factor list as QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS holds
// it ("1.5", "1.5;1", "DP-1=1.5;HDMI-1=1"), each factor rounded to the
// nearest whole one (at least 1), the way Qt's Round policy treats a factor
// that comes from the screen's DPI. Entries that are no number stay as
// written (Qt ignores them).
QByteArray wholeScaleFactors(const QByteArray& factors);

// While it lives, QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS hold whole
// factors, so that whatever sets the scale (the environment, the screen, its
// DPI through the rounding policy) the skin's bitmaps scale by a whole factor:
// at 1.5 every other pixel would be doubled. Qt reads them when the
// application is created; they are restored on destruction, so programs
// started later see the environment as it was. Does nothing under
// QT_SCALE_FACTOR_ROUNDING_POLICY=PassThrough, which asks for exact scales.
class WholeScaleFactorsInEnvironment {
public:
    WholeScaleFactorsInEnvironment();
    ~WholeScaleFactorsInEnvironment();
    WholeScaleFactorsInEnvironment(const WholeScaleFactorsInEnvironment&) = delete;
    WholeScaleFactorsInEnvironment& operator=(const WholeScaleFactorsInEnvironment&) = delete;

private:
    struct Saved {
        const char* name;
        QByteArray value;
    };
    std::vector<Saved> m_saved;
};

} // namespace vardeck::core
