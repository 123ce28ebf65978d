// The classic skins on disk, and installing new ones.
#include "classicskinlist.h"

#include "classicerror.h"
#include "classicskinreader.h"
#include "platform/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>

namespace vardeck::skins::classic {
namespace {

// Empty bytes stand for a file that cannot be opened, one above `limit` and one that is really
// empty; callers cannot tell these apart.
QByteArray fileBytes(const QString& path, qint64 limit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > limit)
        return {};
    return file.readAll();
}

} // namespace

QString userClassicSkinFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    QString base = data ? QString::fromLocal8Bit(data) : QString();
    // XDG's base directory rules ignore relative values.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QStringLiteral("/vardeck/Skins"));
}

// Looks only at the folder's own files, not into subfolders, and accepts the main picture's name
// in any case.
bool isClassicSkinFolder(const QString& path) {
    const QStringList files = QDir(path).entryList(QDir::Files);
    return std::any_of(files.begin(), files.end(), [](const QString& file) {
        return file.compare(QLatin1String("main.bmp"), Qt::CaseInsensitive) == 0 ||
               file.compare(QLatin1String("main.png"), Qt::CaseInsensitive) == 0;
    });
}

// Scans the disk on every call. The order of `folders` is the precedence: the first skin found
// under a name hides later ones of that name.
QVector<ClassicSkinLocation> findClassicSkins() {
    const QString folders[] = {QString::fromStdString(platform::programFolder() + "Skins"),
                               QString::fromStdString(platform::executableFolder() + "Skins"),
                               userClassicSkinFolder()};
    QVector<ClassicSkinLocation> skins;
    QStringList seenFolders;
    for (const QString& folder : folders) {
        // Empty for a folder that does not exist. As links are resolved, a folder reached by two
        // paths, such as when the program and executable folders are the same, is scanned once.
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (canonical.isEmpty() || seenFolders.contains(canonical))
            continue;
        seenFolders.append(canonical);
        for (const QFileInfo& entry :
             QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            QString name;
            if (entry.isDir() && isClassicSkinFolder(entry.filePath()))
                name = entry.fileName();
            else if (entry.isFile() &&
                     entry.suffix().compare(QLatin1String("wsz"), Qt::CaseInsensitive) == 0)
                name = entry.completeBaseName();
            // Names are compared with their case, so "Blue" and "blue" are two skins.
            const bool taken =
                std::any_of(skins.begin(), skins.end(),
                            [&](const ClassicSkinLocation& skin) { return skin.name == name; });
            if (!name.isEmpty() && !taken)
                skins.append({name, entry.filePath()});
        }
    }
    // Sorted only after the duplicates are settled, since until then the order of finding decides
    // which skin keeps a name.
    std::sort(skins.begin(), skins.end(),
              [](const ClassicSkinLocation& a, const ClassicSkinLocation& b) {
                  return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
              });
    return skins;
}

// A name that is not found gives a location with an empty path, which is what callers test.
ClassicSkinLocation findClassicSkin(const QString& name) {
    for (const ClassicSkinLocation& skin : findClassicSkins())
        if (skin.name == name)
            return skin;
    return {};
}

// Our own skins come first in the order given, and a classic skin of the same name is left out, in
// line with resolveSkinChoice().
QVector<SkinChoice> listSkinChoices(const QStringList& ownSkinNames) {
    QVector<SkinChoice> choices;
    for (const QString& name : ownSkinNames)
        choices.append({name, SkinChoice::Kind::Own, {}});
    for (const ClassicSkinLocation& skin : findClassicSkins())
        if (!ownSkinNames.contains(skin.name))
            choices.append({skin.name, SkinChoice::Kind::Classic, skin.path});
    return choices;
}

// One of our own names wins without a look at the disk. A name found nowhere also comes back as
// Own with an empty path, so the caller has to cope with an own skin that does not exist.
SkinChoice resolveSkinChoice(const QString& name, const QStringList& ownSkinNames) {
    if (!ownSkinNames.contains(name)) {
        const ClassicSkinLocation classic = findClassicSkin(name);
        if (!classic.path.isEmpty())
            return {name, SkinChoice::Kind::Classic, classic.path};
    }
    return {name, SkinChoice::Kind::Own, {}};
}

