// Decoder library benchmarks: CPU cost against plain libmpg123, Play/Pause
// latency and real-time CPU use, on a 4-minute 128 kbit/s stereo file.
// Run: build/bench/decoder_bench (figures in the counters).
#include "benchutil.h"
#include "xaudio.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <dlfcn.h>
#include <filesystem>
#include <mpg123.h>
#include <mutex>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Measures the player library against plain libmpg123 on this one song. The library is loaded at
// run time into a table of function pointers, and a Player sends it commands as messages while its
// notifications come back through a locked queue. A run names the output first, then opens the
// song, sends Play and waits for the state it needs. The two analysers and their spectrum buffers
// are globals, shared by the runs that use the tap.
const std::string kSong = std::string(VARDECK_FIXTURE_DIR) + "/bench/song_4min_cbr128.mp3";

// Pointer types are taken from the header's declarations, so calls through the table are checked
// like direct ones.
struct Library {
    decltype(&::player_new) player_new;
    decltype(&::player_delete) player_delete;
    decltype(&::control_message_send_N) send_N;
    decltype(&::control_message_send_S) send_S;
    decltype(&::control_message_send_SI) send_SI;
    decltype(&::control_message_send_I) send_I;
    decltype(&::control_message_send_P) send_P;
    decltype(&::control_win32_params_to_message) convert;
    decltype(&::fft_analyzer_new) fft_new;
    decltype(&::fft_analyzer_set_samples) fft_set;
    decltype(&::fft_analyzer_get_spectrum) fft_get;
};

// Loads the library once, at the first call, and never closes it, so the pointers stay valid until
// exit. RTLD_NOW binds its symbols here instead of during a timed run.
const Library& library() {
    static const Library lib = [] {
        void* so = dlopen((std::string(VARDECK_PROGRAM_DIR) + "/libxaudio.so").c_str(), RTLD_NOW);
        if (!so) {
            std::fprintf(stderr, "%s\n", dlerror());
            std::exit(1);
        }
        Library l{};
        // The slot supplies the type for the cast from dlsym. The compiler cannot check that the
        // name belongs to that slot, so the two must be changed together.
        auto get = [&](auto& slot, const char* name) {
            slot = reinterpret_cast<std::decay_t<decltype(slot)>>(dlsym(so, name));
        };
        get(l.player_new, "player_new");
        get(l.player_delete, "player_delete");
        get(l.send_N, "control_message_send_N");
        get(l.send_S, "control_message_send_S");
        get(l.send_SI, "control_message_send_SI");
        get(l.send_I, "control_message_send_I");
        get(l.send_P, "control_message_send_P");
        get(l.convert, "control_win32_params_to_message");
        get(l.fft_new, "fft_analyzer_new");
        get(l.fft_set, "fft_analyzer_set_samples");
        get(l.fft_get, "fft_analyzer_get_spectrum");
        return l;
    }();
    return lib;
}

// One player and the receiving side, as the component runs it.
class Player {
public:
    // The target is filled in before player_new receives it, so the callback and its context are
    // ready for the first notification. The lambda captures nothing, as a plain function pointer
    // requires, and finds its Player through the context.
    Player() {
        m_target.post = [](void* c, uint32_t m, uintptr_t w, intptr_t l) {
            auto* self = static_cast<Player*>(c);
            {
                std::lock_guard lock(self->m_mutex);
                self->m_posted.push_back({m, w, l});
            }
            // Notifies after the lock is released, so the woken waiter does not run straight into
            // a held mutex.
            self->m_cv.notify_one();
        };
        m_target.context = this;
        library().player_new(&m_player, &m_pointer);
    }
    // Runs before the members are destroyed, so the queue and its mutex still exist while the
    // player is being deleted.
    ~Player() { library().player_delete(m_player); }
    XA_Player* get() const { return m_player; }

    // Converts notifications until the player reports `state`.
    bool waitForState(int state, Clock::duration timeout = 120s) {
        // One deadline covers the whole wait; unrelated notifications do not extend it.
        const auto deadline = Clock::now() + timeout;
        for (;;) {
            Posted p;
            {
                std::unique_lock lock(m_mutex);
                // The predicate also accepts a notification queued before the wait began, and
                // ignores spurious wake-ups.
                if (!m_cv.wait_until(lock, deadline, [&] { return !m_posted.empty(); }))
                    return false;
                // Takes the entry out under the lock but converts it after unlocking, so a posting
                // thread is not held up by the conversion. Entries that do not match are dropped,
                // and a later wait will not see them.
                p = m_posted.front();
                m_posted.pop_front();
            }
            XA_Message msg{};
            if (library().convert(m_player, &msg, p.message, p.wparam, p.lparam) == 0 &&
                msg.code == XA_MSG_NOTIFY_PLAYER_STATE && msg.data.state == state)
                return true;
        }
    }

private:
    // The callback's three values, kept raw until waitForState has the library convert them.
    struct Posted {
        uint32_t message;
        uintptr_t wparam;
        intptr_t lparam;
    };
    XA_NotificationTarget m_target{};
    XA_NotificationTarget* m_pointer = &m_target;
    XA_Player* m_player = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<Posted> m_posted;
};

