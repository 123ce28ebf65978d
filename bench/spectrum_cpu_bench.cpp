// CPU time of the whole player while it plays a song in real time with the
// spectrum box drawing ("Spectrographer") against the box switched off
// ("None"), measured in the same run: the main window shown (offscreen),
// the real decoder library at its silent real-time output. The styles take
// turns in slices so that drift hits both alike. Counters: cpu_ms_spectrum,
// cpu_ms_none (per slice, mean) and cpu_ratio.
// Run: build/bench/spectrum_cpu_bench
#include "app/player.h"
#include "audio/xaudiomitspectrum.h"
#include "benchutil.h"
#include "ui/mainwindow/mixerUnit.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

const QString BenchSong = QStringLiteral(VARDECK_FIXTURE_DIR "/bench/song_4min_cbr128.mp3");

double processCpuMs() {
    return vardeck::bench::processCpuSeconds() * 1000.0;
}

// The program's own event loop, idle between events as it is when it runs.
void runFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void BM_PlayingCpuSpectrumAgainstNone(benchmark::State& state) {
    QTemporaryDir home;
    qputenv("VARDECK_HOME", home.path().toUtf8());
    qputenv("VARDECK_TEST_LOG", home.filePath(QStringLiteral("messages.log")).toUtf8());
    TVardeckClass window;
    window.player().decoder().component().setXaudioPath(
        QStringLiteral(VARDECK_PROGRAM_DIR "/libxaudio.so"));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("window not exposed");
        return;
    }
    runFor(300); // the start-up sequence
    window.startDecoder();
    window.player().decoder().component().SetOutputName(QStringLiteral("null:"));
    window.player().playlist().AddFile(BenchSong.toStdString());
    window.DrawPlaylist();
    window.btnPlayClick();
    runFor(1000); // past the start of playing

    constexpr int SliceMs = 3000;
    constexpr int Rounds = 4;
    double spectrum = 0;
    double none = 0;
    for (auto _ : state) {
        for (int round = 0; round < Rounds; ++round) {
            for (TSpectrumStyle style : {TSpectrumStyle::Spectrographer, TSpectrumStyle::None}) {
                window.setSpectrumStyle(style);
                const double before = processCpuMs();
                runFor(SliceMs);
                (style == TSpectrumStyle::None ? none : spectrum) += processCpuMs() - before;
            }
        }
    }
    window.btnStopClick();
    state.counters["cpu_ms_spectrum"] = spectrum / Rounds;
    state.counters["cpu_ms_none"] = none / Rounds;
    state.counters["cpu_ratio"] = none > 0 ? spectrum / none : 0;
}
BENCHMARK(BM_PlayingCpuSpectrumAgainstNone)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
