// Fuzz target: the program's command line, as a file manager or a script may
// pass it: arguments split at zero bytes, through the first start's rules and
// the joined form a second start hands over.
#include "app/commandline.h"
#include "entry/handoff.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vardeck::core;
    using namespace vardeck::app;
    std::vector<std::string> words{"vardeck"};
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += char(data[i]);
        }
    }
    words.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& w : words)
        argv.push_back(w.c_str());

    std::string home;
    const std::vector<std::string> arguments =
        programArguments(int(argv.size()), argv.data(), home);
    if (arguments.size() >= words.size())
        std::abort(); // the program name is never an argument
    const std::string joined =
        joinCommandLine(absoluteFileArguments(arguments, "/nonexistent-folder"));
    if (!joined.empty() && (joined.front() == ' ' || joined.back() == ' '))
        std::abort();
    characterCount(joined);

    QStringList list;
    for (const std::string& a : arguments)
        list.append(QString::fromUtf8(a));
    const StartupCommand start = parseStartupArguments(list);
    // Each path to open is one of the arguments as given.
    for (const QString& path : start.paths)
        if (!list.contains(path))
            std::abort();
    // The joined line as a running instance reads it.
    const RemoteCommand command = parseRemoteCommand(QString::fromUtf8(joined));
    if (command.kind == RemoteCommand::Word)
        commandWord(command.word);
    return 0;
}
