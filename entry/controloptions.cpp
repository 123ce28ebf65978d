// The program's options: help, version and the remote controls.
#include "entry/controloptions.h"

#include "entry/handoff.h"
#include "entry/instanceclient.h"
#include "entry/instancelock.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#ifndef VARDECK_VERSION
// Used when the build sets no version. A replacement must be a string literal too, since
// versionText joins it to its neighbours at compile time.
#define VARDECK_VERSION "unknown"
#endif

namespace vardeck::core {

namespace {

// The options that carry no argument, with the CONTROL word each sends.
struct PlainControl {
    const char* option;
    const char* word;
};
// The parser compares whole arguments with this table, so "--play" cannot catch "--play-pause",
// and the order of rows does not matter. A new row is enough for parsing; helpText lists the
// options separately.
constexpr PlainControl PlainControls[] = {
    {"--play", "play"}, {"--pause", "pause"}, {"--play-pause", "play-pause"},
    {"--stop", "stop"}, {"--next", "next"},   {"--previous", "previous"},
};

// The size test comes first because front() must not be called on an empty string. It also makes a
// lone "-" count as a file, not as an option.
bool isOption(const std::string& argument) {
    return argument.size() > 1 && argument.front() == '-';
}

// Accepts the text only if all of it is a decimal number within the two limits, both included.
std::optional<int> wholeNumber(const std::string& text, int lowest, int highest) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    // from_chars skips no blanks and takes no "+", and it stops at the first character that
    // doesn't fit: "50%" leaves `rest` at "%" and is rejected. Empty text and numbers too large
    // for an int come back through `error`.
    if (error != std::errc() || rest != end || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// "--name=value" or "--name value": the value, taking the next argument in
// the second form; nullopt when the argument is not this option.
std::optional<std::string> optionValue(const std::vector<std::string>& arguments, std::size_t& i,
                                       const std::string& name, bool& missing) {
    const std::string& argument = arguments[i];
    if (argument == name) {
        if (i + 1 >= arguments.size()) {
            // The empty string returned with this still counts as a value, so the caller enters
            // its branch for the option and reports the error there, instead of going on to
            // "unknown option".
            missing = true;
            return std::string();
        }
        // Moves the caller's index onto the value, so that the main loop does not read it again as
        // a file. The value is taken even when it starts with "-": "--volume -5" fails on its
        // range.
        return arguments[++i];
    }
    // rfind at position 0 tests for a prefix. For "--volume=30" the name has 8 characters, so the
    // value starts at index 9; "--volume=" gives an empty value, not nullopt.
    if (argument.rfind(name + "=", 0) == 0)
        return argument.substr(name.size() + 1);
    return std::nullopt;
}

// Starts from fresh options, so no action gathered before the error reaches the caller.
ProgramOptions invalid(std::string error) {
    ProgramOptions options;
    options.kind = ProgramOptions::Invalid;
    options.error = std::move(error);
    return options;
}

} // namespace

ProgramOptions parseProgramOptions(const std::vector<std::string>& arguments) {
    // A pass of its own, so that help and version win even after a bad option, as in "--volume abc
    // --help". It stops at "--", because a "--help" behind that is a file name.
    for (const std::string& argument : arguments) {
        if (argument == "--")
            break;
        if (argument == "--help" || argument == "-h")
            return {ProgramOptions::Help, {}, {}};
        if (argument == "--version")
            return {ProgramOptions::Version, {}, {}};
    }

    ProgramOptions options;
    std::vector<std::string> files; // outside --enqueue
    bool endOfOptions = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (endOfOptions || !isOption(argument)) {
            // After "--", files belong to a --enqueue just before it.
            if (endOfOptions && !options.actions.empty() &&
                options.actions.back().kind == ControlAction::Enqueue)
                options.actions.back().files.push_back(argument);
            else
                files.push_back(argument);
            continue;
        }
        // Only the first "--" gets here; a later one is taken as a file by the branch above.
        if (argument == "--") {
            endOfOptions = true;
            continue;
        }
        if (argument.rfind("--", 0) != 0) {
            // Single-dash options are the toolkit's ("-platform", "-style").
            files.push_back(argument);
            continue;
        }
        // A flag is needed because a `continue` inside the table loop would only go on to the next
        // row, not to the next argument.
        bool matched = false;
        for (const PlainControl& control : PlainControls)
            if (argument == control.option) {
                options.actions.push_back({ControlAction::Control, control.word, {}, {}});
                matched = true;
            }
        if (matched)
            continue;
        if (argument == "--status") {
            options.actions.push_back({ControlAction::Status, {}, {}, {}});
            continue;
        }
        if (argument == "--enqueue") {
            ControlAction enqueue{ControlAction::Enqueue, {}, {}, {}};
            // Leaves `i` on the last file taken. With "--enqueue a.mp3 b.mp3 --play" both files
            // are taken and the outer loop goes on at "--play".
            while (i + 1 < arguments.size() && !isOption(arguments[i + 1]))
                enqueue.files.push_back(arguments[++i]);
            // In "--enqueue -- -x.mp3" the list is still empty here, but files may follow the
            // "--". Whether any did is checked after the loop.
            const bool filesFollowEnd = i + 1 < arguments.size() && arguments[i + 1] == "--";
            if (enqueue.files.empty() && !filesFollowEnd)
                return invalid("--enqueue needs at least one file");
            options.actions.push_back(std::move(enqueue));
            continue;
        }
        bool missing = false;
        if (const auto value = optionValue(arguments, i, "--volume", missing)) {
            const auto volume = wholeNumber(*value, 0, 100);
            if (missing || !volume)
                return invalid("--volume needs a number from 0 to 100");
            // The number is written out afresh from the int, so "007" is sent as "7".
            options.actions.push_back(
                {ControlAction::Control, "volume", std::to_string(*volume), {}});
            continue;
        }
        if (const auto value = optionValue(arguments, i, "--seek", missing)) {
            // The highest value is 86400, one day. Only plain seconds pass: "1:30" stops at the
            // colon and is refused.
            const auto seconds = wholeNumber(*value, 0, 24 * 3600);
            if (missing || !seconds)
                return invalid("--seek needs a number of seconds");
            options.actions.push_back(
                {ControlAction::Control, "seek", std::to_string(*seconds), {}});
            continue;
        }
        return invalid("unknown option '" + argument + "'");
    }
    if (options.actions.empty())
        return options; // Start: the arguments as the instance reads them
    if (!files.empty())
        return invalid("'" + files.front() +
                       "': give files to --enqueue, or without remote controls");
    // Catches "--enqueue --" with nothing behind it, which the check inside the loop had let
    // through.
    for (const ControlAction& action : options.actions)
        if (action.kind == ControlAction::Enqueue && action.files.empty())
            return invalid("--enqueue needs at least one file");
    options.kind = ProgramOptions::Remote;
    return options;
}

std::vector<std::string> withoutEndOfOptions(std::vector<std::string> arguments) {
    // Removes the first "--" only, as later ones are file names to the parser too. Erasing
    // invalidates `it`, so the loop must end right there.
    for (auto it = arguments.begin(); it != arguments.end(); ++it)
        if (*it == "--") {
            arguments.erase(it);
            break;
        }
    return arguments;
}

// The option names and the volume range are repeated here by hand and must be changed together
// with parseProgramOptions.
std::string helpText() {
    return "Usage: vardeck [OPTION]... [FILE|ADDRESS]...\n"
           "       vardeck /ADD FILE...\n"
           "A skinnable player for MPEG audio files and internet streams.\n"
           "\n"
           "Songs, playlists (.m3u, .pls) and addresses given are added to the playlist\n"
           "in order and the first one plays; \"/ADD\" adds them without playing. When a\n"
           "player runs already, they are handed to it.\n"
           "\n"
           "Remote controls, handed to the running player (exit status 1 when none runs):\n"
           "      --play              start playing\n"
           "      --pause             pause\n"
           "      --play-pause        pause when playing, else play\n"
           "      --stop              stop\n"
           "      --next              play the next song\n"
           "      --previous          play the previous song\n"
           "      --enqueue FILE...   add songs, playlists or addresses without playing\n"
           "      --volume N          set the volume, 0 (silent) to 100 (loudest)\n"
           "      --seek SECONDS      go to that time in the current song\n"
           "      --status            print state, title, position and length, separated\n"
           "                          by tabs\n"
           "\n"
           "Other options:\n"
           "      --home DIR          keep settings and playlists in DIR\n"
           "  -h, --help              show this help and exit\n"
           "      --version           show the version and exit\n"
           "\n"
           "See vardeck(1) for more.\n";
}

std::string versionText() {
    return "vardeck " VARDECK_VERSION "\n";
}

// Sends the actions one at a time in the order given. Any outcome but Done ends the run, so later
// actions are not sent, while those already carried out stay in effect.
int runRemoteActions(const std::string& socketPath, const std::vector<ControlAction>& actions) {
    // A player that is still starting holds the instance lock: it is waited
    // for. Without one, the lock is free and this start ends at once.
    InstanceRole role = findOrClaimInstance(socketPath);
    if (!role.instance) {
        std::fputs("vardeck: no player is running\n", stderr);
        return 1;
    }
    InstanceClient& instance = *role.instance;
    std::error_code error;
    // The overload with an error code does not throw; if the folder cannot be read, the path is
    // empty.
    const std::string workingFolder = std::filesystem::current_path(error).string();
    for (const ControlAction& action : actions) {
        // Status has no outcome of its own and keeps this value, so the loop goes on after it.
        InstanceClient::Outcome outcome = InstanceClient::Outcome::Done;
        switch (action.kind) {
        case ControlAction::Control:
            outcome = instance.control(action.word, action.argument);
            break;
        case ControlAction::Enqueue: {
            std::vector<std::string> texts;
            for (const std::string& file : absoluteFileArguments(action.files, workingFolder)) {
                // The length limit covers the whole command, "/ADD " included. A file that is too
                // long is reported and left out, and the others are still sent.
                const std::string text = "/ADD " + file;
                if (characterCount(text) <= MaxHandedCommandLength)
                    texts.push_back(text);
                else
                    std::fprintf(stderr,
                                 "vardeck: not handed to the running player, longer than %d "
                                 "characters: %s\n",
                                 MaxHandedCommandLength, file.c_str());
            }
            // All files of one --enqueue go out in a single call and share one outcome.
            if (!texts.empty())
                outcome = instance.commands(texts);
            break;
        }
        case ControlAction::Status: {
            const std::optional<std::string> line = instance.nowPlaying();
            if (!line) {
                std::fputs("vardeck: the running player did not answer\n", stderr);
                return 1;
            }
            std::printf("%s\n", line->c_str());
            // Output to a pipe is buffered; flushing puts the line out before the next action,
            // which may have to wait for the player.
            std::fflush(stdout);
            break;
        }
        }
        switch (outcome) {
        case InstanceClient::Outcome::Done:
            break;
        case InstanceClient::Outcome::Pending:
            // What was sent runs when the player is done; the controls after
            // it are not sent (they would wait behind it as well).
            std::fputs("vardeck: the running player is still busy (an open dialog, a long list); "
                       "it carries the command out when it is done\n",
                       stderr);
            return 0;
        case InstanceClient::Outcome::Refused:
            // An Enqueue action has an empty `word`, so its option name is spelled out. For
            // controls, "--" plus the word gives back the option as typed.
            std::fprintf(stderr, "vardeck: the running player cannot do that now: %s\n",
                         action.kind == ControlAction::Enqueue ? "--enqueue"
                                                               : ("--" + action.word).c_str());
            return 1;
        case InstanceClient::Outcome::Broken:
            std::fputs("vardeck: the link to the running player broke\n", stderr);
            return 1;
        }
    }
    return 0;
}

} // namespace vardeck::core
