// Loading and configuring the general purpose plug-ins.
#include "plugins/generalpluginhost.h"

#include "plugins/pluginguard.h"
#include "plugins/pluginlibrary.h"

#include <utility>

namespace vardeck::plugins {

GeneralPluginHost::GeneralPluginHost(std::vector<std::string> folders, vardeck_window* parentWindow)
    : m_folders(std::move(folders)), m_parentWindow(parentWindow) {}

void GeneralPluginHost::guardCalls(PluginGuard* guard, std::function<void()> keepState) {
    m_guard = guard;
    m_keepState = std::move(keepState);
}

void GeneralPluginHost::load(bool autoload) {
    if (m_loaded)
        return;
    // Set before any plug-in code runs, so a load() made from within a plug-in's init() returns at
    // once.
    m_loaded = true;
    const std::vector<PluginFile> files = listPluginFiles(m_folders, "gen_");
    // Runs once ahead of the whole loop, and not at all when there are no files to load.
    if (!files.empty() && m_keepState)
        m_keepState();
    // The slot is the file's position, also when files before it fail: if the second of three
    // fails, slot 1 stays null and the third keeps slot 2, but is entry 1 of m_plugins.
    for (std::size_t slot = 0; slot < files.size() && slot < m_slots.size(); ++slot) {
        const std::string& path = files[slot].path;
        if (autoload && m_guard && m_guard->hasCrashed(path)) {
            reportPluginProblem(path, "crashed the player before; not loaded at start-up");
            continue;
        }
        // The library's own start-up code runs in dlopen: guarded as well.
        if (m_guard)
            m_guard->enter(path, "init");
        PluginLibrary library(path);
        const auto entry = reinterpret_cast<winampGeneralPurposePluginGetter>(
            library.symbol("winampGetGeneralPurposePlugin"));
        winampGeneralPurposePlugin* record = entry ? entry() : nullptr;
        if (record) {
            m_slots[slot] = record;
            // Parent window and library handle are filled in before init(), which may use both.
            record->hwndParent = m_parentWindow;
            record->hDllInstance = library.release();
            if (record->init)
                record->init();
            // Appended after init(), so a description that init() sets is the one copied. A null
            // description becomes an empty text.
            m_plugins.push_back(
                {int(slot), path, record->description ? record->description : "", record});
        }
        // Reached with or without a record, so each enter() is paired with a leave(). forget()
        // waits until init() has returned.
        if (m_guard) {
            m_guard->leave();
            if (record)
                m_guard->forget(path);
        }
        // One report per file, the earliest cause first, as a failed library also leaves no
        // record.
        if (!library.error().empty())
            reportPluginProblem(path, library.error());
        else if (!entry)
            reportPluginProblem(
                path,
                "no entry point winampGetGeneralPurposePlugin (declared outside extern \"C\"?)");
        else if (!record)
            reportPluginProblem(path, "winampGetGeneralPurposePlugin returned no record");
    }
}

winampGeneralPurposePlugin* GeneralPluginHost::slot(int slot) const {
    return slot >= 0 && slot < SlotCount ? m_slots[std::size_t(slot)] : nullptr;
}

// `listIndex` counts loaded plug-ins, not slots. A plug-in without config() returns before the
// state is kept or the guard is entered.
void GeneralPluginHost::configure(int listIndex) const {
    if (listIndex < 0 || listIndex >= int(m_plugins.size()))
        return;
    const GeneralPlugin& plugin = m_plugins[std::size_t(listIndex)];
    if (!plugin.record->config)
        return;
    if (m_keepState)
        m_keepState();
    if (m_guard)
        m_guard->enter(plugin.path, "config");
    plugin.record->config();
    if (m_guard)
        m_guard->leave();
}

} // namespace vardeck::plugins
