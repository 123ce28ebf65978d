// The desktop registration: entries, associations, MIME package, icon, caches.
#include "config/shellregistration.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMimeDatabase>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <functional>
#include <vector>

namespace vardeck::config {

namespace {

// Turns the ticked file types into files in the user's data and config folders, then asks the
// desktop tools to refresh their caches. registerFileTypes drives it: it checks the icon, looks up
// the MIME types of each ticked extension, and sorts them into a song list and a playlist list.
// Those lists feed both the desktop entries and the associations, so the two agree. Helpers build
// each file's text in memory, and the text is written only once complete. The steps are ordered so
// that a file exists before another file or a tool refers to it.
struct FileTypeInfo {
    const char* extension;
    bool song; // the song class; else the playlist class
};
// Indexed by TFileType and in step with TRegistration::types, so the order must match the enum; a
// swapped row would register the wrong extension for a tick.
constexpr FileTypeInfo FileTypes[FileTypeCount] = {
    {"mp1", true}, {"mp2", true}, {"mp3", true}, {"m3u", false}, {"pls", false},
};

// Serves both as the Icon key of the entries and as the PNG's base name; the desktop finds the
// picture only while the two are equal.
constexpr const char* IconName = "vardeck-file";
constexpr int IconSize = 48;
constexpr const char* PackageName = "vardeck.xml";

QString ownMimeType(const FileTypeInfo& type) {
    return QStringLiteral("audio/x-") + QLatin1String(type.extension);
}

// An XDG variable that is set but empty counts as unset, so the path falls back to the folder
// under home instead of starting at the root.
QString dataHome() {
    const QString set = qEnvironmentVariable("XDG_DATA_HOME");
    return set.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : set;
}

QString configHome() {
    const QString set = qEnvironmentVariable("XDG_CONFIG_HOME");
    return set.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : set;
}

// A value of a desktop entry or of mimeapps.list as the files escape it.
QString escapedValue(QString text) {
    // Backslashes go first. Done later, this would double the backslashes that the other
    // replacements insert, and a line break would be read back as a backslash and an "n".
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    text.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return text;
}

QString xmlText(QString text) {
    return text.toHtmlEscaped();
}

// QSaveFile writes to a temporary file and replaces the target on commit, so a failure leaves the
// old content in place. A folder that could not be made shows up as a failed open.
void writeWhole(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw std::runtime_error("Unable to write to " + path.toStdString());
}

// Runs a desktop tool when it is installed; its result does not matter.
void runTool(const char* name, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(QLatin1String(name));
    if (program.isEmpty())
        return;
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.setStandardOutputFile(QProcess::nullDevice());
    tool.start(program, arguments);
    // Blocks the caller for up to 20 seconds per tool, then kills it so that a hanging tool cannot
    // hold up the registration for good.
    if (!tool.waitForFinished(20000))
        tool.kill();
}

QString desktopEntry(const TRegistration& r, bool song, const QStringList& mimeTypes) {
    const QString exec = execArgument(r.executable);
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Version=1.0\n"
                                  "Name=Vardeck\n"
                                  "GenericName=MPEG Player\n");
    text += QStringLiteral("Comment=") +
            escapedValue(song ? r.songDescription : r.playlistDescription) + '\n';
    text += QStringLiteral("Icon=") + QLatin1String(IconName) + '\n';
    // %F: a file manager may hand over a whole selection at once.
    text += QStringLiteral("Exec=") + exec + QStringLiteral(" %F\n");
    text += QStringLiteral("Terminal=false\n"
                           "Categories=AudioVideo;Audio;Player;\n");
    if (!mimeTypes.isEmpty())
        text += QStringLiteral("MimeType=") + mimeTypes.join(';') + QStringLiteral(";\n");
    if (!song) {
        // One entry in the menus is enough; this one only opens playlists.
        text += QStringLiteral("NoDisplay=true\n");
        return text;
    }
    text += QStringLiteral("Actions=AddToPlaylist;\n"
                           "\n"
                           "[Desktop Action AddToPlaylist]\n"
                           "Name=Add to Play List\n");
    text += QStringLiteral("Exec=") + exec + QStringLiteral(" /ADD %F\n");
    return text;
}

// The MIME types the desktop entry at `path` lists now (its main group's
// MimeType key), empty when there is no such entry.
QStringList listedMimeTypes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    bool mainGroup = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith('['))
            mainGroup = trimmed == QLatin1String("[Desktop Entry]");
        else if (mainGroup && trimmed.startsWith(QLatin1String("MimeType=")))
            return trimmed.mid(9).split(';', Qt::SkipEmptyParts);
    }
    return {};
}

