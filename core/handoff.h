// A second start: the program's arguments, their joined form and the hand-off
// to the running instance. The C++ library only: a start that just hands over
// its command line loads no toolkit.
#pragma once

#include <string>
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

// Brings the running instance to the front and, when there are arguments and
// their joined form fits MaxHandedCommandLength, hands it over and waits until
// the instance has executed it.
void handOff(InstanceClient& instance, const std::vector<std::string>& arguments);

} // namespace vardeck::core
