// Program folder lookup.
#include "programfolder.h"

#include <cstdlib>
#include <mutex>
#include <unistd.h>

namespace vardeck::platform {

namespace {
std::mutex g_mutex;
std::string g_override;
} // namespace

std::string withTrailingSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/')
        folder.push_back('/');
    return folder;
}

std::string executableFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return withTrailingSlash(std::filesystem::current_path().string());
    return withTrailingSlash(exe.parent_path().string());
}

void setProgramFolderOverride(const std::string& folder) {
    std::lock_guard lock(g_mutex);
    g_override = folder.empty() ? std::string() : withTrailingSlash(std::filesystem::absolute(folder).string());
}

std::string programFolder() {
    {
        std::lock_guard lock(g_mutex);
        if (!g_override.empty())
            return g_override;
    }
    if (const char* home = std::getenv("VARDECK_HOME"); home && *home)
        return withTrailingSlash(std::filesystem::absolute(home).string());
    return executableFolder();
}

std::string shippedPath(const std::string& relative) {
    const std::string inProgram = programFolder() + relative;
    std::error_code ec;
    if (std::filesystem::exists(inProgram, ec))
        return inProgram;
    const std::string besideExe = executableFolder() + relative;
    if (std::filesystem::exists(besideExe, ec))
        return besideExe;
    return inProgram;
}

} // namespace vardeck::platform
