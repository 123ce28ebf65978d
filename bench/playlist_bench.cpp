// Playlist figures: loading an M3U of 10,000 small tagged songs, the memory
// an entry costs, sorting 10,000 entries by title, one template expansion.
#include "media/macros.h"
#include "media/mpegaudiolist.h"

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

constexpr int Songs = 10000;

// 10,000 small tagged songs (a few frames of a lame fixture and its ID3v1
// tag) and an M3U naming them, made once and removed at exit.
class SongFolder {
public:
    SongFolder() {
        std::string pattern = (fs::temp_directory_path() / "vardeck-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_path = pattern;
        std::ifstream in(fs::path(VARDECK_FIXTURE_DIR) / "mpeg1_44k_128k_stereo_tagged.mp3", std::ios::binary);
        const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (whole.size() < 4096)
            std::abort(); // the fixtures are missing: build the target vardeck_fixtures
        const std::string small = whole.substr(0, 2048) + whole.substr(whole.size() - 128);
        std::ofstream list(m_path / "songs.m3u", std::ios::binary);
        for (int i = 0; i < Songs; ++i) {
            const std::string name = "song" + std::to_string(i) + ".mp3";
            std::ofstream(m_path / name, std::ios::binary) << small;
            list << name << "\r\n";
        }
    }
    ~SongFolder() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    std::string list() const { return (m_path / "songs.m3u").string(); }

private:
    fs::path m_path;
};

const SongFolder& songFolder() {
    static const SongFolder folder;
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
        const std::size_t after = mallinfo2().uordblks;
        state.counters["bytes_per_entry"] = double(after - before) / playlist.Count();
    }
}
BENCHMARK(BM_MemoryPerEntry)->Unit(benchmark::kMillisecond)->Iterations(1);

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
