// The file browser on a folder of 10,000 small tagged songs: time until the
// first lines are in the list, until the whole list is there, and the
// largest gap between the ticks of a 10 ms timer meanwhile (how well the
// window keeps answering). And rebuilding the tags of 1,000 files from
// their names (mode 1, safe writes): the whole run and files per second.
// And making the window, which happens at program start.
#include "benchutil.h"
#include "media/mpegaudio.h"
#include "songfolder.h"
#include "ui/browser/browserUnit.h"
#include "ui/song/retagsUnit.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QRadioButton>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

using vardeck::bench::median;

void BM_BrowserListing_10000Songs(benchmark::State& state) {
    constexpr int Songs = 10000;
    static const BenchSongFolder songs(Songs);
    const QString folder = QString::fromStdString(songs.path().string());
    TbrowserForm browser;
    browser.setServices({});
    browser.show();
    QApplication::processEvents();
    const fs::path other = songs.path() / "empty";
    fs::create_directories(other);

    std::vector<double> first, whole;
    qint64 largestGapMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        browser.navigate(QString::fromStdString(other.string()));
        browser.waitForListing();
        QApplication::processEvents();
        QElapsedTimer clock;
        QElapsedTimer sinceTick;
        qint64 gap = 0;
        double firstMs = -1;
        QTimer ticker;
        ticker.setInterval(10);
        QObject::connect(&ticker, &QTimer::timeout,
                         [&] { gap = std::max(gap, sinceTick.restart()); });
        const auto rows =
            QObject::connect(browser.fileListBox->model(), &QAbstractItemModel::rowsInserted, [&] {
                if (firstMs < 0)
                    firstMs = double(clock.nsecsElapsed()) / 1e6;
            });
        state.ResumeTiming();

        clock.start();
        sinceTick.start();
        ticker.start();
        browser.navigate(folder);
        browser.waitForListing();
        const double wholeMs = double(clock.nsecsElapsed()) / 1e6;
        gap = std::max(gap, sinceTick.elapsed());

        state.PauseTiming();
        ticker.stop();
        QObject::disconnect(rows);
        first.push_back(firstMs);
        whole.push_back(wholeMs);
        largestGapMs = std::max(largestGapMs, gap);
        if (browser.fileListBox->model()->rowCount() != Songs)
            state.SkipWithError("not every song was listed");
        state.ResumeTiming();
    }
    state.counters["first_lines_ms"] = median(first);
    state.counters["whole_list_ms"] = median(whole);
    state.counters["largest_gap_ms"] = double(largestGapMs);
}
BENCHMARK(BM_BrowserListing_10000Songs)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RetagFromNames_1000Files(benchmark::State& state) {
    constexpr int Files = 1000;
    static const BenchSongFolder songs(Files);
    // "Artist N - Title N.mp3", all selected.
    QStringList names;
    for (int i = 0; i < Files; ++i) {
        const std::string name =
            "Artist " + std::to_string(i) + " - Title " + std::to_string(i) + ".mp3";
        fs::rename(songs.path() / ("song" + std::to_string(i) + ".mp3"), songs.path() / name);
        names.push_back(QString::fromStdString(name));
    }
    vardeck::media::TMPEGAudio song;
    TretagForm form;
    form.RadioButton2->setChecked(true);
    form.RadioButtonClick();
    std::vector<double> runs;
    for (auto _ : state) {
        TretagForm::Source source;
        source.names = names;
        source.selected = QList<bool>(Files, true);
        source.folder = QString::fromStdString(songs.path().string());
        source.song = &song;
        source.writeTag = [](vardeck::media::TMPEGAudio& song) { return song.WriteTag(); };
        form.setSource(std::move(source));
        QElapsedTimer clock;
        clock.start();
        form.okBtnClick();
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (!form.failures().isEmpty())
            state.SkipWithError("a tag was not written");
    }
    const double ms = median(runs);
    state.counters["run_ms"] = ms;
    state.counters["files_per_s"] = Files * 1000.0 / ms;
}
BENCHMARK(BM_RetagFromNames_1000Files)->Unit(benchmark::kMillisecond)->Iterations(5);

// The window is made at program start with the others: what that costs.
void BM_BrowserFormCreate(benchmark::State& state) {
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        TbrowserForm browser;
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    state.counters["median_ms"] = median(runs);
}
BENCHMARK(BM_BrowserFormCreate)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
