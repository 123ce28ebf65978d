// Program folder lookup.
#include "programfolder.h"

#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vardeck::platform {

namespace {
std::mutex g_mutex;
std::string g_override;

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/";
}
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
    g_override = folder.empty() ? std::string()
                                : withTrailingSlash(std::filesystem::absolute(folder).string());
}

std::string userConfigFolder() {
    // A relative XDG_CONFIG_HOME is invalid and ignored, as for every XDG
    // base directory.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string base =
        config && *config == '/' ? std::string(config) : homeFolder() + "/.config";
    return withTrailingSlash(base) + "vardeck/";
}

bool folderIsWritable(const std::string& folder) {
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 0222) != 0 &&
           ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string programFolder() {
    {
        std::lock_guard lock(g_mutex);
        if (!g_override.empty())
            return g_override;
    }
    if (const char* home = std::getenv("VARDECK_HOME"); home && *home)
        return withTrailingSlash(std::filesystem::absolute(home).string());
    // Neither the executable's folder nor its writability changes while the
    // program runs, and this is asked for every kept or shipped file: the
    // file-system checks (and the creation of the user's folder) run once.
    static const std::string chosen = [] {
        std::string folder = executableFolder();
        if (folderIsWritable(folder))
            return folder;
        folder = userConfigFolder();
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        return folder;
    }();
    return chosen;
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
