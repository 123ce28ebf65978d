// PluginGuard: remembers, in small files of the program folder, which call
// into a plug-in is under way, so that a plug-in that crashes the player is
// known at the next start and left out of the autoload from then on.
#pragma once

#include <optional>
#include <string>

namespace vardeck::plugins {

class PluginGuard {
public:
    // A call into a plug-in that never returned.
    struct Crash {
        std::string path; // the plug-in's file
        std::string call; // "init" or "config"
    };

    // The marker of the call under way and the list of plug-ins that crashed.
    static constexpr const char* LoadingFile = "Plugins.loading";
    static constexpr const char* CrashedFile = "Plugins.crashed";

    // `folder`: the program folder, with its trailing slash.
    explicit PluginGuard(std::string folder);

    // Before calling `call` of the plug-in `path`: writes the marker (and
    // flushes it to the disk, since what follows may end the process).
    void enter(const std::string& path, const char* call);
    // After the call returned: removes the marker.
    void leave();

    // At start-up: the call of the run before that never returned, if any.
    // Its plug-in is added to the crashed list and the marker removed, so
    // each crash is reported once.
    std::optional<Crash> takeCrash();

    // True when the plug-in `path` crashed the player in some run before
    // and has not been loaded successfully since.
    bool hasCrashed(const std::string& path) const;
    // The plug-in `path` was loaded and initialised: off the crashed list.
    void forget(const std::string& path);

private:
    std::string m_folder;
};

} // namespace vardeck::plugins
