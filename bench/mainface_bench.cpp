// The main window's face with the default skin: building the controls,
// applying the skin, and the whole way to a shown, painted window.
#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

#include "ui/mainwindow/mixerUnit.h"

namespace {

void BM_BuildControls(benchmark::State& state) {
    for (auto _ : state) {
        TVardeckClass window;
        benchmark::DoNotOptimize(&window);
    }
}
BENCHMARK(BM_BuildControls)->Unit(benchmark::kMillisecond);

void BM_ApplyDefaultSkin(benchmark::State& state) {
    TVardeckClass window;
    for (auto _ : state) {
        window.setSkinName("default");
        window.skinBtnClick();
    }
}
BENCHMARK(BM_ApplyDefaultSkin)->Unit(benchmark::kMillisecond);

// Construct, skin, show and paint once: the face's share of the start.
void BM_ShowSkinnedFace(benchmark::State& state) {
    for (auto _ : state) {
        TVardeckClass window;
        window.skinBtnClick();
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            state.SkipWithError("window not exposed");
        window.repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ShowSkinnedFace)->Unit(benchmark::kMillisecond);

} // namespace
