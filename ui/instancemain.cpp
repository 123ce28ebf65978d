// The first instance's run: create the windows, listen for later starts and
// run the loop. Loaded by the executable only when no instance answered.
#include "ui/instancemain.h"

#include "app/corefilenames.h"
#include "app/instancelink.h"
#include "app/messagepump.h"
#include "app/mpris.h"
#include "app/player.h"
#include "app/remotecontrol.h"
#include "app/shell.h"
#include "app/terminationsignals.h"
#include "audio/startedplayer.h"
#include "entry/handoff.h"
#include "entry/startuptrace.h"
#include "media/mpegaudio.h"
#include "platform/programfolder.h"
#include "ui/application.h"
#include "ui/dialogs/dialogs.h"
#include "ui/mainwindow/mixerUnit.h"
#include "ui/windows.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QSessionManager>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <dlfcn.h>
#include <memory>
#include <optional>
#include <thread>

using namespace vardeck;

namespace {

// With VARDECK_STARTUP_REPORT set, prints "shown" once the main window is on
// the screen with a size (used by the start-up benchmark).
class ShownReporter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            auto* window = static_cast<QWindow*>(watched);
            if (window->isExposed() && window->width() > 1 && window->height() > 1) {
                core::startupMark("main window exposed");
                std::printf("shown\n");
                std::fflush(stdout);
                window->removeEventFilter(this);
            }
        }
        return false;
    }
};

// Reads the font configuration on another processor while the application
// and the window are being set up: the first text of the face would otherwise
// wait for it. Qt's font database later finds it loaded. The library is the
// one Qt itself is linked against, found among those already loaded.
std::jthread prepareFontConfiguration() {
    return std::jthread([] {
        void* fontconfig = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_NOLOAD);
        if (!fontconfig)
            return;
        if (auto init = reinterpret_cast<int (*)()>(dlsym(fontconfig, "FcInit")))
            init();
        dlclose(fontconfig);
    });
}

template <typename Action> void showingErrors(Action&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        core::showErrorBox(QString::fromLocal8Bit(error.what()));
    }
}

} // namespace

int vardeck_run_instance(int argc, char** argv, TStartedPlayer* headStart) {
    std::unique_ptr<TStartedPlayer> startedSong(headStart);
    std::string home;
    QStringList arguments;
    for (const std::string& argument : core::programArguments(argc, argv, home))
        arguments << core::fileNameText(argument);
    if (!home.empty())
        platform::setProgramFolderOverride(home);
    const std::string socketPath = core::instanceSocketPath(platform::programFolder());

    core::startupMark("ui library loaded");
    std::jthread fontConfiguration = prepareFontConfiguration();
    std::optional<core::SessionBusWithoutAutolaunch> noBusAutolaunch(std::in_place);
    // The skin's bitmaps scale by whole factors only: a fractional scale
    // (1.5) would double every other pixel, so the nearest whole one is used,
    // for a scale from the screen's DPI and for one from the environment
    // alike (QT_SCALE_FACTOR_ROUNDING_POLICY still overrides).
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    std::optional<core::WholeScaleFactorsInEnvironment> wholeScale(std::in_place);
    // On X11 the window repaints small boxes (spectrum, meters, title) tens
    // of times a second: sent over the connection, each repaint is one
    // request, where a shared-memory picture costs a round trip to the
    // server (and a wake of Qt's event thread) before the next paint.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    core::VardeckApplication app(argc, argv);
    wholeScale.reset(); // read by now; the programs the player starts see the scale as it was
    core::startupMark("application created");
    core::installMessagePump();
    TVardeckClass::installFileErrorBoxes();

    std::unique_ptr<TVardeckClass> mainWindow(core::createWindows());
    TVardeckClass* window = mainWindow.get();
    core::startupMark("windows created");
    // Before the start-up sequence loads the settings: the player that
    // already plays the command-line song is the decoder from now on.
    if (startedSong && window->player().decoder().adoptHeadStart(std::move(startedSong)))
        core::startupMark("head start adopted");
    startedSong.reset(); // not taken: its song stops before the usual start plays it
    fontConfiguration.join();
    noBusAutolaunch.reset();
    window->shell().setStartupArguments(arguments);

    core::RemoteControl remoteControl(window->player());
    core::InstanceServer server({
        [window](const QString& token) { window->activateInstance(token); },
        [window](const QString& text) {
            core::testLog(QStringLiteral("command ") + text);
            showingErrors([&] { window->shell().executeRemoteCommand(text); });
        },
        [window](int code) { return window->shell().instanceStatus(code); },
        [&remoteControl](const QString& word, const QString& argument) {
            core::testLog(QStringLiteral("control %1 %2").arg(word, argument).trimmed());
            bool done = false;
            showingErrors([&] { done = remoteControl.run(word, argument); });
            return done;
        },
        [&remoteControl] { return remoteControl.nowPlaying(); },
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
    core::startupMark("main window shown");
    // On the session bus once the window is up: media keys, the desktop's
    // sound menu and playerctl reach the player there.
    app::Mpris mpris(window->player(), [window] { window->activateInstance(); });
    QTimer::singleShot(0, &mpris, [&mpris] { mpris.registerOn(QDBusConnection::sessionBus()); });
    if (qEnvironmentVariableIsSet("VARDECK_STARTUP_REPORT") && window->windowHandle())
        window->windowHandle()->installEventFilter(new ShownReporter(window));
    return app.exec();
}
