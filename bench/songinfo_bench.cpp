// Song-information figures: statistics of a 10,000-entry playlist, and
// copying a playlist's files into a folder against cp of the same files.
#include "media/mpegaudiolist.h"
#include "media/mpegscan.h"
#include "media/playlistcopy.h"
#include "media/playliststats.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace vardeck::media;

namespace {

void BM_PlaylistStats_10000Entries(benchmark::State& state) {
    TMPEGAudioList playlist;
    // Seven rates taken by i % 7 cover the 10,000 entries almost evenly: -1, at index 0, falls on
    // entries 0, 7, ... 9996, which is 1429 of them. The sample rate turns on i % 3 and the tag on
    // i % 2, so the three properties mix in all combinations.
    const int rates[] = {-1, 64, 128, 160, 192, 256, 320};
    for (int i = 0; i < 10000; ++i) {
        TMPEGAudioRecord record{};
        resetRecord(record);
        record.BitRate = rates[i % 7];
        record.SampleRate = i % 3 == 0 ? 48000 : 44100;
        if (i % 2 == 0)
            record.TagId = "TAG";
        playlist.AddData(record);
    }
    // The playlist is built once, before the loop, so the time covers only gathering the
    // statistics and turning them into texts.
    for (auto _ : state) {
        const PlaylistStatsTexts texts = playlistStatsTexts(playlistStats(playlist));
        benchmark::DoNotOptimize(texts.tagged.data());
    }
}
BENCHMARK(BM_PlaylistStats_10000Entries)->Unit(benchmark::kMillisecond);

// 24 files of 4 MiB in a temporary folder (where the system keeps them),
// copied into fresh folders beside them.
constexpr int CopyFiles = 24;
constexpr std::size_t CopyFileSize = 4u << 20;

// Owns the temporary folder: the constructor fills "songs" with the files to copy, freshTarget()
// supplies an empty "target" beside it, and the destructor removes both.
struct CopySource {
    fs::path root;
    std::vector<std::string> files;
    CopySource() {
        std::string pattern = (fs::temp_directory_path() / "vardeck-copybench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        root = pattern;
        fs::create_directory(root / "songs");
        // The fixed seed gives the same bytes on every run, while the generator runs on from file
        // to file, so the files differ from each other.
        std::mt19937 random(7);
        std::string bytes(CopyFileSize, '\0');
        for (int i = 0; i < CopyFiles; ++i) {
            for (char& c : bytes)
                c = char(random());
            files.push_back((root / "songs" / ("song" + std::to_string(i) + ".mp3")).string());
            std::ofstream(files.back(), std::ios::binary) << bytes;
        }
    }
    ~CopySource() {
        // With an error code remove_all reports failure instead of throwing, which would end the
        // program from a destructor.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    // The path is the same on each call and the earlier copy is deleted, so at most one 96 MiB
    // copy exists at a time.
    fs::path freshTarget() {
        const fs::path target = root / "target";
        fs::remove_all(target);
        fs::create_directory(target);
        return target;
    }
};

// Made on the first call and shared by the copy benchmarks, so the files are written once, ahead
// of the timed loops.
CopySource& copySource() {
    static CopySource source;
    return source;
}

void BM_CopySongFiles(benchmark::State& state) {
    CopySource& source = copySource();
    for (auto _ : state) {
        // Deleting the previous copy is kept out of the time.
        state.PauseTiming();
        const fs::path target = source.freshTarget();
        state.ResumeTiming();
        const CopyReport report = copySongFiles(source.files, target.string(), {});
        if (report.copied != std::size_t(CopyFiles))
            state.SkipWithError("not every file copied");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * CopyFiles * int64_t(CopyFileSize));
}
BENCHMARK(BM_CopySongFiles)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The same files by cp; "and sync" also waits for them to reach the disk,
// as every copy of ours does.
void BM_CopyByCp(benchmark::State& state) {
    CopySource& source = copySource();
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path target = source.freshTarget();
        const std::string command =
            "cp " + (source.root / "songs").string() + "/* " + target.string() +
            (state.range(0) ? " && sync -f " + target.string() : std::string());
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("cp failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * CopyFiles * int64_t(CopyFileSize));
}
// The copying happens in child processes, whose processor time is not this process's own, so the
// rate has to rest on elapsed time.
BENCHMARK(BM_CopyByCp)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("sync")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
