// Settings store timings: the load at start-up and the save at close, on a
// vardeck.ini holding every key.
#include "config/settingsstore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

std::string scratchIni() {
    const auto folder = std::filesystem::temp_directory_path() / ("vardeck-bench-" + std::to_string(getpid()));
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

} // namespace

BENCHMARK_MAIN();