// The types an entry lists after a registration: what it listed before (the
// unticked types keep their association) and the ticked ones.
QStringList withTickedTypes(QStringList listed, const QStringList& ticked) {
    for (const QString& type : ticked)
        if (!listed.contains(type))
            listed.append(type);
    return listed;
}

QByteArray mimePackage(const TRegistration& r, const std::vector<int>& unknown) {
    QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n");
    for (int i : unknown) {
        const FileTypeInfo& type = FileTypes[i];
        xml += QStringLiteral("  <mime-type type=\"%1\">\n").arg(ownMimeType(type));
        xml += QStringLiteral("    <comment>%1</comment>\n")
                   .arg(xmlText(type.song ? r.songDescription : r.playlistDescription));
        if (type.song)
            xml += QStringLiteral("    <sub-class-of type=\"audio/mpeg\"/>\n");
        xml += QStringLiteral("    <glob pattern=\"*.%1\"/>\n").arg(QLatin1String(type.extension));
        xml += QStringLiteral("  </mime-type>\n");
    }
    xml += QStringLiteral("</mime-info>\n");
    return xml.toUtf8();
}

// mimeapps.list with `entry` as the default of every type in `types` and
// first among the added associations; every other line is kept.
QByteArray mimeAppsList(const QByteArray& old, const QStringList& types, const QString& entry) {
    QStringList lines = QString::fromUtf8(old).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    auto sectionRange = [&lines](const QString& name) -> std::pair<int, int> {
        int start = -1;
        for (int i = 0; i < lines.size(); ++i) {
            const QString line = lines[i].trimmed();
            if (line.startsWith('[')) {
                if (start >= 0)
                    return {start, i};
                if (line == '[' + name + ']')
                    start = i;
            }
        }
        if (start < 0) {
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
                lines.append(QString());
            lines.append('[' + name + ']');
            return {int(lines.size()) - 1, int(lines.size())};
        }
        return {start, int(lines.size())};
    };
    auto setKey = [&](const QString& section, const QString& key,
                      const std::function<QString(QString)>& value) {
        const auto [start, end] = sectionRange(section);
        int last = start;
        for (int i = start + 1; i < end; ++i) {
            const QString line = lines[i];
            if (!line.trimmed().isEmpty())
                last = i;
            const int eq = line.indexOf('=');
            if (eq > 0 && line.left(eq).trimmed() == key) {
                lines[i] = key + '=' + value(line.mid(eq + 1).trimmed());
                return;
            }
        }
        lines.insert(last + 1, key + '=' + value(QString()));
    };
    for (const QString& type : types) {
        setKey(QStringLiteral("Default Applications"), type,
               [&entry](const QString&) { return entry + ';'; });
        setKey(QStringLiteral("Added Associations"), type, [&entry](const QString& was) {
            QStringList apps = was.split(';', Qt::SkipEmptyParts);
            apps.removeAll(entry);
            apps.prepend(entry);
            return apps.join(';') + ';';
        });
    }
    return (lines.join('\n') + '\n').toUtf8();
}

} // namespace

QStringList iconFilesIn(const QString& folder) {
    const QDir dir(folder);
    QStringList files;
    // Matched by suffix rather than by a name filter: a filter is a regular
    // expression, which would load and compile the expression library at
    // every start (the playlist's icon is looked up then).
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (name.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive))
            files.append(dir.filePath(name));
    return files;
}

