// Marker files around the calls into plug-ins.
#include "plugins/pluginguard.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <unistd.h>
#include <utility>
#include <vector>

namespace vardeck::plugins {

namespace {

// Leaves a trace on disk of the plug-in call in progress, so that the next run can tell if it
// never returned. enter() writes the marker and leave() deletes it; a marker still present at
// start-up is what takeCrash() turns into an entry of the crashed list, which hasCrashed() and
// forget() then read. Only the folder is held in memory, so each query reads the file again.
// takeCrash() has to come before the first enter() of a run, which overwrites the old marker.
std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

void writeLines(const std::string& path, const std::vector<std::string>& lines) {
    // An empty list is stored as no file at all, which readLines() gives back as an empty list.
    if (lines.empty()) {
        std::remove(path.c_str());
        return;
    }
    std::ofstream file(path, std::ios::trunc);
    for (const std::string& line : lines)
        file << line << '\n';
}

} // namespace

PluginGuard::PluginGuard(std::string folder) : m_folder(std::move(folder)) {}

void PluginGuard::enter(const std::string& path, const char* call) {
    const std::string text = std::string(call) + '\n' + path + '\n';
    // Written with the system calls themselves: a crash right after must
    // find the marker on the disk, not in a stream's buffer.
    std::FILE* file = std::fopen((m_folder + LoadingFile).c_str(), "w");
    // Without a marker the plug-in call still goes ahead, but a crash in it leaves no trace.
    if (!file)
        return;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file);
    ::fsync(fileno(file));
    std::fclose(file);
}

void PluginGuard::leave() {
    std::remove((m_folder + LoadingFile).c_str());
}

std::optional<PluginGuard::Crash> PluginGuard::takeCrash() {
    const std::vector<std::string> marker = readLines(m_folder + LoadingFile);
    // Covers both a missing marker and one cut short before its second line; neither names a
    // plug-in.
    if (marker.size() < 2) {
        leave();
        return std::nullopt;
    }
    leave();
    // The marker holds the call first and the path second, the reverse of Crash's fields.
    Crash crash{marker[1], marker[0]};
    std::vector<std::string> crashed = readLines(m_folder + CrashedFile);
    if (std::find(crashed.begin(), crashed.end(), crash.path) == crashed.end()) {
        crashed.push_back(crash.path);
        writeLines(m_folder + CrashedFile, crashed);
    }
    return crash;
}

bool PluginGuard::hasCrashed(const std::string& path) const {
    const std::vector<std::string> crashed = readLines(m_folder + CrashedFile);
    return std::find(crashed.begin(), crashed.end(), path) != crashed.end();
}

void PluginGuard::forget(const std::string& path) {
    std::vector<std::string> crashed = readLines(m_folder + CrashedFile);
    // This is the algorithm, not the file deletion used above: it moves the kept paths forward,
    // and an unchanged end means nothing matched and the file can stay as it is.
    const auto end = std::remove(crashed.begin(), crashed.end(), path);
    if (end == crashed.end())
        return;
    crashed.erase(end, crashed.end());
    writeLines(m_folder + CrashedFile, crashed);
}

} // namespace vardeck::plugins
