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
        AddFile, // "/ADD" as first argument: the paths are the arguments after it
        OpenFile // the paths are the arguments; the first one plays
    };
    Kind kind = None;
    // Songs, playlists or internet addresses, in the order given (a path the
    // shell split into several arguments is several paths, naming no file).
    QStringList paths;
};

// "/INSTALL" anywhere (as an argument of its own, any case) wins; then "/ADD"
// as the first argument takes the ones after it; otherwise every argument is
// a path. The first "--" (the end of the program's options) is left out.
StartupCommand parseStartupArguments(const QStringList& arguments);

} // namespace vardeck::core
