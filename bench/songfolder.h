// A temporary folder of small tagged songs for the playlist benchmarks: a
// few frames of a lame fixture plus its ID3v1 tag, copied `count` times as
// songN.mp3, and "songs.m3u" naming them; removed at destruction.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class BenchSongFolder {
public:
    explicit BenchSongFolder(int count) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vardeck-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_path = pattern;
        std::ifstream in(std::filesystem::path(VARDECK_FIXTURE_DIR) /
                             "mpeg1_44k_128k_stereo_tagged.mp3",
                         std::ios::binary);
        const std::string whole((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        if (whole.size() < 4096)
            std::abort(); // the fixtures are missing: build the target vardeck_fixtures
        const std::string small = whole.substr(0, 2048) + whole.substr(whole.size() - 128);
        std::ofstream list(m_path / "songs.m3u", std::ios::binary);
        for (int i = 0; i < count; ++i) {
            const std::string name = "song" + std::to_string(i) + ".mp3";
            std::ofstream(m_path / name, std::ios::binary) << small;
            list << name << "\r\n";
        }
    }
    ~BenchSongFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    BenchSongFolder(const BenchSongFolder&) = delete;
    BenchSongFolder& operator=(const BenchSongFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string list() const { return (m_path / "songs.m3u").string(); }

private:
    std::filesystem::path m_path;
};
