// Sound at a private PulseAudio null sink, recorded from its monitor: play to
// first sound, pause to silence, seek to new audio, how far position reports
// are from what is heard (medians, counter median_ms), and CPU time of real
// time playing against the bare mpg123 program on the same sink in the same
// run (counter cpu_ratio), volume change to the sink, and drop-outs while
// every core is busy, with the old device buffer and the new.
// The figures are taken where the null sink hands audio to its monitor, which
// is when a sound card would take it; a card adds its own output latency.
// Run: build/bench/sound_bench
#include "benchutil.h"
#include "pulseserver.h"
#include "soundbenchenv.h"
#include "test_media.h"
#include "xaudio_loader.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace vardeck::test;
using vardeck::bench::api;
using vardeck::bench::cpuSeconds;
using vardeck::bench::median;
using vardeck::bench::server;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr double kRate = PulseServer::kRate;

const std::string kTone = std::string(VARDECK_FIXTURE_DIR) + "/decoder/stereo_44k_cbr128.mp3";
const std::string kSong = std::string(VARDECK_FIXTURE_DIR) + "/bench/song_4min_cbr128.mp3";

// The first recorded frame that no longer follows `ref` from the song's
// start: where the recording left the song (a new position, a new level).
size_t firstFrameOffTheSong(const std::vector<int16_t>& samples, const Pcm& ref) {
    size_t f = firstSoundFrame(samples), song = firstSoundFrame(ref.samples);
    while (f < samples.size() / 2 && song < ref.frames() &&
           samples[2 * f] == ref.samples[2 * song] &&
           samples[2 * f + 1] == ref.samples[2 * song + 1]) {
        ++f;
        ++song;
    }
    return f;
}

// Milliseconds from `t0` to the arrival of the block of `rec` that holds
// `frame` (see SinkRecorder::arrivalOf).
double msUntil(const SinkRecorder& rec, size_t frame, Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(rec.arrivalOf(frame) - t0).count();
}

// Stops `rec` and gives the time from `t0` to the first sound it recorded
// after `t0`, in milliseconds.
double msToFirstSound(SinkRecorder& rec, Clock::time_point t0) {
    rec.stop();
    const double start = rec.frameAt(t0);
    const size_t first = firstSoundFrame(rec.samples(), static_cast<size_t>(std::max(0.0, start)));
    return msUntil(rec, first, t0);
}

// Opens `file` on the sink and waits until it is open.
void open(PlayerHarness& h, const std::string& file) {
    api().send_S(h.player(), XA_MSG_SET_OUTPUT_NAME, "/dev/wave/0");
    api().send_S(h.player(), XA_MSG_COMMAND_INPUT_OPEN, file.c_str());
    h.waitForCode(XA_MSG_NOTIFY_INPUT_STATE);
}

// The first frame at or after `from` of `length` frames of silence.
size_t silenceFrom(const std::vector<int16_t>& rec, size_t from, size_t length) {
    size_t run = 0;
    for (size_t f = from; f < rec.size() / 2; ++f) {
        run = rec[2 * f] == 0 && rec[2 * f + 1] == 0 ? run + 1 : 0;
        if (run == length)
            return f + 1 - length;
    }
    return rec.size() / 2;
}

