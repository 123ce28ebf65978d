// Wake-ups of the decoder library's threads while nothing plays: after Stop,
// and after the last song has ended (the player left at its end, as the
// main window leaves it), each over 10 s, on a private PulseAudio null sink.
// Counted from /proc/self/task/*/schedstat (the third field: times a thread
// was run), the benchmark's own thread left out.
// Counters: wakeups (all threads), and per thread name.
// Run: build/bench/idle_wakeups_bench
#include "pulseserver.h"
#include "soundbenchenv.h"
#include "xaudio_loader.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace vardeck::test;
using vardeck::bench::api;
using vardeck::bench::server;
using namespace std::chrono_literals;

const std::string kSong = std::string(VARDECK_FIXTURE_DIR) + "/decoder/join_a_0-2.3s.mp3";
constexpr auto kQuiet = 10s;

// Times each thread of this process but the caller has been run so far,
// by thread id (with its name).
std::map<std::string, long long> runCounts() {
    std::map<std::string, long long> counts;
    const std::string self = std::to_string(syscall(SYS_gettid));
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        const std::string tid = task.path().filename().string();
        if (tid == self)
            continue;
        std::ifstream stat(task.path() / "schedstat"), comm(task.path() / "comm");
        long long cpu = 0, wait = 0, runs = 0;
        std::string name;
        if (stat >> cpu >> wait >> runs && std::getline(comm, name))
            counts[name + " " + tid] = runs;
    }
    return counts;
}

// Wake-ups over kQuiet; threads that exist at both ends only.
void countQuiet(benchmark::State& state) {
    const auto before = runCounts();
    std::this_thread::sleep_for(kQuiet);
    const auto after = runCounts();
    long long total = 0;
    for (const auto& [thread, runs] : after) {
        const auto was = before.find(thread);
        const long long woke = runs - (was == before.end() ? 0 : was->second);
        total += woke;
        if (woke)
            state.counters[thread] = double(woke);
    }
    state.counters["wakeups"] = double(total);
}

void playToTheEnd(PlayerHarness& h) {
    api().send_S(h.player(), XA_MSG_SET_OUTPUT_NAME, "/dev/wave/0");
    api().send_S(h.player(), XA_MSG_COMMAND_INPUT_OPEN, kSong.c_str());
    api().send_N(h.player(), XA_MSG_COMMAND_PLAY);
    if (!h.waitForState(XA_PLAYER_STATE_EOF)) {
        std::fprintf(stderr, "the song did not end\n");
        std::exit(1);
    }
    h.pump(1s); // the device plays out its last buffer
}

void AfterStop(benchmark::State& state) {
    server();
    for (auto _ : state) {
        PlayerHarness h(api());
        playToTheEnd(h);
        api().send_N(h.player(), XA_MSG_COMMAND_STOP);
        h.waitForState(XA_PLAYER_STATE_STOPPED);
        h.pump(500ms);
        countQuiet(state);
    }
}
BENCHMARK(AfterStop)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void AfterTheLastSong(benchmark::State& state) {
    server();
    for (auto _ : state) {
        PlayerHarness h(api());
        playToTheEnd(h);
        countQuiet(state);
    }
}
BENCHMARK(AfterTheLastSong)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
