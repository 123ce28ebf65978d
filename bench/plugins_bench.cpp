// Plug-in figures: a running visualisation module (our oscilloscope) per
// tick of the level-meter timer, as a share of one processor at the default
// 59 ms; and the start-up sequence of the real program with "Autoload
// Plug-ins on Start" against the same start without.
#include "benchutil.h"
#include "plugins/hostwindow.h"
#include "plugins/vispluginhost.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Measures two separate costs of plug-ins: the CPU time a running visualisation module adds per
// meter tick, and the time autoloading adds to the program's start. The first runs in this
// process, feeding synthetic tones through the block analysis into a hosted module. The second
// spawns the real program for each iteration, reads its trace marks through a pipe and kills it
// once the closing mark has arrived. Both report through benchmark counters, and a failed setup or
// a missing mark ends the run with an error instead of a figure.
extern char** environ;

namespace {

constexpr double MeterIntervalMs = 59.0;

void VisModuleTick(benchmark::State& state) {
    vardeck::plugins::HostWindow window({});
    // The host is given the window's handle, so the window is declared first: locals are destroyed
    // in reverse order and it outlives the host.
    vardeck::plugins::VisPluginHost host({std::string(VARDECK_PROGRAM_DIR) + "/Plugins/"},
                                         window.window());
    host.listPlugins();
    std::vector<std::string> modules;
    if (!host.choosePlugin(0, modules) ||
        host.loadModule(0) != vardeck::plugins::VisPluginHost::ModuleStart::Started) {
        state.SkipWithError("vis_scope.so not found");
        return;
    }
    // A 440 Hz tone at 44.1 kHz, moving on by one tick's worth each time.
    std::vector<int16_t> left(vardeck::plugins::VisFrame::Samples);
    std::vector<int16_t> right(vardeck::plugins::VisFrame::Samples);
    long frame = 0;
    // Process-wide CPU time, so work done on other threads counts too, while waiting does not.
    const auto cpu = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
    };
    // Taken after loading, so setup stays out. Making the tones, analysing them and handling
    // events are all inside the figure.
    const double begin = cpu();
    int ticks = 0;
    for (auto _ : state) {
        for (int i = 0; i < vardeck::plugins::VisFrame::Samples; ++i) {
            const double t = double(frame + i) / 44100.0;
            left[std::size_t(i)] = int16_t(8000 * std::sin(2 * M_PI * 440 * t));
            right[std::size_t(i)] = int16_t(8000 * std::sin(2 * M_PI * 660 * t));
        }
        // 44100 * 0.059 = 2601.9, rounded; the phase therefore runs on from tick to tick.
        frame += 2602; // 59 ms
        vardeck::plugins::VisFrame data;
        vardeck::plugins::analyseVisBlock(left.data(), right.data(), data);
        host.tick(data);
        // The window paints as it would between two ticks.
        QApplication::processEvents();
        ++ticks;
    }
    const double perTickMs = (cpu() - begin) / ticks * 1000.0;
    state.counters["cpu_ms_per_tick"] = perTickMs;
    // For example, 0.59 ms of CPU per tick is 1 % of a core.
    state.counters["core_percent_at_59ms"] = perTickMs / MeterIntervalMs * 100.0;
    host.close();
}
BENCHMARK(VisModuleTick)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The milliseconds from the start-up sequence's first mark to its last, as
// the program reports them with VARDECK_STARTUP_TRACE.
double startupSequenceMs(bool autoload) {
    char pattern[] = "/tmp/vardeck-bench-XXXXXX";
    const std::string home = mkdtemp(pattern) ? pattern : "/tmp";
    // The temporary stream closes at the end of this statement, so the settings are on disk before
    // the program starts.
    std::ofstream(home + "/vardeck.ini")
        << "[Options]\nPlug-insAutostart=" << (autoload ? 1 : 0) << "\n";
    std::vector<std::string> env;
    // Inherited VARDECK_ variables are dropped, so the caller's environment can't compete with the
    // values added below.
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("VARDECK_", 0) != 0)
            env.emplace_back(*e);
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        env.emplace_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("VARDECK_HOME=" + home);
    env.push_back("VARDECK_TEST_LOG=" + home + "/messages.log");
    env.push_back("VARDECK_STARTUP_TRACE=1");
    env.push_back("VARDECK_OUTPUT=null:");
    // These pointers refer into the strings of env, which must not grow or change from here until
    // the spawn.
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string exe = std::string(VARDECK_PROGRAM_DIR) + "/vardeck";
    char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    pid_t pid = -1;
    posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, read() returns 0 once the child side is gone; otherwise
    // the loop would wait forever on a program that exited early.
    close(fds[1]);
    double first = -1, last = -1;
    std::string line;
    char c;
    while (last < 0 && read(fds[0], &c, 1) == 1) {
        if (c != '\n') {
            line += c;
            continue;
        }
        std::istringstream words(line);
        std::string tag;
        double ms = 0;
        if (words >> tag >> ms && tag == "startup") {
            // The longer text is tested first because it contains the shorter one. Marks at 120
            // and 310 ms give 190.
            if (line.find("start-up sequence done") != std::string::npos)
                last = ms;
            else if (line.find("start-up sequence") != std::string::npos)
                first = ms;
        }
        line.clear();
    }
    close(fds[0]);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return first >= 0 && last >= 0 ? last - first : -1;
}

void StartUpSequence(benchmark::State& state) {
    const bool autoload = state.range(0) != 0;
    std::vector<double> times;
    for (auto _ : state) {
        const double ms = startupSequenceMs(autoload);
        if (ms < 0) {
            state.SkipWithError("no start-up marks");
            return;
        }
        times.push_back(ms / 1000.0);
        // Manual time is in seconds, hence the division above; the counter turns the median back
        // into milliseconds.
        state.SetIterationTime(times.back());
    }
    state.counters["median_ms"] = vardeck::bench::median(times) * 1000.0;
}
BENCHMARK(StartUpSequence)
    ->ArgName("autoload")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

} // namespace
