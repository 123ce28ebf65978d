// The visualisation plug-ins.
#include "plugins/vispluginhost.h"

#include <cstring>
#include <utility>

namespace vardeck::plugins {

namespace {

// Runs one visualisation plug-in module at a time out of a shared library. listPlugins() records
// the files that gave a header, choosePlugin() turns an index into that list into a loaded library
// and its header, loadModule() starts one of the header's modules, and tick() feeds it. m_header
// and m_running are pointers obtained from the code held by m_library, so they must be cleared no
// later than the library goes. close() therefore ends with no plug-in chosen, and choosePlugin()
// has to run again before another loadModule().
winampVisHeader* headerOf(const PluginLibrary& library) {
    const auto entry =
        reinterpret_cast<winampVisGetHeaderType>(library.symbol("winampVisGetHeader"));
    return entry ? entry() : nullptr;
}

} // namespace

VisPluginHost::VisPluginHost(std::vector<std::string> folders, vardeck_window* parentWindow)
    : m_folders(std::move(folders)), m_parentWindow(parentWindow) {}

VisPluginHost::~VisPluginHost() {
    close();
}

std::vector<std::string> VisPluginHost::listPlugins() {
    std::vector<std::string> descriptions;
    m_files.clear();
    for (const PluginFile& file : listPluginFiles(m_folders, "vis_")) {
        PluginLibrary library(file.path);
        // The header belongs to `library`, which is destroyed at the end of each pass, so the
        // description has to be copied into a std::string within the loop.
        const winampVisHeader* header = headerOf(library);
        if (!header) {
            reportPluginProblem(
                file.path,
                !library.error().empty() ? library.error()
                : library.symbol("winampVisGetHeader")
                    ? "winampVisGetHeader returned no header"
                    : "no entry point winampVisGetHeader (declared outside extern \"C\"?)");
            continue;
        }
        // Each entry keeps its own file, so a library that failed before it
        // cannot shift the choice onto the wrong file.
        descriptions.emplace_back(header->description ? header->description : "");
        m_files.push_back(file);
    }
    return descriptions;
}

bool VisPluginHost::choosePlugin(int index, std::vector<std::string>& modules) {
    if (index < 0 || index >= int(m_files.size()))
        return false;
    close();
    // close() returns early when no module runs, so a plug-in that was chosen but never started is
    // unloaded here.
    unloadLibrary();
    PluginLibrary library(m_files[std::size_t(index)].path);
    winampVisHeader* header = headerOf(library);
    if (!header || !header->getModule) {
        reportPluginProblem(m_files[std::size_t(index)].path,
                            library.error().empty() ? "no visualisation header" : library.error());
        return false;
    }
    // The members change only after the header has proved usable; on the failure path above
    // m_header stays null, and loadModule() then answers NoModule.
    m_library = std::move(library);
    m_chosenPath = m_files[std::size_t(index)].path;
    m_header = header;
    modules.clear();
    // The plug-in states no count: the first null from getModule ends the list, so positions in
    // `modules` equal the indices loadModule() takes.
    for (int i = 0; winampVisModule* module = header->getModule(i); ++i)
        modules.emplace_back(module->description ? module->description : "");
    return true;
}

VisPluginHost::ModuleStart VisPluginHost::loadModule(int index) {
    if (!m_header || !m_header->getModule || index < 0 || m_running)
        return ModuleStart::NoModule;
    winampVisModule* module = m_header->getModule(index);
    if (!module)
        return ModuleStart::NoModule;
    module->hwndParent = m_parentWindow;
    module->hDllInstance = m_library.handle();
    // The convention: Init answers 0 when the module is ready; on anything
    // else it has set up nothing that Quit would have to undo.
    if (module->Init && module->Init(module) != 0) {
        reportPluginProblem(m_chosenPath, "the module's Init failed");
        return ModuleStart::InitFailed;
    }
    // Written after Init, these replace whatever values the module declared or set there.
    module->sRate = 4;
    module->nCh = 2;
    module->latencyMs = 1;
    module->delayMs = 10;
    module->spectrumNch = 2;
    module->waveformNch = 2;
    m_running = module;
    return ModuleStart::Started;
}

void VisPluginHost::configure() const {
    if (m_running && m_running->Config)
        m_running->Config(m_running);
}

void VisPluginHost::close() {
    if (!m_running)
        return;
    // m_running is cleared before Quit runs, so a nested close() or tick() during Quit finds no
    // running module and returns at once.
    winampVisModule* module = std::exchange(m_running, nullptr);
    if (module->Quit)
        module->Quit(module);
    unloadLibrary();
}

void VisPluginHost::unloadLibrary() {
    m_header = nullptr;
    m_library = PluginLibrary();
}

bool VisPluginHost::tick(const VisFrame& frame) {
    if (!m_running)
        return false;
    std::memcpy(m_running->waveformData, frame.waveform, sizeof frame.waveform);
    std::memcpy(m_running->spectrumData, frame.spectrum, sizeof frame.spectrum);
    // close() also unloads the library, so nothing may touch the module after this; the return
    // value reads only the host's own pointer.
    if (m_running->Render && m_running->Render(m_running) != 0)
        close();
    return m_running != nullptr;
}

} // namespace vardeck::plugins
