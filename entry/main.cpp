// Process entry: hand the command line to a running instance, or load the
// user-interface library and become the instance. Nothing here touches the
// toolkit, so a second start stays quick and small.
#include "entry/controloptions.h"
#include "entry/handoff.h"
#include "entry/headstart.h"
#include "entry/instanceclient.h"
#include "entry/instancelock.h"
#include "entry/startuptrace.h"
#include "platform/programfolder.h"
#include "ui/instancemain.h"

#include <cstdio>
#include <dlfcn.h>

using namespace vardeck;

int main(int argc, char** argv) {
    core::startupMark("process entry");
    std::string home;
    const std::vector<std::string> given = core::programArguments(argc, argv, home);
    if (!home.empty())
        platform::setProgramFolderOverride(home);

    // Answered before anything loads: no display is needed for these.
    const core::ProgramOptions options = core::parseProgramOptions(given);
    switch (options.kind) {
    case core::ProgramOptions::Help:
        std::fputs(core::helpText().c_str(), stdout);
        return 0;
    case core::ProgramOptions::Version:
        std::fputs(core::versionText().c_str(), stdout);
        return 0;
    case core::ProgramOptions::Invalid:
        std::fprintf(stderr, "vardeck: %s\nTry 'vardeck --help' for more information.\n",
                     options.error.c_str());
        return 2;
    case core::ProgramOptions::Remote:
        return core::runRemoteActions(core::instanceSocketPath(platform::programFolder()),
                                      options.actions);
    case core::ProgramOptions::Start:
        break;
    }
    const std::vector<std::string> arguments = core::withoutEndOfOptions(given);

    // Held until the process ends: while it is, later starts wait for this
    // one to answer and hand their command lines to it.
    core::InstanceRole role =
        core::findOrClaimInstance(core::instanceSocketPath(platform::programFolder()));
    if (role.instance) {
        core::handOff(*role.instance, arguments);
        return 0;
    }

    // A song to play: the decoder gets it before the toolkit is loaded and
    // plays it on its own thread meanwhile; the user interface then takes the
    // running player over.
    std::unique_ptr<TStartedPlayer> headStart;
    if (const std::optional<std::string> song = core::headStartSong(arguments))
        headStart = core::startHeadStart(*song, platform::programFolder() + "vardeck.ini",
                                         platform::shippedPath(XaudioLibraryName));

    // The library stays loaded until the process ends.
    const std::string library = platform::executableFolder() + VARDECK_UI_LIBRARY;
    void* handle = dlopen(library.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "vardeck: %s\n", dlerror());
        return 1;
    }
    auto run = reinterpret_cast<VardeckRunInstance>(dlsym(handle, VARDECK_UI_ENTRY));
    if (!run) {
        std::fprintf(stderr, "vardeck: %s\n", dlerror());
        return 1;
    }
    return run(argc, argv, headStart.release());
}
