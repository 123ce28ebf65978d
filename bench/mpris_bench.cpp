// The path a media key takes: an MPRIS PlayPause call from another bus
// client until the player's command runs, against the command triggered
// directly as the window's button does. Run on a private bus:
//   dbus-run-session -- build/bench/mpris_bench
#include "app/mpris.h"
#include "app/player.h"
#include "benchutil.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

using vardeck::app::CommandId;

struct Setup {
    std::string ini = (std::filesystem::temp_directory_path() /
                       ("vardeck-mpris-bench-" + std::to_string(getpid()) + ".ini"))
                          .string();
    vardeck::app::Player player{ini};
    vardeck::app::Mpris mpris{player, [] {}};
    bool ran = false;
    Setup() {
        // The commands themselves do nothing here: the path to them is measured.
        player.commands().setAction(CommandId::Play, [this] { ran = true; });
        player.commands().setAction(CommandId::Pause, [this] { ran = true; });
    }
    ~Setup() { std::filesystem::remove(ini); }
    void waitForCommand() {
        while (!ran)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        ran = false;
    }
};

void BM_PlayPauseOverTheBus(benchmark::State& state) {
    Setup setup;
    if (!setup.mpris.registerOn(QDBusConnection::sessionBus())) {
        state.SkipWithError("no session bus");
        return;
    }
    QDBusConnection client =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, "bench-client");
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        client.asyncCall(
            QDBusMessage::createMethodCall(setup.mpris.serviceName(), "/org/mpris/MediaPlayer2",
                                           "org.mpris.MediaPlayer2.Player", "PlayPause"));
        setup.waitForCommand();
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    state.counters["median_ms"] = vardeck::bench::median(ms);
}
BENCHMARK(BM_PlayPauseOverTheBus)->Iterations(200);

void BM_PauseCommandDirect(benchmark::State& state) {
    Setup setup;
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        setup.player.commands().trigger(CommandId::Pause);
        ms.push_back(clock.nsecsElapsed() / 1e6);
        setup.ran = false;
    }
    state.counters["median_ms"] = vardeck::bench::median(ms);
}
BENCHMARK(BM_PauseCommandDirect)->Iterations(200);

} // namespace