QString execArgument(const QString& path) {
    // The characters the desktop-entry format reserves in Exec arguments; a
    // path without them goes as it is, which is also the only form the
    // generic xdg-open and xdg-mime (which split at blanks and take quotes
    // for part of the name) can run.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    const bool needsQuotes =
        std::any_of(path.begin(), path.end(), [](QChar c) { return reserved.contains(c); });
    QString argument;
    if (needsQuotes) {
        argument += '"';
        for (const QChar c : path) {
            // Inside the quotes these four are escaped with a backslash.
            if (c == '"' || c == '`' || c == '$' || c == '\\')
                argument += '\\';
            argument += c;
        }
        argument += '"';
    } else {
        argument = path;
    }
    // A literal percent sign is doubled, quoted or not (field codes).
    argument.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return escapedValue(argument);
}

QStringList mimeTypesFor(TFileType type) {
    const FileTypeInfo& info = FileTypes[int(type)];
    const QString own = ownMimeType(info);
    QStringList types;
    for (const QMimeType& mime : QMimeDatabase().mimeTypesForFileName(
             QStringLiteral("x.") + QLatin1String(info.extension))) {
        // Audio types only: ".mp2" is also an MPEG video name, and a player
        // of sound must not become the program for films.
        if (mime.name().startsWith(QLatin1String("audio/")) && mime.name() != own &&
            !types.contains(mime.name()))
            types.append(mime.name());
    }
    if (types.isEmpty())
        types.append(own);
    return types;
}

void registerFileTypes(const TRegistration& r) {
    // The icon first: without it nothing at all is written.
    if (r.iconIndex < 0 || r.iconIndex >= r.iconFiles.size())
        throw EListIndexError();
    const QString icon = r.iconFiles.at(r.iconIndex);

    const QString data = dataHome();
    QStringList songTypes, playlistTypes;
    std::vector<int> unknown;
    for (int i = 0; i < FileTypeCount; ++i) {
        if (!r.types[std::size_t(i)])
            continue;
        const QStringList types = mimeTypesFor(TFileType(i));
        if (types == QStringList{ownMimeType(FileTypes[i])})
            unknown.push_back(i);
        (FileTypes[i].song ? songTypes : playlistTypes) += types;
    }

    if (!unknown.empty()) {
        writeWhole(data + QStringLiteral("/mime/packages/") + QLatin1String(PackageName),
                   mimePackage(r, unknown));
        runTool("update-mime-database", {data + QStringLiteral("/mime")});
    }

    const QImage picture(icon);
    if (!picture.isNull()) {
        const QString iconPath = data + QStringLiteral("/icons/hicolor/%1x%1/apps/").arg(IconSize) +
                                 QLatin1String(IconName) + QStringLiteral(".png");
        QDir().mkpath(QFileInfo(iconPath).absolutePath());
        QSaveFile file(iconPath);
        if (!file.open(QIODevice::WriteOnly) ||
            !picture.scaled(IconSize, IconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                 .save(&file, "PNG") ||
            !file.commit())
            throw std::runtime_error("Unable to write to " + iconPath.toStdString());
    }

    const QString applications = data + QStringLiteral("/applications/");
    const QString songEntry = applications + QLatin1String(SongEntryName);
    const QString playlistEntry = applications + QLatin1String(PlaylistEntryName);
    writeWhole(
        songEntry,
        desktopEntry(r, true, withTickedTypes(listedMimeTypes(songEntry), songTypes)).toUtf8());
    writeWhole(
        playlistEntry,
        desktopEntry(r, false, withTickedTypes(listedMimeTypes(playlistEntry), playlistTypes))
            .toUtf8());

    // Each type goes to the entry of its class.
    const QString list = configHome() + QStringLiteral("/mimeapps.list");
    QFile old(list);
    QByteArray content = old.open(QIODevice::ReadOnly) ? old.readAll() : QByteArray();
    old.close();
    content = mimeAppsList(content, songTypes, QLatin1String(SongEntryName));
    content = mimeAppsList(content, playlistTypes, QLatin1String(PlaylistEntryName));
    writeWhole(list, content);

    runTool("update-desktop-database", {applications});
    runTool("gtk-update-icon-cache",
            {QStringLiteral("--ignore-theme-index"), QStringLiteral("--quiet"),
             data + QStringLiteral("/icons/hicolor")});
}

} // namespace vardeck::config
