// A second start: the program's arguments, their joined form and the hand-off
// to the running instance. The C++ library only: a start that just hands over
// its command line loads no toolkit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vardeck::core {

class InstanceClient;

// The longest joined command line a second start hands over, in characters;
// a longer one is not sent (the running instance is still brought to the
// front).
inline constexpr int MaxHandedCommandLength = 255;

// The program's own arguments from argv: everything after the program name,
// without "--home DIR" / "--home=DIR", whose folder goes to `home`.
std::vector<std::string> programArguments(int argc, const char* const* argv, std::string& home);

// Every argument preceded by one blank, then trimmed of blanks at both ends:
// "a b" from {"a", "b"}.
std::string joinCommandLine(const std::vector<std::string>& arguments);

// Arguments that name an existing file by a relative path become absolute
// (against `workingFolder`), so a running instance with another working
// folder finds them. Other arguments (command words "$...$", options,
// missing files) stay as they are.
std::vector<std::string> absoluteFileArguments(const std::vector<std::string>& arguments,
                                               const std::string& workingFolder);

// The number of characters (UTF-16 units, as the instance counts them) of a
// UTF-8 text.
int characterCount(const std::string& utf8Text);

// True for an internet address a playlist keeps as such ("http://",
// "https://", "ftp://", "icy://", any case).
bool isInternetAddressArgument(std::string_view argument);

// The command texts a second start hands over for its (absolute) arguments,
// in order. One text, the joined form, for one argument, for command words
// and for a path the shell split into several arguments. Several songs,
// playlists or addresses become one text each, so that each fits the
// instance's limit: the first as given (it plays as a single one would), the
// others as "/ADD <item>"; with "/ADD" as the first argument, every one as
// "/ADD <item>". Several songs start the split when the first of them names
// an existing file or is an address and the joined form names no file.
std::vector<std::string> handOffCommands(const std::vector<std::string>& arguments);

// Brings the running instance to the front and hands over the command texts
// of the arguments (a text longer than MaxHandedCommandLength is not sent),
// waiting until the instance has executed them, at most HandOffWaitMs: a box
// the instance shows meanwhile holds its answer back, and the commands then
// run when it closes.
void handOff(InstanceClient& instance, const std::vector<std::string>& arguments);

} // namespace vardeck::core
