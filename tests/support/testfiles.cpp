/*
 * Reads back what the code under test left on disk: file contents, folder listings and whether a
 * WAV file is audible. The sound check builds on readAll, so a file that cannot be opened arrives
 * as an empty string and counts as silent.
 */
#include "testfiles.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace vardeck::test {

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> namesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // directory_iterator promises no order; sorting lets tests compare against a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

bool wavHasSound(const std::filesystem::path& path) {
    const std::string bytes = readAll(path);
    // Past the 44-byte header of the output's files.
    if (bytes.size() <= 44 + 4096)
        return false;
    for (size_t at = 44; at + 2 <= bytes.size(); at += 2) {
        int16_t sample;
        // Copying the bytes avoids a misaligned or aliased read.
        std::memcpy(&sample, bytes.data() + at, sizeof sample);
        if (std::abs(sample) > 1000)
            return true;
    }
    return false;
}

} // namespace vardeck::test
