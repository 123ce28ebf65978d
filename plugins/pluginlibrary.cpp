// Plug-in libraries and the plug-in folders.
#include "plugins/pluginlibrary.h"

#include "platform/programfolder.h"

#include <algorithm>
#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <set>
#include <strings.h>
#include <utility>

namespace vardeck::plugins {

// Finds plug-in files and owns the libraries opened from them. pluginFolders() gives the folders
// by priority, listPluginFiles() turns them into one sorted list, and a PluginLibrary made from a
// path ends up with either a handle or an error text, without throwing for a failed load. A handle
// has one owner: a move empties the source, the destructor closes what is left, and release()
// gives the handle up unclosed.
PluginLibrary::PluginLibrary(const std::string& path) {
    // An empty path would make dlopen hand out the program itself.
    if (path.empty()) {
        m_error = "no file";
        return;
    }
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        // Reading dlerror() also clears it, so the text is fetched once and then tested.
        const char* reason = dlerror();
        m_error = reason ? reason : "cannot be loaded";
    }
}

PluginLibrary::PluginLibrary(PluginLibrary&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)), m_error(std::move(other.m_error)) {}

PluginLibrary& PluginLibrary::operator=(PluginLibrary&& other) noexcept {
    // Without this test a self-move would close the handle and then keep using it.
    if (this != &other) {
        if (m_handle)
            dlclose(m_handle);
        m_handle = std::exchange(other.m_handle, nullptr);
        m_error = std::move(other.m_error);
    }
    return *this;
}

PluginLibrary::~PluginLibrary() {
    if (m_handle)
        dlclose(m_handle);
}

void* PluginLibrary::symbol(const char* name) const {
    // With glibc a null handle means the default search scope, so dlsym could find a symbol of the
    // program instead.
    return m_handle ? dlsym(m_handle, name) : nullptr;
}

void* PluginLibrary::release() {
    return std::exchange(m_handle, nullptr);
}

std::vector<PluginFile> listPluginFiles(const std::vector<std::string>& folders,
                                        const std::string& prefix) {
    namespace fs = std::filesystem;
    std::vector<PluginFile> files;
    std::set<std::string> seen;
    for (const std::string& folder : folders) {
        std::error_code ec;
        // A missing folder sets ec and skips the loop; an error while advancing ends this folder
        // only, and the next one is still read.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // The length test comes first so that size() - 3 cannot wrap and the prefix cannot
            // overlap the ending: for "gen_" at least 7 characters are needed.
            if (name.size() < prefix.size() + 3 || name.compare(0, prefix.size(), prefix) != 0 ||
                name.compare(name.size() - 3, 3, ".so") != 0)
                continue;
            std::error_code fileError;
            // Directories are ruled out before the name is recorded, otherwise a directory
            // gen_a.so would hide a file of that name in a later folder.
            if (it->is_directory(fileError) || !seen.insert(name).second)
                continue;
            files.push_back({name, it->path().string()});
        }
    }
    std::sort(files.begin(), files.end(), [](const PluginFile& a, const PluginFile& b) {
        const int c = strcasecmp(a.name.c_str(), b.name.c_str());
        // Names equal but for case fall back to byte order, so gen_A.so comes before gen_a.so
        // whatever order the folder listed them in.
        return c != 0 ? c < 0 : a.name < b.name;
    });
    return files;
}

std::vector<std::string> pluginFolders() {
    std::vector<std::string> folders{platform::programFolder() + "Plugins/"};
    const std::string installed = platform::executableFolder() + "Plugins/";
    // Both are the same when the program folder is the executable's own.
    if (installed != folders.front())
        folders.push_back(installed);
    return folders;
}

void reportPluginProblem(const std::string& path, std::string reason) {
    // dlerror's texts begin with the path themselves.
    if (reason.compare(0, path.size() + 2, path + ": ") == 0)
        reason.erase(0, path.size() + 2);
    std::fprintf(stderr, "vardeck: plug-in %s: %s\n", path.c_str(), reason.c_str());
}

} // namespace vardeck::plugins
