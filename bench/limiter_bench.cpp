// The equalizer's cost and its peak limiter's, in one run, on the 4-minute
// bench song: CPU time per second of sound, as a percentage of one core
// while playing (counter `core_percent`).
//   Decode/EqualizerOff      libmpg123 decoding to 16 bits, no equalizer
//   Decode/EqualizerFlat     the same with the equalizer on (its own cost)
//   Decode/EqualizerBoosted  +6 dB on the bass: equalizer and limiter
//   Limiter/0, Limiter/12    the limiter alone over the decoded song, raised
//                            by 0 dB (no peak passes) and 12 dB (limiting)
// Run: build/bench/limiter_bench
#include "benchutil.h"
#include "mpeg_decoder.h"
#include "peak_limiter.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::string kSong = std::string(VARDECK_FIXTURE_DIR) + "/bench/song_4min_cbr128.mp3";

enum class Equalizer { Off, Flat, Boosted };

// Decodes the whole song; returns seconds of sound.
double decodeSong(Equalizer mode, std::vector<float>* keep = nullptr) {
    xaudio::MpegDecoder decoder;
    XA_EqualizerInfo eq{};
    if (mode == Equalizer::Boosted)
        for (int band = 0; band < 4; ++band)
            eq.left[band] = eq.right[band] = 24;
    decoder.setEqualizer(mode == Equalizer::Off ? nullptr : &eq);
    std::string error;
    if (!decoder.openFile(kSong, error)) {
        std::fprintf(stderr, "%s: %s\n", kSong.c_str(), error.c_str());
        std::exit(1);
    }
    if (mode == Equalizer::Boosted && !decoder.limiting()) {
        std::fprintf(stderr, "the boost did not bring in the limiter\n");
        std::exit(1);
    }
    const int16_t* samples = nullptr;
    size_t frames = 0, total = 0;
    while (decoder.decode(samples, frames) == xaudio::MpegDecoder::Result::Frame) {
        total += frames;
        if (keep)
            for (size_t i = 0; i < frames * 2; ++i)
                keep->push_back(samples[i] / 32768.0f);
        benchmark::DoNotOptimize(samples);
    }
    return double(total) / double(decoder.format().rate);
}

// CPU seconds of `body` per second of sound, as a share of one core.
template <typename Body> void measure(benchmark::State& state, Body body) {
    double cpu = 0, sound = 0;
    for (auto _ : state) {
        const double before = vardeck::bench::processCpuSeconds();
        sound += body();
        cpu += vardeck::bench::processCpuSeconds() - before;
    }
    state.counters["core_percent"] = sound > 0 ? 100.0 * cpu / sound : 0;
}

void Decode(benchmark::State& state) {
    const auto mode = static_cast<Equalizer>(state.range(0));
    state.SetLabel(mode == Equalizer::Off    ? "equalizer off"
                   : mode == Equalizer::Flat ? "equalizer flat"
                                             : "+6 dB bass, limiter in");
    measure(state, [mode] { return decodeSong(mode); });
}
BENCHMARK(Decode)
    ->Arg(int(Equalizer::Off))
    ->Arg(int(Equalizer::Flat))
    ->Arg(int(Equalizer::Boosted))
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// The limiter alone on the decoded song raised by `range(0)` dB: at 0 no
// peak passes full scale, at +12 it limits all the way.
void Limiter(benchmark::State& state) {
    static std::vector<float> song;
    if (song.empty())
        decodeSong(Equalizer::Off, &song);
    const float gain = std::pow(10.0f, float(state.range(0)) / 20.0f);
    std::vector<float> raised(song.size());
    for (size_t i = 0; i < song.size(); ++i)
        raised[i] = song[i] * gain;
    state.SetLabel(state.range(0) ? "limiting" : "no peak passes");
    xaudio::PeakLimiter limiter;
    std::vector<float> out;
    measure(state, [&] {
        limiter.configure(44100, 2);
        constexpr size_t kBlock = 1152; // one MPEG frame
        const size_t frames = raised.size() / 2;
        for (size_t f = 0; f < frames; f += kBlock) {
            limiter.process(raised.data() + f * 2, std::min(kBlock, frames - f), out);
            benchmark::DoNotOptimize(out.data());
        }
        limiter.flush(out);
        return double(frames) / 44100.0;
    });
}
BENCHMARK(Limiter)->Arg(0)->Arg(12)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
BENCHMARK_MAIN();