// Checks that the archive reads as a skin, then copies it unchanged into the user's folder under
// the first name that will lead back to it. Returns that name, which may carry a number, or the
// name of an identical skin already there. Every failure is thrown as a ClassicSkinError naming
// the source file.
QString installClassicSkin(const QString& path) {
    const QFileInfo source(path);
    const auto fail = [&](const QString& reason) {
        return ClassicSkinError(
            QStringLiteral("Cannot install the skin %1: %2").arg(source.fileName(), reason));
    };
    const qint64 limit = ArchiveLimits{}.maxTotalBytes;
    const QByteArray bytes = fileBytes(path, limit);
    if (bytes.isEmpty())
        throw fail(QStringLiteral("the file cannot be read"));
    // The missing main picture is thrown inside the try on purpose of sharing the catch below,
    // which puts the same opening before either reason.
    try {
        const SkinFiles files = readSkinArchive(bytes);
        if (!files.contains(QStringLiteral("main.bmp")) &&
            !files.contains(QStringLiteral("main.png")))
            throw ClassicSkinError(QStringLiteral("the skin has no main.bmp"));
    } catch (const ClassicSkinError& error) {
        throw fail(error.message());
    }
    const QString folder = userClassicSkinFolder();
    if (!QDir().mkpath(folder))
        throw fail(QStringLiteral("the folder %1 cannot be made").arg(folder));
    const QString baseName = source.completeBaseName();
    // Tries "Blue", then "Blue (2)", up to "Blue (999)". Each `continue` below means that the name
    // is taken by something else.
    for (int number = 1; number < 1000; ++number) {
        const QString name =
            number == 1 ? baseName : QStringLiteral("%1 (%2)").arg(baseName).arg(number);
        const QString target = folder + '/' + name + QStringLiteral(".wsz");
        if (QFileInfo::exists(folder + '/' + name)) // an unpacked skin of that name
            continue;
        // The Skin setting names a skin by its name alone, and one of ours
        // or a skin of a folder listed earlier wins: a name they take would
        // wear another skin than this one.
        if (QFileInfo(QString::fromStdString(platform::programFolder()) + QStringLiteral("Skins/") +
                      name)
                .isFile())
            continue;
        const ClassicSkinLocation listed = findClassicSkin(name);
        // A listed skin at another path would be found instead of the new file. If it is an
        // archive with the same bytes, the skin counts as installed already; an unpacked folder
        // cannot be compared, so the next name is tried.
        if (!listed.path.isEmpty() && listed.path != target) {
            if (QFileInfo(listed.path).isFile() && fileBytes(listed.path, limit) == bytes)
                return name;
            continue;
        }
        // The target itself is there: the same bytes make a repeated install harmless, other bytes
        // are never overwritten.
        if (QFileInfo::exists(target)) {
            if (fileBytes(target, limit) == bytes)
                return name;
            continue;
        }
        // Written beside the target and renamed, so a skin list read
        // meanwhile never sees half a file.
        const QString partial = target + QStringLiteral(".part");
        // Clears what an interrupted install may have left under this name.
        QFile::remove(partial);
        QFile out(partial);
        // The flush belongs to the check: written bytes may still sit in the buffer, and a full
        // disk could otherwise show only after the rename.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush()) {
            out.remove();
            throw fail(QStringLiteral("%1 cannot be written (%2)").arg(target, out.errorString()));
        }
        out.close();
        // rename() does not replace: a file that appeared meanwhile stays.
        if (!QFile::rename(partial, target)) {
            // The partial file is removed before the next name is tried, so none is left behind.
            QFile::remove(partial);
            continue;
        }
        return name;
    }
    throw fail(QStringLiteral("no free name is left"));
}

} // namespace vardeck::skins::classic
