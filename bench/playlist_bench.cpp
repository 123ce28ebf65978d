// Playlist figures: loading an M3U of 10,000 small tagged songs, the memory
// an entry costs, sorting 10,000 entries by title, one template expansion.
#include "media/macros.h"
#include "media/mpegaudiolist.h"
#include "songfolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <random>

namespace fs = std::filesystem;
using namespace vardeck::media;

namespace {

// Two benchmarks parse the M3U of one shared folder, the sort works on records generated in
// memory, and the template expansion uses a single song without any playlist. This count sizes
// both the folder and the generated list, and it is also what a timed load must reach, so changing
// it here keeps them in step.
constexpr int Songs = 10000;

// The folder is written on the first call and removed at program exit. Callers fetch the list path
// before their loop, so writing the songs is not timed.
const BenchSongFolder& songFolder() {
    static const BenchSongFolder folder(Songs);
    return folder;
}

void BM_LoadM3U_10000TaggedSongs(benchmark::State& state) {
    const std::string list = songFolder().list();
    for (auto _ : state) {
        TMPEGAudioList playlist;
        playlist.LoadM3U(list);
        if (playlist.Count() != Songs)
            state.SkipWithError("not every song loaded");
        benchmark::DoNotOptimize(playlist.Count());
    }
}
BENCHMARK(BM_LoadM3U_10000TaggedSongs)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MemoryPerEntry(benchmark::State& state) {
    const std::string list = songFolder().list();
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        TMPEGAudioList playlist;
        playlist.LoadM3U(list);
        // Read while the playlist is still alive, so the growth is what the load kept, without
        // buffers it has already freed.
        const std::size_t after = mallinfo2().uordblks;
        state.counters["bytes_per_entry"] = double(after - before) / playlist.Count();
    }
}
BENCHMARK(BM_MemoryPerEntry)->Unit(benchmark::kMillisecond)->Iterations(1);

// The generator comes in by reference and carries on from call to call: each round sorts different
// titles, yet the fixed seed repeats the same rounds in every run.
TMPEGAudioList titledList(std::mt19937& random) {
    TMPEGAudioList playlist;
    TMPEGAudioRecord record{};
    record.TagId = "TAG";
    for (int i = 0; i < Songs; ++i) {
        std::string title;
        for (int c = 0; c < 12; ++c)
            title += char('A' + random() % 26);
        record.Title = title;
        record.FileName = "/music/" + title + ".mp3";
        playlist.AddData(record);
    }
    return playlist;
}

void BM_SortByTitle_10000(benchmark::State& state) {
    std::mt19937 random(42);
    for (auto _ : state) {
        // Sorting leaves the list in order, so every round needs a fresh unsorted one, built while
        // the clock is stopped.
        state.PauseTiming();
        TMPEGAudioList playlist = titledList(random);
        playlist.SortMode = 1;
        playlist.SortTemplate = "%title%";
        state.ResumeTiming();
        playlist.Sort();
    }
}
BENCHMARK(BM_SortByTitle_10000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ExpandTitleKey(benchmark::State& state) {
    TMPEGAudio song;
    song.AutoAnalyze = false;
    song.ResetData();
    song.Data.TagId = "TAG";
    song.Data.Title = "Some Title";
    const auto& macros = MacroDefinitions();
    for (auto _ : state)
        benchmark::DoNotOptimize(macros.Expand("%title%", &song));
}
BENCHMARK(BM_ExpandTitleKey);

} // namespace

BENCHMARK_MAIN();
