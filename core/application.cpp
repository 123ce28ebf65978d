// The application object and its default error report.
#include "core/application.h"

#include "core/dialogs.h"

#include <exception>

namespace vardeck::core {

VardeckApplication::VardeckApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("vardeck"));
    setApplicationDisplayName(QString::fromLatin1(ApplicationTitle));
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

} // namespace vardeck::core
