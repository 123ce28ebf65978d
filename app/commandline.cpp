// Command-line rules of the program entry and of remote commands.
#include "app/commandline.h"

#include "app/commandtable.h"

#include <optional>

namespace vardeck::app {

namespace {
// Position of "/ADD" (any case) as a word of its own in `text`, or -1.
qsizetype findAddWord(const QString& text) {
    static const QString add = QStringLiteral("/ADD");
    // A rejected match moves the search on by one character, so an earlier path cannot hide a real
    // switch: in "/music/addams/x.mp3" the match at 6 follows a "c" and is passed over.
    for (qsizetype at = text.indexOf(add, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(add, at + 1, Qt::CaseInsensitive)) {
        const bool startsWord = at == 0 || text.at(at - 1).isSpace();
        const qsizetype end = at + add.size();
        const bool endsWord = end == text.size() || text.at(end).isSpace();
        if (startsWord && endsWord)
            return at;
    }
    return -1;
}
} // namespace

// The order of the tests decides: "/ADD" as a word overrides a leading "$", and only a text that
// is neither becomes a path. Blank text keeps the kind None.
RemoteCommand parseRemoteCommand(const QString& text) {
    RemoteCommand command;
    const QString upper = text.toUpper();
    if (upper.startsWith(u'$')) {
        command.kind = RemoteCommand::Word;
        command.word = upper;
    }
    if (const qsizetype at = findAddWord(text); at >= 0) {
        command.kind = RemoteCommand::AddFile;
        // 4 is the length of "/ADD", and text before it is dropped: "/ADD /music/x.mp3" gives
        // "/music/x.mp3", while "/ADD" alone gives an empty path.
        command.path = text.mid(at + 4).trimmed();
        return command;
    }
    if (command.kind == RemoteCommand::None && !text.trimmed().isEmpty()) {
        command.kind = RemoteCommand::OpenFile;
        command.path = text.trimmed();
    }
    return command;
}

CommandWord commandWord(const QString& upper) {
    // The words are the command table's; this only names the ones a running
    // instance answers.
    using app::CommandId;
    const std::optional<CommandId> id = app::CommandTable::byRemoteWord(upper);
    if (!id)
        return CommandWord::Unknown;
    // The cases match the table rows that have a remote word. A word newly given to another row
    // stays Unknown until that command gets a case here.
    switch (*id) {
    case CommandId::Play:
        return CommandWord::Play;
    case CommandId::ClearList:
        return CommandWord::ClearPlaylist;
    case CommandId::Pause:
        return CommandWord::Pause;
    case CommandId::Stop:
        return CommandWord::Stop;
    case CommandId::Previous:
        return CommandWord::Prev;
    case CommandId::Next:
        return CommandWord::Next;
    case CommandId::Open:
        return CommandWord::OpenDialog;
    default:
        return CommandWord::Unknown;
    }
}

StartupCommand parseStartupArguments(const QStringList& given) {
    StartupCommand command;
    // "--" ends the program's options; the paths are what is left.
    QStringList arguments = given;
    // Takes out the first "--" wherever it stands; a second one stays in the list as an ordinary
    // argument.
    arguments.removeOne(QStringLiteral("--"));
    for (const QString& argument : arguments)
        if (argument.compare(QLatin1String("/INSTALL"), Qt::CaseInsensitive) == 0) {
            command.kind = StartupCommand::Install;
            return command;
        }
    if (arguments.isEmpty())
        return command;
    if (arguments.first().compare(QLatin1String("/ADD"), Qt::CaseInsensitive) == 0) {
        // "/ADD" with nothing after it leaves the kind None, so no empty list of paths is handed
        // on.
        if (arguments.size() > 1) {
            command.kind = StartupCommand::AddFile;
            command.paths = arguments.mid(1);
        }
        return command;
    }
    command.kind = StartupCommand::OpenFile;
    command.paths = arguments;
    return command;
}

} // namespace vardeck::app
