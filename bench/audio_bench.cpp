// Spectrum box and meters per frame; an equalizer slider move to the next
// decoded block; the process's CPU while playing with the spectrum against
// playing with "None". The last two use the real decoder library and the
// silent real-time output.
#include "audio/audiosettings.h"
#include "audio/levelmeters.h"
#include "audio/spectrumdrawing.h"
#include "audio/xaudiomitspectrum.h"
#include "benchutil.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <dlfcn.h>
#include <random>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const std::string Library = VARDECK_PROGRAM_DIR "/libxaudio.so";
const std::string EqSong = VARDECK_FIXTURE_DIR "/decoder/eq_mono_300_10k.mp3";
const std::string BenchSong = VARDECK_FIXTURE_DIR "/bench/song_4min_cbr128.mp3";

// Spectra that move like music: random bands, new every frame.
std::vector<std::array<std::uint8_t, SpectrumBands>> movingSpectra() {
    std::minstd_rand random(7);
    std::vector<std::array<std::uint8_t, SpectrumBands>> spectra(64);
    for (auto& s : spectra)
        for (auto& band : s)
            band = static_cast<std::uint8_t>(random() % 256);
    return spectra;
}

void SpectrumFrame_DrawAndMeters(benchmark::State& state) {
    const auto style = static_cast<TSpectrumStyle>(state.range(0));
    TSpectrumColors colors;
    if (state.range(1)) // one bar colour: thick lines
        colors.middle = colors.upper = colors.lower;
    QImage background(300, 80, QImage::Format_RGB32);
    background.fill(QColor(20, 30, 40));
    const auto spectra = movingSpectra();
    const TRandomSource random = defaultRandomSource();
    TSpectrumPeaks peaks{};
    std::size_t i = 0;
    for (auto _ : state) {
        const TSpectrumFrame frame =
            drawSpectrum(background, QSize(SpectrumBoxWidth, SpectrumBoxHeight),
                         spectra[i++ % spectra.size()], peaks, style, colors);
        const TMeterReading meters = meterReading(frame.level, false, random);
        benchmark::DoNotOptimize(frame.image.constBits());
        benchmark::DoNotOptimize(meters.meters.data());
    }
}
BENCHMARK(SpectrumFrame_DrawAndMeters)
    ->ArgNames({"style", "oneColour"})
    ->Args({int(TSpectrumStyle::Spectrographer), 0})
    ->Args({int(TSpectrumStyle::Solid), 0})
    ->Args({int(TSpectrumStyle::PeaksOnly), 0})
    ->Args({int(TSpectrumStyle::Spectrographer), 1})
    ->Unit(benchmark::kMicrosecond);

// ---- equalizer move to the next decoded block ---------------------------

struct Library_ {
    void* handle = dlopen(Library.c_str(), RTLD_NOW | RTLD_LOCAL);
    template <typename F> F get(const char* name) const {
        return reinterpret_cast<F>(dlsym(handle, name));
    }
    ~Library_() {
        if (handle)
            dlclose(handle);
    }
};

std::atomic<long long> g_blockAt{0}; // steady-clock nanoseconds of the last block
std::atomic<int> g_blockPeak{0};

int tapProbe(const char*) {
    return 0;
}
// The synthesis filter bank keeps the last 512 samples' worth of subband
// input: the first 512 output samples of the block decoded after a change
// still ring with the old setting, so the block is judged after them.
constexpr int FilterBankMemory = 512;

int tapSamples(void*, const XA_FeedbackSamples* block) {
    int peak = 0;
    for (int i = FilterBankMemory * block->nb_channels; i < block->nb_samples * block->nb_channels;
         ++i)
        peak = std::max(peak, std::abs(int(block->samples[i])));
    g_blockPeak = peak;
    g_blockAt = Clock::now().time_since_epoch().count();
    return 0;
}
int tapRegister(XA_FeedbackModule* module) {
    module->api_version = XA_VERSION_PACK(3, 8, 0);
    module->probe = tapProbe;
    module->sample_handler = tapSamples;
    return 0;
}
void ignorePost(void*, uint32_t, uintptr_t, intptr_t) {}

