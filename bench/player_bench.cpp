// Playback latency of the main window with the real decoder library: from a
// double click on a playlist line to the first decoded samples in the
// output (a WAV file), and from a seek while playing to the first position
// report of the new place (the silent output keeps real time).
#include "app/player.h"
#include "audio/xaudiomitspectrum.h"
#include "ui/mainwindow/mixerUnit.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

const QString BenchSong = QStringLiteral(VARDECK_FIXTURE_DIR "/bench/song_4min_cbr128.mp3");

struct Player {
    QTemporaryDir home;
    std::unique_ptr<TVardeckClass> window;
    Player() {
        qputenv("VARDECK_HOME", home.path().toUtf8());
        // Boxes go to a log: nothing may wait for a click.
        qputenv("VARDECK_TEST_LOG", home.filePath(QStringLiteral("messages.log")).toUtf8());
        window = std::make_unique<TVardeckClass>();
        window->player().decoder().component().setXaudioPath(
            QStringLiteral(VARDECK_PROGRAM_DIR "/libxaudio.so"));
        // Let the start-up sequence load the settings before choosing outputs.
        QCoreApplication::processEvents();
        // The window is never shown here, so its decoder would start only on
        // demand and then apply the settings' output over the benchmark's.
        window->startDecoder();
        for (int i = 0; i < 3; ++i)
            window->player().playlist().AddFile(BenchSong.toStdString());
        window->DrawPlaylist();
    }
    QAbstractItemView* view() const { return window->findChild<QAbstractItemView*>("plListBox"); }
};

template <typename Done> bool spinUntil(Done done, int timeoutMs = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

// Times one action; the counter "median_ms" is what latency figures quote.
class LatencySamples {
public:
    explicit LatencySamples(benchmark::State& state) : m_state(state) {}
    ~LatencySamples() {
        std::sort(m_ms.begin(), m_ms.end());
        if (!m_ms.empty())
            m_state.counters["median_ms"] = m_ms[m_ms.size() / 2];
    }
    template <typename Action> void time(Action&& action) {
        QElapsedTimer clock;
        clock.start();
        action();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        m_ms.push_back(seconds * 1000.0);
        m_state.SetIterationTime(seconds);
    }

private:
    benchmark::State& m_state;
    std::vector<double> m_ms;
};

void BM_DoubleClickToFirstSamples(benchmark::State& state) {
    Player player;
    auto* view = player.view();
    int run = 0;
    LatencySamples samples(state);
    for (auto _ : state) {
        player.window->player().decoder().component().Stop();
        const QString wav = player.home.filePath(QStringLiteral("out%1.wav").arg(run++));
        player.window->player().decoder().component().SetOutputName("wav:" + wav);
        spinUntil([] { return false; }, 20); // let the stop settle
        view->setCurrentIndex(view->model()->index(run % 3, 0));
        samples.time([&] {
            emit view->doubleClicked(view->currentIndex());
            if (!spinUntil([&] { return QFileInfo(wav).size() > 44; }))
                state.SkipWithError("no samples reached the output");
        });
    }
    player.window->player().decoder().component().Stop();
}
BENCHMARK(BM_DoubleClickToFirstSamples)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->UseManualTime();

void BM_SeekWhilePlaying_NewPositionReported(benchmark::State& state) {
    Player player;
    Txaudiomitspectrum& decoder = player.window->player().decoder().component();
    decoder.SetOutputName(QStringLiteral("null:"));
    quint32 lastOffset = 0;
    auto handler = decoder.OnNotifyInputPosition;
    decoder.OnNotifyInputPosition = [&](Txaudiomitspectrum* sender, quint32 offset, quint32 range) {
        lastOffset = offset;
        handler(sender, offset, range);
    };
    player.window->makeEntryCurrent(0);
    spinUntil([&] { return lastOffset > 0; });
    int target = 100;
    LatencySamples samples(state);
    for (auto _ : state) {
        target = target == 100 ? 300 : 100;
        samples.time([&] {
            decoder.InputSeek(target, 400);
            if (!spinUntil(
                    [&] { return int(lastOffset) >= target && int(lastOffset) < target + 5; }))
                state.SkipWithError("the new position was not reported");
        });
    }
    decoder.Stop();
}
BENCHMARK(BM_SeekWhilePlaying_NewPositionReported)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->UseManualTime();

} // namespace
