// Cost of painting the classic windows: one visualiser frame of the main
// window (what the face redraws while playing), the equalizer window and a
// playlist window of a hundred entries, on a classic skin of Debian's
// audacious-plugins-data.
#include "skins/classic/classicpaint.h"

#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>

using namespace vardeck::skins::classic;

namespace {

// Times paintMainWindow, paintEqualizerWindow and paintPlaylistWindow, each with a state filled
// before its loop, all on the one skin built here at the first call and kept until exit. Pictures
// are keyed by lower-case base name, so Main.png becomes "main", and are converted to the
// premultiplied format that QPainter draws fastest. Only the main window's state changes from one
// iteration to the next.
const ClassicSkin& benchSkin() {
    static const ClassicSkin skin = [] {
        ClassicSkin s;
        const QDir dir(QStringLiteral("/usr/share/audacious/Skins/Classic"));
        for (const QFileInfo& file : dir.entryInfoList({QStringLiteral("*.png")}, QDir::Files))
            s.pictures.insert(
                file.completeBaseName().toLower(),
                QImage(file.filePath()).convertToFormat(QImage::Format_ARGB32_Premultiplied));
        // Hues run from 0 to 345 in steps of 15, inside the range below 360 that fromHsv accepts.
        for (int i = 0; i < 24; ++i)
            s.visColors[size_t(i)] = QColor::fromHsv(i * 15, 200, 200);
        return s;
    }();
    return skin;
}

void MainWindowSpectrumFrame(benchmark::State& bench) {
    MainWindowState state;
    state.playState = PlayState::Playing;
    state.title = QStringLiteral("1. Some Artist - A Song Title Long Enough To Scroll (3:45)");
    state.kbps = 128;
    state.khz = 44;
    state.channels = 2;
    state.visualiser = VisualiserMode::Spectrum;
    // The argument chooses the size: 0 paints the normal window, 1 the doubled one.
    state.doubleSize = bench.range(0) != 0;
    int frame = 0;
    for (auto _ : bench) {
        ++frame;
        state.titleScrollOffset = frame;
        // Counts as 25 frames to the second, so frame 50 shows 2 seconds.
        state.timeSeconds = frame / 25;
        // Bar heights stay within 0 to 16 and change with every frame: frame 1 gives 1, 8, 15, 5
        // for the first four.
        for (int i = 0; i < 75; ++i)
            state.visualiserData[size_t(i)] = (i * 7 + frame) % 17;
        benchmark::DoNotOptimize(paintMainWindow(benchSkin(), state));
    }
}
BENCHMARK(MainWindowSpectrumFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void EqualizerWindow(benchmark::State& bench) {
    EqualizerWindowState state;
    state.bands = {0, 5, 12, 20, 25, 31, 38, 44, 50, 25};
    for (auto _ : bench)
        benchmark::DoNotOptimize(paintEqualizerWindow(benchSkin(), state));
}
BENCHMARK(EqualizerWindow)->Unit(benchmark::kMicrosecond);

void PlaylistWindow(benchmark::State& bench) {
    PlaylistWindowState state;
    state.widthSteps = 4;
    state.heightSteps = 8;
    // Both %1 take the same number, so the first entry reads "Artist 1 - Title 1".
    for (int i = 0; i < 100; ++i)
        state.entries.push_back(
            {i + 1, QStringLiteral("Artist %1 - Title %1").arg(i + 1), QStringLiteral("3:45")});
    state.current = 3;
    state.selected = {5, 6};
    for (auto _ : bench)
        benchmark::DoNotOptimize(paintPlaylistWindow(benchSkin(), state));
}
BENCHMARK(PlaylistWindow)->Unit(benchmark::kMicrosecond);

} // namespace
