// PluginLibrary: one plug-in shared library opened with dlopen, and the
// listing of the plug-in folders.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vardeck::plugins {

// An open library; closed by the destructor unless released.
class PluginLibrary {
public:
    // Opens `path` (RTLD_NOW | RTLD_LOCAL). Not open() when the file is no
    // loadable library for this machine: a text file, another
    // architecture, a missing symbol it needs.
    explicit PluginLibrary(const std::string& path);
    PluginLibrary() = default; // no library
    PluginLibrary(PluginLibrary&&) noexcept;
    PluginLibrary& operator=(PluginLibrary&&) noexcept;
    ~PluginLibrary();

    bool open() const { return m_handle != nullptr; }
    // Why the library did not open (dlerror's text); empty when it did.
    const std::string& error() const { return m_error; }
    void* handle() const { return m_handle; }
    // The address of `name`, null when absent.
    void* symbol(const char* name) const;
    // Keeps the library loaded for the rest of the run (the handle stays
    // valid; nothing closes it).
    void* release();

private:
    void* m_handle = nullptr;
    std::string m_error;
};

// One plug-in file: its name and the path it loads from.
struct PluginFile {
    std::string name;
    std::string path;
};

// The files of `folders` whose names begin with `prefix` and end in ".so",
// each name once (the first folder that has it wins), sorted by name
// ignoring case. Missing folders list nothing.
std::vector<PluginFile> listPluginFiles(const std::vector<std::string>& folders,
                                        const std::string& prefix);

// The program folder's Plugins/ and the installation's (beside the
// executable), each once.
std::vector<std::string> pluginFolders();

// Tells a plug-in's author on standard error why `path` was not used:
// "vardeck: plug-in <path>: <reason>".
void reportPluginProblem(const std::string& path, std::string reason);

} // namespace vardeck::plugins
