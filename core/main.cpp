// Process entry: hand the command line to a running instance, or become the
// instance: create the windows, listen for later starts and run the loop.
#include "core/application.h"
#include "core/commandline.h"
#include "core/dialogs.h"
#include "core/instancelink.h"
#include "core/messagepump.h"
#include "core/mixerUnit.h"
#include "core/terminationsignals.h"
#include "core/windows.h"
#include "platform/programfolder.h"

#include <QDir>
#include <QSessionManager>
#include <QWindow>

#include <cstdio>
#include <memory>

using namespace vardeck;

namespace {

// The program's own arguments: everything after the program name, without
// "--home DIR" (which sets the program folder).
QStringList programArguments(int argc, char** argv, QString& home) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String("--home") && i + 1 < argc) {
            home = QString::fromLocal8Bit(argv[++i]);
            continue;
        }
        if (argument.startsWith(QLatin1String("--home="))) {
            home = argument.mid(7);
            continue;
        }
        arguments << argument;
    }
    return arguments;
}

// A second start: bring the instance to the front and hand over the joined
// command line when there is one and it fits.
void handOff(core::InstanceClient& instance, const QStringList& arguments) {
    instance.activate();
    if (arguments.isEmpty())
        return;
    const QString joined =
        core::joinCommandLine(core::absoluteFileArguments(arguments, QDir::currentPath()));
    if (joined.size() <= core::MaxHandedCommandLength)
        instance.command(joined);
}

// With VARDECK_STARTUP_REPORT set, prints "shown" once the main window is on
// the screen with a size (used by the start-up benchmark).
class ShownReporter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            auto* window = static_cast<QWindow*>(watched);
            if (window->isExposed() && window->width() > 1 && window->height() > 1) {
                std::printf("shown\n");
                std::fflush(stdout);
                window->removeEventFilter(this);
            }
        }
        return false;
    }
};

template <typename Action>
void showingErrors(Action&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        core::showErrorBox(QString::fromLocal8Bit(error.what()));
    }
}

} // namespace

int main(int argc, char** argv) {
    QString home;
    const QStringList arguments = programArguments(argc, argv, home);
    if (!home.isEmpty())
        platform::setProgramFolderOverride(home.toStdString());
    const std::string socketPath = core::instanceSocketPath(platform::programFolder());

    if (auto instance = core::InstanceClient::find(socketPath)) {
        handOff(*instance, arguments);
        return 0;
    }

    core::VardeckApplication app(argc, argv);
    core::installMessagePump();

    std::unique_ptr<TVardeckClass> mainWindow(core::createWindows());
    TVardeckClass* window = mainWindow.get();
    window->setStartupArguments(arguments);

    core::InstanceServer server({
        [window] { window->activateInstance(); },
        [window](const QString& text) {
            core::testLog(QStringLiteral("command ") + text);
            showingErrors([&] { window->ExecuteRemoteCommand(text); });
        },
        [window](int code) { return window->instanceStatus(code); },
    });
    if (!server.listen(socketPath))
        qWarning("vardeck: another instance took over; this one runs on its own");

    core::TerminationSignals termination;
    QObject::connect(&termination, &core::TerminationSignals::terminationRequested, window,
                     &TVardeckClass::closeForTermination);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, window,
                     [window](QSessionManager&) { window->closeForTermination(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, window, &TVardeckClass::saveBeforeQuit);

    window->show();
    if (qEnvironmentVariableIsSet("VARDECK_STARTUP_REPORT") && window->windowHandle())
        window->windowHandle()->installEventFilter(new ShownReporter(window));
    return app.exec();
}
