// Analyze of small tagged MP3 files from a warm cache (target: 50,000 files
// a second on one core), and the search alone on a memory buffer.
#include "media/mpegaudio.h"
#include "media/mpegscan.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const TaggedFixture = "mpeg1_44k_128k_stereo_tagged.mp3";

// A temporary folder of copies of the tagged fixture, removed at exit.
class SongFolder {
public:
    explicit SongFolder(int count) {
        std::string pattern = (fs::temp_directory_path() / "vardeck-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_dir = pattern;
        for (int i = 0; i < count; ++i) {
            const auto path = m_dir / ("Artist - Song " + std::to_string(i) + ".mp3");
            fs::copy_file(fs::path(VARDECK_FIXTURE_DIR) / TaggedFixture, path);
            m_files.push_back(path.string());
        }
    }
    ~SongFolder() {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    const std::vector<std::string>& files() const { return m_files; }

private:
    fs::path m_dir;
    std::vector<std::string> m_files;
};

void BM_AnalyzeTaggedFiles(benchmark::State& state) {
    static const SongFolder folder(1000);
    vardeck::media::TMPEGAudio song;
    song.AutoAnalyze = false;
    song.OnOpenError = nullptr;
    for (const auto& file : folder.files()) { // warm the cache
        song.SetFileName(file);
        song.Analyze();
    }
    std::size_t next = 0;
    for (auto _ : state) {
        song.SetFileName(folder.files()[next]);
        benchmark::DoNotOptimize(song.Analyze());
        next = (next + 1) % folder.files().size();
    }
    if (!song.HasTag())
        state.SkipWithError("the fixture lost its tag");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnalyzeTaggedFiles);

void BM_ScanTaggedBuffer(benchmark::State& state) {
    std::ifstream in(fs::path(VARDECK_FIXTURE_DIR) / TaggedFixture, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    vardeck::media::SongFileFacts facts;
    facts.size = int64_t(bytes.size());
    facts.date = 0x5A210000;
    for (auto _ : state) {
        vardeck::media::TMPEGAudioRecord record;
        vardeck::media::resetRecord(record);
        vardeck::media::MemorySource source(bytes);
        int32_t firstFramePos = 0;
        benchmark::DoNotOptimize(vardeck::media::scanSong(source, facts, 0, record, firstFramePos));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScanTaggedBuffer);

} // namespace

BENCHMARK_MAIN();
