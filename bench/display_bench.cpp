// The playlist view with 10,000 entries: rebuilding every line and the
// total line (DrawPlaylist), and scrolling (only visible lines are drawn).
#include <QAbstractSlider>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>

#include "app/player.h"
#include "app/shell.h"
#include "media/mpegscan.h"
#include "platform/programfolder.h"
#include "ui/mainwindow/mixerUnit.h"
#include "ui/mainwindow/playlistview.h"

namespace {

constexpr int Entries = 10000;

// A window whose playlist holds `Entries` tagged songs with varied texts,
// a few with bytes beyond ASCII as real tags have.
std::unique_ptr<TVardeckClass> windowWithList() {
    auto window = std::make_unique<TVardeckClass>();
    window->shell().startupTimer()->stop();
    for (int i = 0; i < Entries; ++i) {
        vardeck::media::TMPEGAudioRecord record;
        vardeck::media::resetRecord(record);
        record.TagId = "TAG";
        record.Artist = "Artist number " + std::to_string(i % 700) + (i % 10 == 0 ? " \xE9" : "");
        record.Title = "A song title " + std::to_string(i);
        record.Duration = uint16_t(120 + i % 300);
        record.FileLength = 4000000 + i;
        record.FileName =
            "/home/user/Music/Album " + std::to_string(i / 12) + "/" + std::to_string(i) + ".mp3";
        window->player().playlist().AddData(record);
    }
    return window;
}

void BM_DrawPlaylist10000(benchmark::State& state) {
    auto window = windowWithList();
    for (auto _ : state)
        window->DrawPlaylist();
}
BENCHMARK(BM_DrawPlaylist10000)->Unit(benchmark::kMillisecond);

// The same on the shown playlist page, with the view's layout and repaint
// that follow it in the event loop.
void BM_DrawPlaylist10000_Shown(benchmark::State& state) {
    auto window = windowWithList();
    window->btnPlaylistClick();
    window->setFaceSize(QSize(487, 300)); // no skin in the empty program folder
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        state.SkipWithError("window not exposed");
    for (auto _ : state) {
        window->DrawPlaylist();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_DrawPlaylist10000_Shown)->Unit(benchmark::kMillisecond);

// Moves the scroll bar by one line and repaints the view at once; reports
// how many lines each repaint drew.
void BM_ScrollAndRepaint(benchmark::State& state) {
    auto window = windowWithList();
    window->DrawPlaylist();
    window->btnPlaylistClick();
    window->setFaceSize(QSize(487, 300)); // no skin in the empty program folder
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        state.SkipWithError("window not exposed");
    auto* view = window->findChild<vardeck::core::PlaylistView*>("plListBox");
    auto* scroll = window->findChild<QAbstractSlider*>("playlistScroll");
    const long long before = view->lineDelegate()->paintedLines();
    int position = 0;
    for (auto _ : state) {
        position = (position + 1) % Entries;
        scroll->setValue(position);
        view->viewport()->repaint();
    }
    state.counters["lines_per_repaint"] =
        double(view->lineDelegate()->paintedLines() - before) / double(state.iterations());
}
BENCHMARK(BM_ScrollAndRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home; // nothing of the user's is read or written
    vardeck::platform::setProgramFolderOverride(home.path().toStdString());
    // Message boxes (a decoder that cannot start, say) go to a log, not the screen.
    qputenv("VARDECK_TEST_LOG", home.filePath("messages.log").toUtf8());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
