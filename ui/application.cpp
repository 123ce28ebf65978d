// The application object and its default error report.
#include "ui/application.h"

#include "ui/dialogs/dialogs.h"

#include <algorithm>
#include <exception>
#include <unistd.h>

namespace vardeck::core {

VardeckApplication::VardeckApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("vardeck"));
    // No display name: on X11 it would be appended to every window title
    // ("MPEG Player" must read exactly so); the boxes name the application
    // themselves.
    // Closing the main window ends the program; closing any other window
    // only hides it.
    setQuitOnLastWindowClosed(false);
}

bool VardeckApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showErrorBox(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showErrorBox(QStringLiteral("Unknown error"));
    }
    return false;
}

SessionBusWithoutAutolaunch::SessionBusWithoutAutolaunch() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        runtime = "/run/user/" + QByteArray::number(getuid());
    m_set = qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + runtime + "/bus");
}

SessionBusWithoutAutolaunch::~SessionBusWithoutAutolaunch() {
    if (m_set)
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

QByteArray wholeScaleFactors(const QByteArray& factors) {
    QList<QByteArray> entries = factors.split(';');
    for (QByteArray& entry : entries) {
        const qsizetype equals = entry.lastIndexOf('=');
        const QByteArray screen = equals < 0 ? QByteArray() : entry.left(equals + 1);
        bool ok = false;
        const double factor = entry.mid(equals + 1).trimmed().toDouble(&ok);
        if (ok && factor > 0)
            entry = screen + QByteArray::number(std::max(1, qRound(factor)));
    }
    return entries.join(';');
}

WholeScaleFactorsInEnvironment::WholeScaleFactorsInEnvironment() {
    if (qgetenv("QT_SCALE_FACTOR_ROUNDING_POLICY").trimmed() == "PassThrough")
        return;
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) {
        if (!qEnvironmentVariableIsSet(name))
            continue;
        const QByteArray value = qgetenv(name);
        const QByteArray whole = wholeScaleFactors(value);
        if (whole != value && qputenv(name, whole))
            m_saved.push_back({name, value});
    }
}

WholeScaleFactorsInEnvironment::~WholeScaleFactorsInEnvironment() {
    for (const Saved& saved : m_saved)
        qputenv(saved.name, saved.value);
}

} // namespace vardeck::core
