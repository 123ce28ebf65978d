// Adding a folder of 10,000 songs through "Add Directory": the whole add
// (listing, analysing every file, the one redraw) and how well the window
// keeps answering meanwhile, measured as the largest gap between the ticks
// of a 10 ms timer running during the add.
#include "app/messagepump.h"
#include "app/player.h"
#include "platform/programfolder.h"
#include "songfolder.h"
#include "ui/dialogs/dialogs.h"
#include "ui/dialogs/dirUnit.h"
#include "ui/mainwindow/mixerUnit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

constexpr int Songs = 10000;

void BM_AddDirectory_10000Songs(benchmark::State& state) {
    static const BenchSongFolder songs(Songs);
    const QString folder = QString::fromStdString(songs.path().string());
    TVardeckClass window;
    window.show();
    QApplication::processEvents();
    vardeck::core::setDialogAnswerer([&](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("dirEdit")->setText(folder);
        dialog.findChild<QPushButton*>("OKBtn")->click();
        return dialog.result();
    });

    qint64 largestGapMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window.player().playlist().Clear();
        window.DrawPlaylist();
        QApplication::processEvents();
        QElapsedTimer sinceTick;
        qint64 gap = 0;
        QTimer ticker;
        ticker.setInterval(10);
        QObject::connect(&ticker, &QTimer::timeout,
                         [&] { gap = std::max(gap, sinceTick.restart()); });
        state.ResumeTiming();

        sinceTick.start();
        ticker.start();
        window.AddDirectoryClick();
        gap = std::max(gap, sinceTick.elapsed()); // up to the end of the add

        state.PauseTiming();
        ticker.stop();
        largestGapMs = std::max(largestGapMs, gap);
        if (window.player().playlist().Count() != Songs)
            state.SkipWithError("not every song was added");
        state.ResumeTiming();
    }
    vardeck::core::setDialogAnswerer({});
    // The part of the add that is the one redraw of 10,000 lines.
    QElapsedTimer redraw;
    redraw.start();
    window.DrawPlaylist();
    state.counters["redraw_ms"] = double(redraw.elapsed());
    QElapsedTimer listing;
    listing.start();
    benchmark::DoNotOptimize(TdirForm::addFilelist(folder));
    state.counters["listing_ms"] = double(listing.elapsed());
    state.counters["largest_gap_ms"] = double(largestGapMs);
    state.counters["entries"] = Songs;
}
BENCHMARK(BM_AddDirectory_10000Songs)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A box (a missing sound device, say) is logged rather than waiting for
    // a click.
    const fs::path log = fs::temp_directory_path() / "vardeck-bench-messages.log";
    qputenv("VARDECK_TEST_LOG", log.string().c_str());
    QApplication app(argc, argv);
    vardeck::platform::setProgramFolderOverride(VARDECK_PROGRAM_DIR);
    vardeck::core::installMessagePump();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