std::string scratchWav() {
    return getenv("BENCH_WAV")
               ? getenv("BENCH_WAV")
               : (std::filesystem::temp_directory_path() / "vardeck-bench.wav").string();
}

// The component's spectrum tap: both analysers on every block.
XA_FftAnalyzer* g_left = nullptr;
XA_FftAnalyzer* g_right = nullptr;
uint8_t g_spectrum[2][64];
int sampleHandler(void*, const XA_FeedbackSamples* block) {
    // Passes on at most 128 samples: a block of 1152 gives 128, a block of 100 gives 100.
    const int n = std::min<int>(block->nb_samples, 128);
    library().fft_set(g_left, block->samples, n);
    library().fft_set(g_right, block->samples, n);
    library().fft_get(g_left, g_spectrum[0], 64);
    library().fft_get(g_right, g_spectrum[1], 64);
    return 0;
}
int probe(const char*) {
    return 0;
}
// Fills in the module's callbacks; playToWav hands this function's address to the library as text.
int registerTap(XA_FeedbackModule* module) {
    module->api_version = XA_VERSION_PACK(3, 8, 0);
    module->probe = probe;
    module->sample_handler = sampleHandler;
    return 0;
}

// Reads every sample of an opened handle, then closes and frees it.
void decodeToEnd(mpg123_handle* mh, std::vector<unsigned char>& buffer) {
    size_t done = 0;
    int rc;
    do {
        rc = mpg123_read(mh, buffer.data(), buffer.size(), &done);
        // Makes the compiler treat the decoded bytes as used.
        benchmark::DoNotOptimize(buffer.data());
    } while (rc == MPG123_OK || rc == MPG123_NEW_FORMAT);
    mpg123_close(mh);
    mpg123_delete(mh);
}

void BM_Libmpg123Alone(benchmark::State& state) {
    std::vector<unsigned char> buffer(65536);
    for (auto _ : state) {
        // decodeToEnd deletes the handle, so each iteration needs a new one, and its setup is part
        // of the measured time.
        mpg123_handle* mh = mpg123_new(nullptr, nullptr);
        mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
        mpg123_open(mh, kSong.c_str());
        decodeToEnd(mh, buffer);
    }
}
// Process CPU time counts all threads, which the player needs for its own; the same setting here
// keeps the figures comparable.
BENCHMARK(BM_Libmpg123Alone)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The decoding alone, from memory: the floor under any player. libmpg123's
// own file reader (above) makes two small reads per frame, which the player
// avoids; this line shows what the player adds to the decoding itself.
void BM_Libmpg123FromMemory(benchmark::State& state) {
    std::vector<unsigned char> song;
    // Reads the song before the loop, so file access stays out of the timing.
    if (std::FILE* f = std::fopen(kSong.c_str(), "rb")) {
        unsigned char chunk[65536];
        while (const size_t got = std::fread(chunk, 1, sizeof chunk, f))
            song.insert(song.end(), chunk, chunk + got);
        std::fclose(f);
    }
    std::vector<unsigned char> buffer(65536);
    for (auto _ : state) {
        mpg123_handle* mh = mpg123_new(nullptr, nullptr);
        mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
        // The handle must be in feed mode before it is given data; the whole song then goes in at
        // once.
        mpg123_open_feed(mh);
        mpg123_feed(mh, song.data(), song.size());
        decodeToEnd(mh, buffer);
    }
}
BENCHMARK(BM_Libmpg123FromMemory)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void playToWav(benchmark::State& state, bool fullChain) {
    const auto& lib = library();
    const std::string output = "wav:" + scratchWav();
    for (auto _ : state) {
        // A new player for each iteration, so creating and deleting it is measured along with the
        // decoding.
        Player player;
        lib.send_S(player.get(), XA_MSG_SET_OUTPUT_NAME, output.c_str());
        if (fullChain) {
            XA_EqualizerInfo eq{};
            // Gains cycle from -4 to 4: band 0 gets -4, band 4 gets 0, band 8 gets 4 and band 9
            // starts again at -4.
            for (int i = 0; i < 32; ++i)
                eq.left[i] = eq.right[i] = static_cast<int8_t>(i % 9 - 4);
            lib.send_P(player.get(), XA_MSG_SET_CODEC_EQUALIZER, &eq);
            lib.send_SI(player.get(), XA_MSG_SET_PLAYER_ENVIRONMENT_INTEGER, XA_ENV_PITCH, 1000);
            // Made once and reused by later iterations. They must exist before feedback starts,
            // because sampleHandler uses them without a check.
            if (!g_left) {
                lib.fft_new(&g_left);
                lib.fft_new(&g_right);
            }
            char text[64];
            // The address is written in hexadecimal without a prefix: 0x55D0 would become
            // "function@55D0".
            std::snprintf(text, sizeof text, "function@%lX",
                          reinterpret_cast<unsigned long>(&registerTap));
            lib.send_S(player.get(), XA_MSG_COMMAND_FEEDBACK_MODULE_REGISTER, text);
            lib.send_S(player.get(), XA_MSG_SET_FEEDBACK_MODULE, "Visualisation");
            lib.send_I(player.get(), XA_MSG_SET_FEEDBACK_RATE, 40);
            lib.send_N(player.get(), XA_MSG_COMMAND_FEEDBACK_START);
        }
        lib.send_S(player.get(), XA_MSG_COMMAND_INPUT_OPEN, kSong.c_str());
        lib.send_N(player.get(), XA_MSG_COMMAND_PLAY);
        // Sending Play does not wait for the song, so this holds the iteration open until the end
        // of the stream, or for the default 120 s.
        if (!player.waitForState(XA_PLAYER_STATE_EOF))
            state.SkipWithError("no end of stream");
    }
    // Deletes only the default file; one named by BENCH_WAV is kept for the caller.
    if (!getenv("BENCH_WAV"))
        std::filesystem::remove(scratchWav());
}

