// The hand-off of a second start's command line to the running instance.
#include "entry/handoff.h"

#include "entry/instanceclient.h"
#include "platform/asciicase.h"
#include "platform/filenametext.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vardeck::core {

// Turns a start's arguments into command texts and sends them through an InstanceClient. handOff
// activates the running window, makes relative file arguments absolute, has handOffCommands choose
// between one joined text and one text per item, and sends those within the length limit in one
// call. The paths are made absolute before that choice, because handOffCommands looks the
// arguments up on disk and the receiver may have another working folder.
std::vector<std::string> programArguments(int argc, const char* const* argv, std::string& home) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // A "--home" in last place has no folder behind it and is kept as an ordinary argument.
        // With several, the last folder wins.
        if (argument == "--home" && i + 1 < argc) {
            home = argv[++i];
            continue;
        }
        if (argument.rfind("--home=", 0) == 0) {
            home = argument.substr(7);
            continue;
        }
        arguments.push_back(argument);
    }
    return arguments;
}

std::string joinCommandLine(const std::vector<std::string>& arguments) {
    std::string joined;
    for (const std::string& argument : arguments)
        joined += ' ' + argument;
    const auto isBlank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    std::size_t begin = 0, end = joined.size();
    while (begin < end && isBlank(joined[begin]))
        ++begin;
    while (end > begin && isBlank(joined[end - 1]))
        --end;
    return joined.substr(begin, end - begin);
}

std::vector<std::string> absoluteFileArguments(const std::vector<std::string>& arguments,
                                               const std::string& workingFolder) {
    namespace fs = std::filesystem;
    std::vector<std::string> result;
    result.reserve(arguments.size());
    for (const std::string& argument : arguments) {
        // The leading '/' lets absolute paths and words such as "/ADD" pass untouched. With the
        // folder "/music/a", an existing "../b.mp3" becomes "/music/b.mp3".
        if (!argument.empty() && argument.front() != '/' && argument.front() != '$') {
            const fs::path absolute = (fs::path(workingFolder) / argument).lexically_normal();
            std::error_code error;
            // With the error code a failed lookup does not throw; it counts as no file and the
            // argument stays as given.
            if (fs::is_regular_file(absolute, error)) {
                result.push_back(absolute.string());
                continue;
            }
        }
        result.push_back(argument);
    }
    return result;
}

int characterCount(const std::string& utf8Text) {
    // As the instance will read it: a byte that is not UTF-8 is one unit.
    return static_cast<int>(platform::fileNameToUtf16(utf8Text).size());
}

bool isInternetAddressArgument(std::string_view argument) {
    for (const std::string_view scheme : {"http://", "https://", "ftp://", "icy://"})
        if (argument.size() > scheme.size() &&
            platform::equalsIgnoringAsciiCase(argument.substr(0, scheme.size()), scheme))
            return true;
    return false;
}

namespace {
bool namesFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}
} // namespace

std::vector<std::string> handOffCommands(const std::vector<std::string>& arguments) {
    if (arguments.empty())
        return {};
    const bool adding = platform::equalsIgnoringAsciiCase(arguments.front(), "/ADD");
    const std::size_t first = adding ? 1 : 0;
    const std::string joined = joinCommandLine(arguments);
    // The size test comes first and keeps arguments[first] in range when "/ADD" stands alone.
    // "/m/a.mp3" and "/m/b.mp3" split if the first is a file and "/m/a.mp3 /m/b.mp3" is not;
    // "/m/My" and "Song.mp3" stay joined if "/m/My" is no file.
    const bool severalItems =
        arguments.size() - first >= 2 &&
        (namesFile(arguments[first]) || isInternetAddressArgument(arguments[first])) &&
        !namesFile(joinCommandLine({arguments.begin() + std::ptrdiff_t(first), arguments.end()}));
    if (!severalItems)
        return {joined};
    std::vector<std::string> texts;
    for (std::size_t i = first; i < arguments.size(); ++i)
        texts.push_back(adding || i > first ? "/ADD " + arguments[i] : arguments[i]);
    return texts;
}

void handOff(InstanceClient& instance, const std::vector<std::string>& arguments) {
    // The token the desktop gave this start lets the running window take the
    // focus where the compositor asks for one (Wayland).
    const char* token = std::getenv("XDG_ACTIVATION_TOKEN");
    // Sent before the test for arguments, so a start without any still raises the window. The
    // commands follow whatever the result.
    instance.activate(token ? token : "");
    if (arguments.empty())
        return;
    std::error_code error;
    const std::string workingFolder = std::filesystem::current_path(error).string();
    std::vector<std::string> texts;
    for (std::string& text : handOffCommands(absoluteFileArguments(arguments, workingFolder))) {
        // The limit applies to each text and includes the prefix: "/ADD " takes 5 of the 255
        // characters, leaving 250. One text too long does not hold back the others.
        if (characterCount(text) <= MaxHandedCommandLength)
            texts.push_back(std::move(text));
        else
            std::fprintf(
                stderr,
                "vardeck: not handed to the running player, longer than %d characters: %s\n",
                MaxHandedCommandLength, text.c_str());
    }
    if (texts.empty())
        return;
    if (instance.commands(texts) == InstanceClient::Outcome::Pending)
        std::fprintf(stderr,
                     "vardeck: the running player is still busy (an open dialog, a long list); "
                     "it carries the command out when it is done\n");
}

} // namespace vardeck::core
