// The options window: its first showing (the eight pages are built then)
// and later showings, and the overload watch's one reading of /proc per
// second (its share of a core is the time per reading over one second).
#include <QApplication>
#include <benchmark/benchmark.h>

#include "config/optUnit.h"
#include "core/mixerUnit.h"
#include "core/windows.h"
#include "platform/programfolder.h"
#include "platform/systemload.h"

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

void BM_OptionsWindow_FirstShow(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TVardeckClass> main(vardeck::core::createWindows());
        QApplication::processEvents();
        state.ResumeTiming();
        opForm->show();
        QApplication::processEvents();
        state.PauseTiming();
        main.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OptionsWindow_FirstShow)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_OptionsWindow_LaterShow(benchmark::State& state) {
    std::unique_ptr<TVardeckClass> main(vardeck::core::createWindows());
    opForm->show();
    QApplication::processEvents();
    for (auto _ : state) {
        opForm->hide();
        opForm->show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_OptionsWindow_LaterShow)->Unit(benchmark::kMillisecond);

void BM_OverloadWatch_OneReading(benchmark::State& state) {
    vardeck::platform::SystemLoadReader reader;
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.read());
    // One reading a second: the seconds one reading takes are the share of
    // a core; times 100 in percent.
    state.counters["core_percent_at_1Hz"] = benchmark::Counter(
        double(state.iterations()) / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OverloadWatch_OneReading)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A scratch program folder: the windows' settings file goes there.
    const auto folder = std::filesystem::temp_directory_path() / ("vardeck-options-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    vardeck::platform::setProgramFolderOverride(folder.string());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return 0;
}
