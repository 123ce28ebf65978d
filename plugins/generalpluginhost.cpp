// Loading and configuring the general purpose plug-ins.
#include "plugins/generalpluginhost.h"

#include "plugins/pluginlibrary.h"

#include <utility>

namespace vardeck::plugins {

// Loads plug-in libraries once and keeps their records for the run. load() files each record
// twice: in m_slots under its file's position, and in m_plugins without gaps for the list. The two
// indexes differ once a file is skipped: if the second of three fails, the third has slot 2 but
// list index 1. slot() takes the first kind, configure() the second.
GeneralPluginHost::GeneralPluginHost(std::vector<std::string> folders, vardeck_window* parentWindow)
    : m_folders(std::move(folders)), m_parentWindow(parentWindow) {}

void GeneralPluginHost::load() {
    if (m_loaded)
        return;
    // Set before any plug-in code runs, so a call back into load() from init() returns at once.
    m_loaded = true;
    const std::vector<PluginFile> files = listPluginFiles(m_folders, "gen_");
    for (std::size_t slot = 0; slot < files.size() && slot < m_slots.size(); ++slot) {
        PluginLibrary library(files[slot].path);
        const auto entry =
            reinterpret_cast<winampGeneralPurposePluginGetter>(library.symbol("winampGetGeneralPurposePlugin"));
        if (!entry)
            continue; // the library is closed again
        winampGeneralPurposePlugin* record = entry();
        if (!record)
            continue;
        m_slots[slot] = record;
        record->hwndParent = m_parentWindow;
        // Releasing the handle keeps the library open when the local object goes; the record and
        // its functions live inside it.
        record->hDllInstance = library.release();
        if (record->init)
            record->init();
        // The description is read after init(), so a plug-in may still fill it in there.
        m_plugins.push_back({int(slot), record->description ? record->description : "", record});
    }
}

winampGeneralPurposePlugin* GeneralPluginHost::slot(int slot) const {
    return slot >= 0 && slot < SlotCount ? m_slots[std::size_t(slot)] : nullptr;
}

void GeneralPluginHost::configure(int listIndex) const {
    if (listIndex < 0 || listIndex >= int(m_plugins.size()))
        return;
    if (winampGeneralPurposePlugin* record = m_plugins[std::size_t(listIndex)].record; record->config)
        record->config();
}

} // namespace vardeck::plugins
