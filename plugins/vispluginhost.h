// VisPluginHost: the visualisation plug-ins (vis_*.so): the list of their
// headers, the modules of the chosen one, one running module fed with the
// sound on each tick of the level-meter timer. No widgets; user-interface
// thread only.
#pragma once

#include "plugins/pluginlibrary.h"
#include "plugins/visanalysis.h"
#include "vardeck/winamp_plugin.h"

#include <string>
#include <vector>

namespace vardeck::plugins {

class VisPluginHost {
public:
    VisPluginHost(std::vector<std::string> folders, vardeck_window* parentWindow);
    ~VisPluginHost();
    VisPluginHost(const VisPluginHost&) = delete;
    VisPluginHost& operator=(const VisPluginHost&) = delete;

    // "Load Plugins": loads each vis_*.so in sorted order, reads its
    // header's description and unloads it again. Returns the descriptions
    // of the libraries that gave a header; plugin(i) is the file of entry i.
    std::vector<std::string> listPlugins();
    const std::vector<PluginFile>& plugins() const { return m_files; }

    // Chooses entry `index` of the list: closes a running module, loads
    // that library (unloading the one loaded before) and reads its modules'
    // descriptions into `modules`. False, `modules` untouched, when the
    // library cannot be loaded or gives no header.
    bool choosePlugin(int index, std::vector<std::string>& modules);

    // What "Load Module" came to.
    enum class ModuleStart { Started, NoModule, InitFailed };
    // "Load Module": starts module `index` of the chosen plug-in: parent
    // window and library handle written, Init called, then the six settings.
    // NoModule when no plug-in is chosen, a module runs already or there is
    // no such module; InitFailed when Init returned non-zero (the module
    // does not run; the plug-in stays chosen).
    ModuleStart loadModule(int index);
    bool isRunning() const { return m_running != nullptr; }

    // "Config": the running module's Config.
    void configure() const;
    // "Close": the running module's Quit, then the library is unloaded.
    void close();

    // One tick of the level-meter timer: copies `frame` into the running
    // module's waveform and spectrum areas and calls Render. A Render that
    // returns non-zero asks to end: the module is closed as by close().
    // True while a module still runs afterwards.
    bool tick(const VisFrame& frame);

private:
    void unloadLibrary();

    std::vector<std::string> m_folders;
    vardeck_window* m_parentWindow;
    std::vector<PluginFile> m_files;
    PluginLibrary m_library;
    std::string m_chosenPath; // m_library's file
    winampVisHeader* m_header = nullptr;
    winampVisModule* m_running = nullptr;
};

} // namespace vardeck::plugins
