// Ripping speed: a 30-second track of a CUE/BIN image of a sox tone ripped
// to MP3 (error-corrected reads, encoding, tag), as a multiple of real time.
#include "cdplayer/disc.h"
#include "cdplayer/trackripper.h"
#include "discimage.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void RipTrackFromImage(benchmark::State& state) {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/vardeck-rip-XXXXXX";
    const fs::path folder = mkdtemp(pattern);
    constexpr double Seconds = 30.0;
    const auto image = vardeck::test::makeDiscImage(folder, {{Seconds, 440, "Bench"}});
    std::string error;
    auto disc = vardeck::cdplayer::Disc::open(image.cue.string(), error);
    if (!disc) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::atomic<bool> cancel{false};
    for (auto _ : state) {
        const auto outcome = vardeck::cdplayer::ripTrack(*disc, disc->info().tracks[0],
                                                         folder.string() + "/", {}, cancel);
        if (outcome.kind != vardeck::cdplayer::RipOutcome::Done)
            state.SkipWithError(outcome.message.c_str());
    }
    state.counters["times_real_time"] =
        benchmark::Counter(Seconds * double(state.iterations()), benchmark::Counter::kIsRate);
    fs::remove_all(folder);
}
BENCHMARK(RipTrackFromImage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
