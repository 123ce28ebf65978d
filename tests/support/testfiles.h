// Test helpers: the bytes and names of files the code under test wrote.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vardeck::test {

// The whole file, byte for byte; empty when it cannot be read.
std::string readAll(const std::filesystem::path& path);

// The names (not paths) of a folder's entries, hidden ones included (a
// copy must leave no temporary), sorted.
std::vector<std::string> namesIn(const std::filesystem::path& dir);

// True when a 16-bit WAV file written by the WAV output holds more than 4 KiB
// of samples and one of them is louder than 1000: the song was heard.
bool wavHasSound(const std::filesystem::path& path);

} // namespace vardeck::test
