// The program's options in the manner of Linux players: --help and --version,
// answered before any toolkit loads (so they work without a display), and
// the remote controls (--play, --next, --status...) handed to the running
// instance over the instance link. A start with remote controls never
// becomes an instance itself. The C++ library and POSIX only.
#pragma once

#include <string>
#include <vector>

namespace vardeck::core {

// One remote control, carried out by the running instance in its turn.
struct ControlAction {
    enum Kind {
        Control, // a CONTROL request: `word` with `argument` ("volume", "50")
        Enqueue, // "/ADD <file>" for each of `files`
        Status,  // the NOWPLAYING line, printed
    };
    Kind kind = Control;
    std::string word;
    std::string argument;
    std::vector<std::string> files;
};

struct ProgramOptions {
    enum Kind {
        Start, // no option of ours: the arguments go to the instance as before
        Help,
        Version,
        Remote,  // `actions`, in the order given
        Invalid, // `error` says why
    };
    Kind kind = Start;
    std::vector<ControlAction> actions;
    std::string error;
};

// Reads the program's arguments (without --home). "--help" (or "-h") and
// "--version" anywhere win; then the remote controls:
//   --play --pause --play-pause --stop --next --previous --status
//   --volume N (0..100)  --seek SECONDS  --enqueue FILE...
// "--volume=N" and "--seek=S" are read too. --enqueue takes the arguments
// after it up to the next option. "--" ends the options: what follows are
// files (for --enqueue, or for the start). An unknown option, a missing or
// bad number, or files outside --enqueue mixed with remote controls make the
// options Invalid. Arguments of the Part's own forms ("/ADD", "/INSTALL",
// "$PLAY$", paths) give Start.
ProgramOptions parseProgramOptions(const std::vector<std::string>& arguments);

// The arguments of a Start without the "--" that ends the options, so that
// a file named "-x.mp3" after it is a file like any other.
std::vector<std::string> withoutEndOfOptions(std::vector<std::string> arguments);

// The text --help prints.
std::string helpText();
// The text --version prints: "vardeck <version>".
std::string versionText();

// Carries out remote actions on the instance of `socketPath`, printing the
// status line of --status on standard output. Returns the exit code: 0 when
// all were carried out (or handed over while a box of the player holds them
// back), 1 with a message on standard error when no player runs or one was
// refused.
int runRemoteActions(const std::string& socketPath, const std::vector<ControlAction>& actions);

} // namespace vardeck::core
