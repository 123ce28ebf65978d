// Reading a classic skin's readme for the skin page.
#include "classicskininfo.h"

#include "classicerror.h"
#include "skinarchive.h"
#include "skintext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

namespace vardeck::skins::classic {
namespace {

// A readme is a few lines; more is not read.
constexpr qint64 readmeLimit = 64 * 1024;
// A line longer than a field shows its start; the rest is never seen.
constexpr int lineLimit = 200;

// Compares exactly, so the name must already be in lower case.
bool isSettingsText(const QString& lowerName) {
    return lowerName == QLatin1String("viscolor.txt") || lowerName == QLatin1String("pledit.txt") ||
           lowerName == QLatin1String("region.txt");
}

// The readme among `lowerNames` (bare names in lower case), or empty.
QString readmeName(QStringList lowerNames, bool withBareReadme) {
    // Sorting makes the choice among several text files independent of the order they were listed
    // in: without a readme.txt, "about.txt" wins over "notes.txt".
    std::sort(lowerNames.begin(), lowerNames.end());
    if (lowerNames.contains(QLatin1String("readme.txt")))
        return QStringLiteral("readme.txt");
    for (const QString& name : lowerNames)
        if (name.endsWith(QLatin1String(".txt")) && !isSettingsText(name))
            return name;
    if (withBareReadme && lowerNames.contains(QLatin1String("readme")))
        return QStringLiteral("readme");
    return {};
}

// A missing readme and one that cannot be opened both give empty bytes, so the caller keeps its
// defaults instead of reporting an error.
QByteArray folderReadme(const QString& folder) {
    const QStringList files = QDir(folder).entryList(QDir::Files);
    QStringList lowerNames;
    for (const QString& file : files)
        lowerNames << file.toLower();
    const QString wanted = readmeName(lowerNames, true);
    if (wanted.isEmpty())
        return {};
    // lowerNames has the same order as files, so the index leads back to the spelling on disk,
    // such as "ReadMe.TXT", which a case-sensitive file system needs.
    QFile file(folder + '/' + files.at(int(lowerNames.indexOf(wanted))));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(readmeLimit);
}

// Unlike the folder's reader this one throws ClassicSkinError when the skin cannot be read.
QByteArray archiveReadme(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ClassicSkinError(QStringLiteral("the file cannot be read"));
    // Checked before readAll(), so an oversized file is never loaded into memory.
    if (file.size() > ArchiveLimits{}.maxTotalBytes)
        throw ClassicSkinError(QStringLiteral("the file is too large"));
    const SkinFiles files = readSkinArchive(file.readAll());
    const QString wanted = readmeName(files.keys(), false);
    return wanted.isEmpty() ? QByteArray() : files.value(wanted).left(readmeLimit);
}

// Returns at most `count` lines, trimmed and cut to lineLimit. "=====", an empty line and "Blue"
// give just "Blue".
QStringList meaningfulLines(const QByteArray& bytes, int count) {
    QStringList lines;
    for (const QString& raw : skinText(bytes).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (std::none_of(line.begin(), line.end(), [](QChar c) { return c.isLetterOrNumber(); }))
            continue;
        lines << line.left(lineLimit);
        if (lines.size() == count)
            break;
    }
    return lines;
}

} // namespace

ClassicSkinInfo readClassicSkinInfo(const QString& path) {
    const QFileInfo skin(path);
    ClassicSkinInfo info{skin.fileName(), QStringLiteral("no author"),
                         QStringLiteral("no comment")};
    QStringList lines;
    try {
        // Three lines, one for each entry of `fields` below; a larger count would write past that
        // array.
        lines = meaningfulLines(skin.isDir() ? folderReadme(path) : archiveReadme(path), 3);
    } catch (const ClassicSkinError& error) {
        // Only the comment changes; title and author keep the defaults set above.
        info.comment =
            QStringLiteral("Cannot read the skin %1: %2")
                .arg(skin.isDir() ? skin.fileName() : skin.completeBaseName(), error.message());
        return info;
    }
    // Line i replaces field i, and fields without a line keep their default: a readme of two lines
    // sets title and author and leaves "no comment".
    QString* fields[] = {&info.title, &info.author, &info.comment};
    for (int i = 0; i < int(lines.size()); ++i)
        *fields[i] = lines.at(i);
    return info;
}

} // namespace vardeck::skins::classic
