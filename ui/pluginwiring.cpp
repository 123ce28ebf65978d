// The plug-in host joined to the main window, the player and the options window.
#include "ui/pluginwiring.h"

#include "app/filenames.h"
#include "app/player.h"
#include "app/shell.h"
#include "audio/xaudiomitspectrum.h"
#include "platform/programfolder.h"
#include "plugins/generalpluginhost.h"
#include "plugins/hostwindow.h"
#include "plugins/pluginguard.h"
#include "plugins/pluginlibrary.h"
#include "plugins/vispluginhost.h"
#include "ui/dialogs/dialogs.h"
#include "ui/mainwindow/mixerUnit.h"
#include "ui/options/optUnit.h"
#include "ui/plugins/generalpluginsgroup.h"
#include "ui/plugins/vispluginsgroup.h"

#include <QObject>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>

namespace vardeck::core {

namespace {

// Owns the hosts for the main window's lifetime.
struct PluginHosts : QObject {
    PluginHosts(plugins::HostQueries queries, QObject* parent)
        : QObject(parent), window(std::move(queries)),
          general(plugins::pluginFolders(), window.window()),
          visual(plugins::pluginFolders(), window.window()), guard(platform::programFolder()) {}
    plugins::HostWindow window;
    plugins::GeneralPluginHost general;
    plugins::VisPluginHost visual;
    plugins::PluginGuard guard;
};

// IPC_ISPLAYING's answer for a player state: 1 playing, 3 paused, 0 otherwise.
int ipcPlayState(int state) {
    switch (state) {
    case app::Player::Playing:
        return 1;
    case app::Player::Paused:
        return 3;
    default:
        return 0;
    }
}

// A plug-in that crashed the player in the run before is named on standard
// error at once and in a box once the start-up sequence has run (with the
// plug-in already left out of its autoload).
void reportPluginCrash(TVardeckClass& window, plugins::PluginGuard& guard) {
    const std::optional<plugins::PluginGuard::Crash> crash = guard.takeCrash();
    if (!crash)
        return;
    std::fprintf(stderr,
                 "vardeck: the plug-in %s crashed the player in %s(); left out of the autoload\n",
                 crash->path.c_str(), crash->call.c_str());
    const QString text =
        QStringLiteral("The plug-in %1 crashed the player in %2(). It is left out of the "
                       "autoload at start-up until \"Load Plugins\" has loaded it.")
            .arg(QString::fromLocal8Bit(crash->path.c_str()),
                 QString::fromLatin1(crash->call.c_str()));
    QObject::connect(
        window.shell().startupTimer(), &QTimer::timeout, &window,
        [&window, text] {
            messageBox(&window, QString::fromLatin1(ApplicationTitle), text, QMessageBox::Warning,
                       QMessageBox::Ok, QMessageBox::Ok);
        },
        Qt::SingleShotConnection);
}

} // namespace

void wirePlugins(TVardeckClass& window, app::Player& player, TopForm& options) {
    plugins::HostQueries queries;
    auto playState = std::make_shared<int>(0);
    queries.playState = [playState] { return *playState; };
    queries.listLength = [&player] { return player.count(); };
    queries.listPosition = [&player] { return player.playlistIndex(); };
    // The name's own bytes, as the file system has them: a name that is not
    // UTF-8 must still open the same file in the plug-in.
    queries.file = [&player](int index) {
        return index >= 0 && index < player.count() ? app::fileNameBytes(player.entryFile(index))
                                                    : std::string();
    };
    queries.title = [&window, &player](int index) {
        return index >= 0 && index < player.count()
                   ? window.FormatPlaylistLine(QStringLiteral("%1 - %2"), index).toStdString()
                   : std::string();
    };
    auto* hosts = new PluginHosts(std::move(queries), &window);
    // Settings live in memory until the close: a plug-in that crashes the
    // player must not take the session's changes with it.
    hosts->general.guardCalls(&hosts->guard, [&player] {
        try {
            player.settings().save();
        } catch (const std::exception&) {
            // The close reports a settings file that cannot be written.
        }
    });
    reportPluginCrash(window, hosts->guard);
    QObject::connect(&player, &app::Player::playerStateChanged, hosts,
                     [playState](int state) { *playState = ipcPlayState(state); });

    // The groups sit on the General page, which is built when the options
    // window first shows; until then the window itself holds them.
    auto* general = new TGeneralPluginsGroup(hosts->general, player.settings(), &options);
    auto* visual = new TVisPluginsGroup(hosts->visual, &options);
    visual->showMessage = [visual](const QString& text) {
        messageBox(visual, QString::fromLatin1(ApplicationTitle), text, QMessageBox::NoIcon,
                   QMessageBox::Ok, QMessageBox::Ok);
    };
    options.addPluginGroup(general);
    options.addPluginGroup(visual);

    // The main window's native id, for plug-ins to make their windows
    // transient for it, is taken just before the plug-ins load (by the
    // autoload or the button), so wiring does not make the window native early.
    const auto takeNativeId = [hosts, &window] {
        hosts->window.setNativeId(static_cast<unsigned long>(window.winId()));
    };
    QObject::connect(&window.shell(), &app::Shell::generalPluginsDue, hosts, takeNativeId);
    QObject::connect(general->pluginsloadBtn, &QPushButton::pressed, hosts, takeNativeId);
    QObject::connect(&window.shell(), &app::Shell::generalPluginsDue, general,
                     &TGeneralPluginsGroup::autoload);
    // A running module gets the sound the decoder's sample tap delivered
    // last, on each tick of the refresh timer (every MeterSpeed ms), after
    // the meters drew it (the shell's order).
    visual->sampleSource = [&player](int16_t* left, int16_t* right) {
        return player.decoder().component().getwaveform(left, right);
    };
    QObject::connect(&window.shell(), &app::Shell::pluginTickDue, visual,
                     &TVisPluginsGroup::meterTick);
}

} // namespace vardeck::core