void BM_PlayerToWav(benchmark::State& state) {
    playToWav(state, false);
}
BENCHMARK(BM_PlayerToWav)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_PlayerToWav_EqualizerPitchTap(benchmark::State& state) {
    playToWav(state, true);
}
BENCHMARK(BM_PlayerToWav_EqualizerPitchTap)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// From Play or Pause being sent to the matching state notification.
void BM_PlayPauseLatency(benchmark::State& state) {
    const auto& lib = library();
    Player player;
    lib.send_S(player.get(), XA_MSG_SET_OUTPUT_NAME, "null:");
    lib.send_S(player.get(), XA_MSG_COMMAND_INPUT_OPEN, kSong.c_str());
    std::vector<double> latencies;
    for (auto _ : state) {
        // One player serves the whole run, so after the first round each Play resumes from the
        // Pause before it.
        for (int command : {XA_MSG_COMMAND_PLAY, XA_MSG_COMMAND_PAUSE}) {
            const auto sent = Clock::now();
            lib.send_N(player.get(), command);
            player.waitForState(command == XA_MSG_COMMAND_PLAY ? XA_PLAYER_STATE_PLAYING
                                                               : XA_PLAYER_STATE_PAUSED);
            latencies.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
            // Latencies are kept in milliseconds, but manual time is given in seconds: 3 ms
            // becomes 0.003.
            state.SetIterationTime(latencies.back() / 1000.0);
        }
    }
    // Sorted for both counters: 50 iterations with two commands give 100 values, so the median is
    // the one at index 50 and the maximum is the last.
    std::sort(latencies.begin(), latencies.end());
    state.counters["median_ms"] = latencies[latencies.size() / 2];
    state.counters["max_ms"] = latencies.back();
}
BENCHMARK(BM_PlayPauseLatency)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

// CPU used by the whole process (player threads, the receiving side idles)
// while playing 20 s in real time to the silent output.
void BM_RealtimeCpuShare(benchmark::State& state) {
    const auto& lib = library();
    const auto cpu = vardeck::bench::processCpuSeconds;
    for (auto _ : state) {
        Player player;
        lib.send_S(player.get(), XA_MSG_SET_OUTPUT_NAME, "null:");
        lib.send_S(player.get(), XA_MSG_COMMAND_INPUT_OPEN, kSong.c_str());
        lib.send_N(player.get(), XA_MSG_COMMAND_PLAY);
        // The CPU reading starts only once playing is reported, which leaves out start-up and
        // opening.
        player.waitForState(XA_PLAYER_STATE_PLAYING);
        const double cpuStart = cpu();
        const auto wallStart = Clock::now();
        player.waitForState(XA_PLAYER_STATE_EOF, 20s); // times out: still playing
        const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
        // Divides by the measured wall time, not the nominal 20 s: 0.4 CPU seconds over 20 s is 2
        // percent. Several busy threads could pass 100.
        state.counters["cpu_percent_of_core"] = 100.0 * (cpu() - cpuStart) / wall;
    }
}
// A single iteration, since each one plays for about 20 s.
BENCHMARK(BM_RealtimeCpuShare)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
