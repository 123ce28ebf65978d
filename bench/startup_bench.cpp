// Start-up figures of the real program: process start to the main window
// shown with its skin, a second start that only hands over a command, a
// remote control (--next) from its launch to the song change, and the idle
// resident memory and processor time with an empty playlist. Runs the vardeck
// executable of the build tree; under xvfb-run it uses the X server,
// otherwise Qt's offscreen platform.
#include "benchutil.h"
#include "entry/instanceclient.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string makeHome() {
    char pattern[] = "/tmp/vardeck-bench-XXXXXX";
    return mkdtemp(pattern) ? pattern : "/tmp";
}

// Environment of a program run in `home`, with `extra` entries ("NAME=value").
std::vector<std::string> environmentFor(const std::string& home,
                                        const std::vector<std::string>& extra = {}) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("VARDECK_", 0) != 0 && entry.rfind("XDG_RUNTIME_DIR=", 0) != 0)
            env.push_back(entry);
    }
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("VARDECK_HOME=" + home);
    env.push_back("XDG_RUNTIME_DIR=" + home);
    env.push_back("VARDECK_TEST_LOG=" + home + "/messages.log");
    env.push_back("VARDECK_STARTUP_REPORT=1");
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// Starts vardeck with `args`; its standard output goes to `outFd` when >= 0.
pid_t spawnProgram(const std::string& home, const std::vector<std::string>& args, int outFd,
                   const std::vector<std::string>& extraEnv = {}) {
    // VARDECK_BENCH_EXE runs another build of the program (an earlier one, to
    // compare before and after a change in one sitting).
    const char* other = std::getenv("VARDECK_BENCH_EXE");
    const std::string exe =
        other ? std::string(other) : std::string(VARDECK_PROGRAM_DIR) + "/vardeck";
    std::vector<std::string> env = environmentFor(home, extraEnv);
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Starts the first instance and returns once it reports its window shown.
pid_t startShown(const std::string& home, const std::vector<std::string>& args = {},
                 const std::vector<std::string>& extraEnv = {}) {
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t pid = spawnProgram(home, args, fds[1], extraEnv);
    close(fds[1]);
    std::string out;
    char c;
    while (out.find("shown") == std::string::npos && read(fds[0], &c, 1) == 1)
        out += c;
    close(fds[0]);
    return pid;
}

void stop(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// An X server that loses its last client resets itself (Xvfb spends some
// 70 ms of processor time on it), and a start in that moment waits for the
// reset. On a desktop the window manager and the panels stay connected, so
// the benchmark holds a connection of its own for the whole run, as they do.
// libxcb is loaded at run time: it is there wherever Qt draws on X.
void holdDisplayConnection() {
    if (!std::getenv("DISPLAY"))
        return;
    void* xcb = dlopen("libxcb.so.1", RTLD_NOW);
    if (!xcb)
        return;
    using Connect = void* (*)(const char*, int*);
    if (auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect")))
        connect(nullptr, nullptr); // kept open until the benchmark ends
}

double medianMs(std::vector<double> seconds) {
    return vardeck::bench::median(std::move(seconds)) * 1000.0;
}

void StartToMainWindowShown(benchmark::State& state) {
    std::vector<double> times;
    for (auto _ : state) {
        const std::string home = makeHome();
        const auto begin = Clock::now();
        const pid_t pid = startShown(home);
        times.push_back(std::chrono::duration<double>(Clock::now() - begin).count());
        state.SetIterationTime(times.back());
        stop(pid);
    }
    state.counters["median_ms"] = medianMs(times);
}
BENCHMARK(StartToMainWindowShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void SecondStartHandsOverCommand(benchmark::State& state) {
    const std::string home = makeHome();
    const pid_t first = startShown(home);
    std::vector<double> times;
    for (auto _ : state) {
        const auto begin = Clock::now();
        const pid_t second = spawnProgram(home, {"$stop$"}, -1);
        waitpid(second, nullptr, 0);
        times.push_back(std::chrono::duration<double>(Clock::now() - begin).count());
        state.SetIterationTime(times.back());
    }
    state.counters["median_ms"] = medianMs(times);
    stop(first);
}
BENCHMARK(SecondStartHandsOverCommand)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// The title field of the running player's --status line, asked over the
// instance link as `vardeck --status` asks it; empty without an answer.
std::string playingTitle(const std::string& home) {
    const std::string socket = vardeck::core::instanceSocketPath(home + "/");
    auto client = vardeck::core::InstanceClient::find(socket, 1000);
    const std::optional<std::string> line = client ? client->nowPlaying() : std::nullopt;
    if (!line)
        return {};
    const std::size_t tab = line->find('\t');
    return tab == std::string::npos ? std::string()
                                    : line->substr(tab + 1, line->find('\t', tab + 1) - tab - 1);
}

// `vardeck --next` against a player that plays a list of songs (silent
// output): from the launch of the remote control until the running player
// reports the next song as its current one (median_ms), and until the
// remote control has ended (exit_ms).
void RemoteNextToSongChange(benchmark::State& state) {
    const std::string home = makeHome();
    std::vector<std::string> songs;
    for (int i = 0; i < 8; ++i) {
        songs.push_back(home + "/song" + std::to_string(i) + ".mp3");
        std::filesystem::copy_file(std::string(VARDECK_FIXTURE_DIR) + "/mpeg1_44k_128k_stereo.mp3",
                                   songs.back());
    }
    // The instance's socket lies in the XDG_RUNTIME_DIR its environment gave.
    setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
    const pid_t first = startShown(home, songs, {"VARDECK_OUTPUT=null:"});
    const auto settle = Clock::now() + std::chrono::seconds(10);
    while (playingTitle(home) != "song0.mp3" && Clock::now() < settle)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::vector<double> changed, exited;
    for (auto _ : state) {
        const std::string before = playingTitle(home);
        const auto begin = Clock::now();
        const pid_t remote = spawnProgram(home, {"--next"}, -1);
        int status = 0;
        bool ended = false;
        double changedAt = 0;
        while (changedAt == 0 || !ended) {
            if (!ended && waitpid(remote, &status, WNOHANG) == remote) {
                ended = true;
                exited.push_back(std::chrono::duration<double>(Clock::now() - begin).count());
            }
            if (changedAt == 0) {
                const std::string now = playingTitle(home);
                if (!now.empty() && now != before)
                    changedAt = std::chrono::duration<double>(Clock::now() - begin).count();
            }
            if (Clock::now() - begin > std::chrono::seconds(10)) {
                state.SkipWithError("the song did not change");
                break;
            }
        }
        changed.push_back(changedAt);
        state.SetIterationTime(changedAt);
    }
    state.counters["median_ms"] = medianMs(changed);
    state.counters["exit_ms"] = medianMs(exited);
    stop(first);
}
BENCHMARK(RemoteNextToSongChange)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void IdleResidentMemory(benchmark::State& state) {
    long rssKb = 0;
    for (auto _ : state) {
        const std::string home = makeHome();
        const pid_t pid = startShown(home);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmRSS:", 0) == 0)
                rssKb = std::stol(line.substr(6));
        stop(pid);
    }
    state.counters["RSS_MB"] = double(rssKb) / 1024.0;
}
BENCHMARK(IdleResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// Processor time of every thread of `pid` so far, in nanoseconds.
double runTimeNs(pid_t pid) {
    double total = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task/";
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double ns = 0;
        if (schedstat >> ns)
            total += ns;
    }
    return total;
}

// Times the main thread went to sleep and was woken since it started.
long mainThreadWakeUps(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
            return std::stol(line.substr(24));
    return 0;
}

// A stopped player with an empty list, left alone: the share of one
// processor it takes (all threads) and how often its user-interface thread
// wakes up, over ten seconds after it has settled.
void IdleStoppedEmptyList(benchmark::State& state) {
    constexpr auto window = std::chrono::seconds(10);
    double percent = 0;
    double wakeUps = 0;
    for (auto _ : state) {
        const std::string home = makeHome();
        const pid_t pid = startShown(home);
        std::this_thread::sleep_for(std::chrono::seconds(3));
        const double ns0 = runTimeNs(pid);
        const long w0 = mainThreadWakeUps(pid);
        std::this_thread::sleep_for(window);
        const double ns1 = runTimeNs(pid);
        const long w1 = mainThreadWakeUps(pid);
        stop(pid);
        const double seconds = std::chrono::duration<double>(window).count();
        percent = (ns1 - ns0) / (seconds * 1e9) * 100.0;
        wakeUps = double(w1 - w0) / seconds;
    }
    state.counters["cpu_percent"] = percent;
    state.counters["ui_wakeups_per_s"] = wakeUps;
}
BENCHMARK(IdleStoppedEmptyList)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    holdDisplayConnection();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
