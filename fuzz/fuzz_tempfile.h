// A scratch file for fuzz targets that exercise file loading: one private
// folder per process, the input written to a file in it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace vardeck::fuzz {

// The process's scratch folder, removed when the process ends.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vardeck-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Writes `data` to `name` inside the scratch folder; returns the path.
inline std::string writeScratchFile(const std::string& name, const uint8_t* data, size_t size) {
    static const ScratchFolder folder;
    const std::string path = (folder.path() / name).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

} // namespace vardeck::fuzz
