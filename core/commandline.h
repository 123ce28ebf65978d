// The command lines of the program: the rules of a remote command and the
// first start's arguments (the joined form a second start hands over is in
// handoff.h).
#pragma once

#include <QString>
#include <QStringList>

namespace vardeck::core {

// What a remote command text asks for.
struct RemoteCommand {
    enum Kind {
        None,     // ignored without a message
        Word,     // a "$...$" command word (word holds it upper-cased)
        AddFile,  // "/ADD <path>": add without playing
        OpenFile, // the text itself is a path
    };
    Kind kind = None;
    QString word;
    QString path;
};

// Reads a remote command text. Command words compare upper-cased; paths keep
// the text's own case (file names are case-sensitive here). "/ADD" counts
// only as a word of its own, at the start or after a blank, so a path such as
// "/music/addams/x.mp3" is a path. Whether a path exists is the caller's test.
RemoteCommand parseRemoteCommand(const QString& text);

// The command words a running instance executes (the command table's remote
// words).
enum class CommandWord { Play, ClearPlaylist, Pause, Stop, Prev, Next, OpenDialog, Unknown };
CommandWord commandWord(const QString& upperCasedText);

// What the first instance does with its own arguments at the end of the
// start-up sequence.
struct StartupCommand {
    enum Kind {
        None,
        Install, // "/INSTALL" given: the first-run options wizard
        AddFile, // "/ADD" as first argument: the path is the next argument
        OpenFile // the path is the first argument
    };
    Kind kind = None;
    QString path;
};

// "/INSTALL" anywhere (as an argument of its own, any case) wins; then "/ADD"
// as the first argument takes the next one; otherwise the first argument is
// the path.
StartupCommand parseStartupArguments(const QStringList& arguments);

} // namespace vardeck::core
