// Private modules found beside this library or the program and loaded once.
#include "platform/moduleloader.h"

#include <dlfcn.h>
#include <filesystem>
#include <unistd.h>

namespace vardeck::platform {

namespace {

// The folder of `path`, with a trailing slash; empty without one.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A program started by a relative name is named so here too; its folder
// comes from executableFolder() instead.
std::string ownFolder() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&ownFolder), &info) || !info.dli_fname ||
        info.dli_fname[0] != '/')
        return {};
    return folderOf(info.dli_fname);
}

std::string executableFolder() {
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : folderOf(path.string());
}

} // namespace

std::vector<std::string> moduleFolders() {
    std::vector<std::string> folders;
    for (std::string folder : {ownFolder(), executableFolder()})
        if (!folder.empty() && (folders.empty() || folders.front() != folder))
            folders.push_back(std::move(folder));
    return folders;
}

ModuleEntry loadModule(const std::string& fileName, const char* entryName,
                       const std::string& what) {
    const std::vector<std::string> folders = moduleFolders();
    // Where none holds it, the first is tried for the loader's own reason.
    std::string path = (folders.empty() ? std::string() : folders.front()) + fileName;
    for (const std::string& folder : folders)
        if (access((folder + fileName).c_str(), R_OK) == 0) {
            path = folder + fileName;
            break;
        }

    ModuleEntry loaded;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        std::string looked;
        for (const std::string& folder : folders)
            looked += (looked.empty() ? "" : " or ") + folder;
        loaded.error = what + " cannot be loaded (" + fileName + " looked for in " +
                       (looked.empty() ? std::string("the library path") : looked) +
                       "): " + (why ? why : "no reason given");
        return loaded;
    }
    loaded.entry = dlsym(handle, entryName);
    if (!loaded.entry)
        loaded.error = what + " cannot be used (" + path + " lacks " + entryName + ")";
    return loaded;
}

} // namespace vardeck::platform
