// Settings timings: the store's load at start-up and save at close, on a
// vardeck.ini holding every key, and one live edit through the settings
// model (what each step of an equalizer or pitch slider costs).
#include "app/settingsmodel.h"
#include "config/settingsstore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

std::string scratchIni() {
    const auto folder =
        std::filesystem::temp_directory_path() / ("vardeck-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return (folder / "vardeck.ini").string();
}

void SettingsLoad_EveryKey(benchmark::State& state) {
    const std::string path = scratchIni();
    TSettingsStore store(path);
    store.save(TVardeckSettings{});
    TSettingsHooks hooks;
    for (auto _ : state) {
        TVardeckSettings live;
        store.load(live, hooks);
        benchmark::DoNotOptimize(live);
    }
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(SettingsLoad_EveryKey)->Unit(benchmark::kMillisecond);

void SettingsSave_EveryKey(benchmark::State& state) {
    const std::string path = scratchIni();
    TSettingsStore store(path);
    const TVardeckSettings live;
    for (auto _ : state)
        store.save(live);
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(SettingsSave_EveryKey)->Unit(benchmark::kMillisecond)->Iterations(5);

// One equalizer slider moved by a step, with the Equalizer apply step
// registered as the program does (here it does nothing), so the cost is the
// model's: finding the changed key, announcing it, running its step.
void SettingsEdit_OneEqualizerSlider(benchmark::State& state) {
    vardeck::app::SettingsModel model(scratchIni());
    int runs = 0;
    model.onApply(TSettingsStep::Equalizer, [&runs](const TVardeckSettings&) { ++runs; });
    int position = 80;
    for (auto _ : state) {
        position = position == 80 ? 81 : 80;
        model.edit([position](TVardeckSettings& s) { s.EqualyzerTrack[0] = position; });
    }
    benchmark::DoNotOptimize(runs);
    std::filesystem::remove_all(std::filesystem::path(model.path()).parent_path());
}
BENCHMARK(SettingsEdit_OneEqualizerSlider)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