void BM_PlayToFirstSound(benchmark::State& state) {
    server();
    std::vector<double> ms;
    for (auto _ : state) {
        SinkRecorder rec(server());
        PlayerHarness h(api()); // a new player: the first Play also connects
        open(h, kTone);
        h.pump(100ms);
        const auto t0 = Clock::now();
        api().send_N(h.player(), XA_MSG_COMMAND_PLAY);
        h.pump(400ms);
        ms.push_back(msToFirstSound(rec, t0));
    }
    state.counters["median_ms"] = median(ms);
}
BENCHMARK(BM_PlayToFirstSound)->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same for the bare mpg123 program, from its start (it opens the file,
// then the sound server, then plays).
void BM_PlayToFirstSound_Mpg123(benchmark::State& state) {
    server();
    std::vector<double> ms;
    for (auto _ : state) {
        SinkRecorder rec(server());
        const auto t0 = Clock::now();
        const pid_t child = fork();
        if (child == 0) {
            execlp("mpg123", "mpg123", "-q", "-o", "pulse", kTone.c_str(),
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        std::this_thread::sleep_for(400ms);
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
        ms.push_back(msToFirstSound(rec, t0));
    }
    state.counters["median_ms"] = median(ms);
}
BENCHMARK(BM_PlayToFirstSound_Mpg123)->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PauseToSilence(benchmark::State& state) {
    server();
    std::vector<double> ms, fromNotification;
    PlayerHarness h(api());
    open(h, kSong);
    for (auto _ : state) {
        SinkRecorder rec(server());
        api().send_N(h.player(), XA_MSG_COMMAND_PLAY);
        h.waitForState(XA_PLAYER_STATE_PLAYING);
        h.pump(300ms);
        const auto sent = Clock::now();
        api().send_N(h.player(), XA_MSG_COMMAND_PAUSE);
        h.waitForState(XA_PLAYER_STATE_PAUSED);
        const auto paused = h.lastEvent(XA_MSG_NOTIFY_PLAYER_STATE)->received;
        h.pump(300ms);
        rec.stop();
        const auto samples = rec.samples();
        const double at = rec.frameAt(sent);
        // Where the sound stops for good (the tones cross zero together only
        // for single frames).
        const size_t silent =
            silenceFrom(samples, static_cast<size_t>(std::max(0.0, at - kRate / 10)), 64);
        ms.push_back(msUntil(rec, silent, sent));
        fromNotification.push_back(msUntil(rec, silent, paused));
    }
    // From the Pause command, and from the PAUSED notification's arrival
    // (negative: silent before the notification was read).
    state.counters["median_ms"] = median(ms);
    state.counters["after_notification_ms"] = median(fromNotification);
}
BENCHMARK(BM_PauseToSilence)->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SeekToNewAudio(benchmark::State& state) {
    server();
    const Pcm ref = decodeDirect(kTone);
    std::vector<double> ms;
    PlayerHarness h(api());
    open(h, kTone);
    int round = 0;
    for (auto _ : state) {
        api().send_II(h.player(), XA_MSG_COMMAND_INPUT_SEEK, 0, 1);
        SinkRecorder rec(server());
        api().send_N(h.player(), XA_MSG_COMMAND_PLAY);
        h.waitForState(XA_PLAYER_STATE_PLAYING);
        h.pump(400ms);
        const int offset = 100 + 20 * (round++ % 10);
        const auto t0 = Clock::now();
        api().send_II(h.player(), XA_MSG_COMMAND_INPUT_SEEK, offset, 400);
        h.pump(300ms);
        api().send_N(h.player(), XA_MSG_COMMAND_PAUSE);
        h.waitForState(XA_PLAYER_STATE_PAUSED);
        rec.stop();
        const auto samples = rec.samples();
        size_t f = firstFrameOffTheSong(samples, ref);
        // A silence between the two counts as waiting, not as new audio.
        f = firstSoundFrame(samples, f);
        ms.push_back(msUntil(rec, f, t0));
    }
    state.counters["median_ms"] = median(ms);
}
BENCHMARK(BM_SeekToNewAudio)->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();

// From a volume change (PCM level 50) to the first frame heard at the new
// level.
void BM_VolumeToSink(benchmark::State& state) {
    server();
    const Pcm ref = decodeDirect(kTone);
    std::vector<double> ms;
    PlayerHarness h(api());
    open(h, kTone);
    for (auto _ : state) {
        api().send_III(h.player(), XA_MSG_SET_OUTPUT_VOLUME, 50, 100, 100);
        api().send_II(h.player(), XA_MSG_COMMAND_INPUT_SEEK, 0, 1);
        SinkRecorder rec(server());
        api().send_N(h.player(), XA_MSG_COMMAND_PLAY);
        h.waitForState(XA_PLAYER_STATE_PLAYING);
        h.pump(500ms);
        const auto t0 = Clock::now();
        api().send_III(h.player(), XA_MSG_SET_OUTPUT_VOLUME, -1, 50, -1);
        h.pump(300ms);
        api().send_N(h.player(), XA_MSG_COMMAND_PAUSE);
        h.waitForState(XA_PLAYER_STATE_PAUSED);
        rec.stop();
        const auto samples = rec.samples();
        const size_t f = firstFrameOffTheSong(samples, ref);
        ms.push_back(msUntil(rec, f, t0));
    }
    state.counters["median_ms"] = median(ms);
}
BENCHMARK(BM_VolumeToSink)->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();

// Five minutes of the 4-minute song (rewound at its end, as the playlist's
// repeat does) while two processes per core spin at this process's nice
// level: drop-outs (silences of 10 ms or more between sounds) heard at the
// sink, with the device buffer of the argument in milliseconds (100 was the
// old one, 400 the new).
void BM_DropOutsWhileBusy(benchmark::State& state) {
    server();
    const auto buffer = static_cast<int>(state.range(0));
    double dropOuts = 0;
    for (auto _ : state) {
        SinkRecorder rec(server());
        PlayerHarness h(api());
        api().send_SI(h.player(), XA_MSG_SET_PLAYER_ENVIRONMENT_INTEGER, XA_ENV_OUTPUT_BUFFER,
                      buffer);
        h.onEvent = [&](const Event& e) {
            if (e.code == XA_MSG_NOTIFY_PLAYER_STATE &&
                e.message.data.state == XA_PLAYER_STATE_EOF) {
                api().send_II(h.player(), XA_MSG_COMMAND_INPUT_SEEK, 0, 1);
                api().send_N(h.player(), XA_MSG_COMMAND_PLAY);
            }
        };
        open(h, kSong);
        api().send_N(h.player(), XA_MSG_COMMAND_PLAY);
        std::vector<pid_t> busy;
        for (unsigned i = 0; i < 2 * std::max(1u, std::thread::hardware_concurrency()); ++i)
            if (const pid_t child = fork(); child == 0) {
                volatile unsigned long spin = 0;
                for (;;)
                    spin = spin + 1;
            } else if (child > 0) {
                busy.push_back(child);
            }
        h.pump(300s);
        for (const pid_t child : busy)
            kill(child, SIGKILL);
        for (const pid_t child : busy)
            waitpid(child, nullptr, 0);
        h.onEvent = nullptr;
        rec.stop();
        const auto samples = rec.samples();
        const size_t first = firstSoundFrame(samples);
        size_t last = samples.size() / 2;
        while (last > first && samples[2 * last - 2] == 0 && samples[2 * last - 1] == 0)
            --last;
        size_t run = 0;
        for (size_t f = first; f < last; ++f) {
            run = samples[2 * f] == 0 && samples[2 * f + 1] == 0 ? run + 1 : 0;
            if (run == static_cast<size_t>(kRate / 100))
                ++dropOuts;
        }
    }
    state.counters["dropouts"] = dropOuts / double(state.iterations());
}
BENCHMARK(BM_DropOutsWhileBusy)
    ->Arg(100)
    ->Arg(400)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Time codes every 10 ms against the recording: reported minus heard.
void BM_PositionError(benchmark::State& state) {
    server();
    std::vector<double> ms;
    for (auto _ : state) {
        SinkRecorder rec(server());
        PlayerHarness h(api());
        api().send_I(h.player(), XA_MSG_SET_INPUT_TIMECODE_GRANULARITY, 1);
        open(h, kTone);
        api().send_N(h.player(), XA_MSG_COMMAND_PLAY);
        h.pump(3s);
        rec.stop();
        const auto samples = rec.samples();
        const double songStart =
            double(firstSoundFrame(samples)) - 1; // the tone starts with one zero frame
        for (const Event& e : h.events()) {
            if (e.code != XA_MSG_NOTIFY_INPUT_TIMECODE)
                continue;
            const auto& t = e.message.data.timecode;
            const double reported = (t.m * 60.0 + t.s) * 1000 + t.f * 10.0;
            const double heard = (rec.frameAt(e.received) - songStart) / kRate * 1000;
            if (heard > 100) // past the start, where both are 0
                ms.push_back(std::abs(reported - heard));
        }
    }
    state.counters["median_ms"] = median(ms);
    std::sort(ms.begin(), ms.end());
    state.counters["p90_ms"] = ms.empty() ? 0 : ms[ms.size() * 9 / 10];
}
BENCHMARK(BM_PositionError)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// 10 s of the 4-minute 128 kbit/s song in real time: this process (player
// and notification handling) against `mpg123 -o pulse` as a child.
void BM_RealTimeCpu_VsMpg123(benchmark::State& state) {
    server();
    constexpr auto kPlay = 10s;
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        {
            PlayerHarness h(api());
            open(h, kSong);
            rusage before{}, after{};
            getrusage(RUSAGE_SELF, &before);
            api().send_N(h.player(), XA_MSG_COMMAND_PLAY);
            h.pump(kPlay);
            getrusage(RUSAGE_SELF, &after);
            ours += cpuSeconds(after) - cpuSeconds(before);
        }
        const pid_t child = fork();
        if (child == 0) {
            execlp("mpg123", "mpg123", "-q", "-o", "pulse", kSong.c_str(),
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        std::this_thread::sleep_for(kPlay);
        kill(child, SIGTERM);
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        theirs += cpuSeconds(usage);
    }
    state.counters["cpu_ms_ours"] = ours * 1000 / double(state.iterations());
    state.counters["cpu_ms_mpg123"] = theirs * 1000 / double(state.iterations());
    state.counters["cpu_ratio"] = theirs > 0 ? ours / theirs : 0;
}
BENCHMARK(BM_RealTimeCpu_VsMpg123)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
