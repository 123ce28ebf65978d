// The options window: its first showing (the eight pages are built then)
// and later showings, and the overload watch's one reading of /proc per
// second (its share of a core is the time per reading over one second).
#include <QApplication>
#include <benchmark/benchmark.h>

#include "platform/programfolder.h"
#include "platform/systemload.h"
#include "ui/mainwindow/mixerUnit.h"
#include "ui/options/optUnit.h"
#include "ui/windows.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

// Each iteration makes the program's windows afresh and times the options
// window's first showing only. The windows are left to the end of the
// process: this measures a showing, not the program's teardown.
void BM_OptionsWindow_FirstShow(benchmark::State& state) {
    for (auto _ : state) {
        vardeck::core::createWindows();
        QApplication::processEvents();
        const auto begin = std::chrono::steady_clock::now();
        opForm->show();
        QApplication::processEvents();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        opForm->hide();
    }
}
BENCHMARK(BM_OptionsWindow_FirstShow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_OptionsWindow_LaterShow(benchmark::State& state) {
    vardeck::core::createWindows();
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
    state.counters["core_percent_at_1Hz"] =
        benchmark::Counter(double(state.iterations()) / 100.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OverloadWatch_OneReading)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A scratch program folder: the windows' settings file goes there.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("vardeck-options-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    vardeck::platform::setProgramFolderOverride(folder.string());
    // Message boxes (a skin that is not in the scratch folder) go to a log
    // instead of waiting for a click.
    qputenv("VARDECK_TEST_LOG", (folder / "messages.log").string().c_str());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    // The windows made by the benchmarks end with the process.
    std::_Exit(0);
}
