// Analyze of small tagged MP3 files from a warm cache (target: 50,000 files
// a second on one core), with ID3v1 tags and with ID3v2.3 tags carrying a
// 50 KB cover each, and the search alone on a memory buffer.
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

std::string fixtureBytes() {
    std::ifstream in(fs::path(VARDECK_FIXTURE_DIR) / TaggedFixture, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An ID3v2.3 tag as taggers write it: title, artist, album, a 50 KB front
// cover and padding.
std::string id3v23WithCover() {
    const auto size32 = [](std::size_t n) {
        return std::string{char(n >> 24), char(n >> 16 & 0xFF), char(n >> 8 & 0xFF),
                           char(n & 0xFF)};
    };
    const auto frame = [&](const char* id, const std::string& payload) {
        return std::string(id) + size32(payload.size()) + std::string(2, '\0') + payload;
    };
    std::string picture("\0image/jpeg\0\x03\0", 14);
    picture += std::string(50 * 1024, '\xFF');
    const std::string body = frame("TIT2", std::string("\0A title", 8)) +
                             frame("TPE1", std::string("\0An artist", 10)) +
                             frame("TALB", std::string("\0An album", 9)) + frame("APIC", picture) +
                             std::string(1024, '\0');
    const std::size_t n = body.size();
    return std::string("ID3\x03\0\0", 6) +
           std::string{char(n >> 21 & 0x7F), char(n >> 14 & 0x7F), char(n >> 7 & 0x7F),
                       char(n & 0x7F)} +
           body;
}

// A temporary folder of copies of the tagged fixture, removed at exit.
class SongFolder {
public:
    // Copies of the fixture, each with `front` before it.
    explicit SongFolder(int count, const std::string& front = {}) {
        std::string pattern = (fs::temp_directory_path() / "vardeck-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_dir = pattern;
        for (int i = 0; i < count; ++i) {
            const auto path = m_dir / ("Artist - Song " + std::to_string(i) + ".mp3");
            if (front.empty()) {
                fs::copy_file(fs::path(VARDECK_FIXTURE_DIR) / TaggedFixture, path);
            } else {
                std::ofstream(path, std::ios::binary) << front << fixtureBytes();
            }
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

// Analyses the folder's files in turn into `song`, one per iteration, after
// one pass that warms the file cache.
void analyzeInTurn(benchmark::State& state, const SongFolder& folder,
                   vardeck::media::TMPEGAudio& song) {
    song.AutoAnalyze = false;
    song.OnOpenError = nullptr;
    for (const auto& file : folder.files()) {
        song.SetFileName(file);
        song.Analyze();
    }
    std::size_t next = 0;
    for (auto _ : state) {
        song.SetFileName(folder.files()[next]);
        benchmark::DoNotOptimize(song.Analyze());
        next = (next + 1) % folder.files().size();
    }
}

void BM_AnalyzeTaggedFiles(benchmark::State& state) {
    static const SongFolder folder(1000);
    vardeck::media::TMPEGAudio song;
    analyzeInTurn(state, folder, song);
    if (!song.HasTag())
        state.SkipWithError("the fixture lost its tag");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnalyzeTaggedFiles);

// The cover is skipped unread: the ID3v2 tag costs its text frames only.
void BM_AnalyzeId3v2CoverFiles(benchmark::State& state) {
    static const SongFolder folder(1000, id3v23WithCover());
    vardeck::media::TMPEGAudio song;
    analyzeInTurn(state, folder, song);
    if (song.Id3v2->title != "A title" || !song.IsValid())
        state.SkipWithError("the ID3v2 tag or the audio was not read");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnalyzeId3v2CoverFiles);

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
