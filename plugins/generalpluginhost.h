// GeneralPluginHost: finds, loads, initialises and configures the general
// purpose plug-ins (gen_*.so). No widgets: the options window's group is a
// view over it. Every call belongs on the user-interface thread, since the
// plug-ins are called from there only.
#pragma once

#include "vardeck/winamp_plugin.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace vardeck::plugins {

class PluginGuard;

// A loaded plug-in: the slot of its file and its record.
struct GeneralPlugin {
    int slot;
    std::string path;
    std::string description;
    winampGeneralPurposePlugin* record;
};

class GeneralPluginHost {
public:
    static constexpr int SlotCount = 101;

    // `folders`: where gen_*.so files are looked for, in order;
    // `parentWindow`: what plug-ins get as hwndParent (lives for the run).
    GeneralPluginHost(std::vector<std::string> folders, vardeck_window* parentWindow);

    // Guards every call into a plug-in from now on: `keepState` runs first
    // (it saves what a crash would lose), and `guard` marks the call as
    // under way until it returns. Both must outlive the host.
    void guardCalls(PluginGuard* guard, std::function<void()> keepState);

    // Loads every gen_*.so in sorted order, its position being its slot: a
    // file that is no loadable library, lacks the entry point or returns a
    // null record is skipped, with the reason on standard error. Each
    // loaded record gets the parent window and its library handle, then
    // init() is called. Runs once per host; later calls do nothing. Files
    // past the last slot are left alone. Loaded libraries stay loaded until
    // the program ends. `autoload`: the start-up's load, which also skips
    // the plug-ins that crashed the player before (see guardCalls).
    void load(bool autoload = false);
    bool isLoaded() const { return m_loaded; }

    // The loaded plug-ins in file order (the options window's list).
    const std::vector<GeneralPlugin>& plugins() const { return m_plugins; }
    // The record in `slot`, null for an empty slot.
    winampGeneralPurposePlugin* slot(int slot) const;

    // Calls config() of the plug-in at `listIndex` of plugins(); nothing for
    // an index out of range.
    void configure(int listIndex) const;

private:
    std::vector<std::string> m_folders;
    PluginGuard* m_guard = nullptr;
    std::function<void()> m_keepState;
    vardeck_window* m_parentWindow;
    bool m_loaded = false;
    std::array<winampGeneralPurposePlugin*, SlotCount> m_slots{};
    std::vector<GeneralPlugin> m_plugins;
};

} // namespace vardeck::plugins