void EqualizerMove_ToNextDecodedBlock(benchmark::State& state) {
    Library_ lib;
    if (!lib.handle) {
        state.SkipWithError("libxaudio.so is not built");
        return;
    }
    auto playerNew = lib.get<decltype(&player_new)>("player_new");
    auto playerDelete = lib.get<decltype(&player_delete)>("player_delete");
    auto sendN = lib.get<decltype(&control_message_send_N)>("control_message_send_N");
    auto sendS = lib.get<decltype(&control_message_send_S)>("control_message_send_S");
    auto sendI = lib.get<decltype(&control_message_send_I)>("control_message_send_I");
    auto sendP = lib.get<decltype(&control_message_send_P)>("control_message_send_P");
    XA_NotificationTarget target{ignorePost, nullptr};
    XA_NotificationTarget* targetPointer = &target;
    XA_Player* player = nullptr;
    playerNew(&player, &targetPointer);
    char text[64];
    std::snprintf(text, sizeof text, "function@%" PRIXPTR,
                  reinterpret_cast<uintptr_t>(&tapRegister));
    sendS(player, XA_MSG_COMMAND_FEEDBACK_MODULE_REGISTER, text);
    sendS(player, XA_MSG_SET_FEEDBACK_MODULE, "Visualisation");
    sendI(player, XA_MSG_SET_FEEDBACK_RATE, 1000); // every decoded chunk
    sendN(player, XA_MSG_COMMAND_FEEDBACK_START);
    sendS(player, XA_MSG_SET_OUTPUT_NAME, "null:");
    sendS(player, XA_MSG_COMMAND_INPUT_OPEN, EqSong.c_str());
    sendN(player, XA_MSG_COMMAND_PLAY);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    // The 300 Hz and 10 kHz tones at 0.05 each: a block peaks near 3100
    // flat and near 17000 with +80 on the low band. A block counts as
    // changed once its peak has crossed half-way (10000).
    std::array<int, 10> positions;
    std::vector<double> latencies, boosts, cuts;
    bool boost = false;
    for (auto _ : state) {
        boost = !boost;
        positions.fill(80);
        positions[0] = boost ? 0 : 80;
        const auto start = Clock::now();
        const XA_EqualizerInfo record = equalizerRecord(positions, true);
        sendP(player, XA_MSG_SET_CODEC_EQUALIZER, &record);
        const long long since = start.time_since_epoch().count();
        while (!(g_blockAt.load() > since &&
                 (boost ? g_blockPeak.load() > 10000 : g_blockPeak.load() < 10000))) {
            if (Clock::now() - start > std::chrono::seconds(2)) {
                state.SkipWithError("no block with the new equalizer");
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.SetIterationTime(ms / 1000.0);
        latencies.push_back(ms);
        (boost ? boosts : cuts).push_back(ms);
    }
    playerDelete(player);
    using vardeck::bench::median;
    if (!latencies.empty()) {
        state.counters["median_ms"] = median(latencies);
        state.counters["max_ms"] = *std::max_element(latencies.begin(), latencies.end());
        state.counters["boost_median_ms"] = median(boosts);
        state.counters["cut_median_ms"] = median(cuts);
    }
}
BENCHMARK(EqualizerMove_ToNextDecodedBlock)
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);

// ---- CPU while playing: spectrum and meters against "None" ---------------
// The decoder component alone, without a window: its "None" base is only the
// decoding, so the ratio here is larger than the whole program's. The whole
// program (window shown, box painted) is measured by spectrum_cpu_bench.

// Plays the bench song for `seconds` to the silent real-time output. The 59 ms
// refresh timer runs in both cases, as in the program (it also updates the
// song counter); with `spectrum` the tap is loaded, a 40 ms spectrum timer
// draws the box and the meters move, while "None" leaves them quiet. CPU
// seconds used by the whole process.
double playFor(bool spectrum, int seconds) {
    Txaudiomitspectrum player;
    player.setXaudioPath(QString::fromStdString(Library));
    TSpectrumPeaks peaks{};
    int level = 0;
    QImage background(300, 80, QImage::Format_RGB32);
    background.fill(QColor(20, 30, 40));
    const TRandomSource random = defaultRandomSource();
    player.OnNotifyspectrum = [&](const quint8* left, const quint8*, int) {
        std::array<std::uint8_t, SpectrumBands> bands;
        std::copy(left, left + SpectrumBands, bands.begin());
        level = drawSpectrum(background, QSize(SpectrumBoxWidth, SpectrumBoxHeight), bands, peaks,
                             TSpectrumStyle::Spectrographer, TSpectrumColors())
                    .level;
    };
    player.OnNotifyInputState = [spectrum](Txaudiomitspectrum* sender, int state) {
        if (state != 0)
            return;
        if (spectrum)
            sender->loadfft(1);
        sender->Play();
    };
    QTimer speck, meters;
    speck.setInterval(40);
    meters.setInterval(59);
    QObject::connect(&speck, &QTimer::timeout, [&] { player.getspectrum(); });
    QObject::connect(&meters, &QTimer::timeout,
                     [&] { benchmark::DoNotOptimize(meterReading(level, !spectrum, random)); });
    meters.start();
    if (spectrum)
        speck.start();
    player.SetOutputName(QStringLiteral("null:"));
    const double before = vardeck::bench::processCpuSeconds();
    player.InputOpen(QString::fromStdString(BenchSong));
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    player.Stop();
    return vardeck::bench::processCpuSeconds() - before;
}

void Playing_CpuSpectrumAgainstNone(benchmark::State& state) {
    double none = 0, spectrum = 0;
    for (auto _ : state) {
        none += playFor(false, 5);
        spectrum += playFor(true, 5);
    }
    state.counters["none_cpu_ms"] = none * 1000 / double(state.iterations());
    state.counters["spectrum_cpu_ms"] = spectrum * 1000 / double(state.iterations());
    state.counters["ratio"] = none > 0 ? spectrum / none : 0;
}
BENCHMARK(Playing_CpuSpectrumAgainstNone)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
