// Reading a classic skin's files out of a .wsz archive (a zip) in memory.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace vardeck::skins::classic {

// A skin's files by bare file name in lower case ("main.bmp"), as read from
// an archive or a folder.
using SkinFiles = QHash<QString, QByteArray>;

// What the reader accepts from one archive. A zip's declared sizes are not
// trusted: the limits are checked against the bytes actually inflated.
struct ArchiveLimits {
    qint64 maxEntries = 1000;                // real skins hold a few dozen files
    qint64 maxFileBytes = 16 * 1024 * 1024;  // one inflated file
    qint64 maxTotalBytes = 64 * 1024 * 1024; // all inflated files together
    // A file inflating beyond ratioFloorBytes to more than maxRatio times its
    // compressed size is a bomb; flat bitmaps below the floor compress well.
    qint64 maxRatio = 200;
    qint64 ratioFloorBytes = 1024 * 1024;
};

// The skin files of the zip `archive`: entries ending in .bmp, .png, .txt or
// .cur, by bare name (any folder part dropped, `\` read as a separator,
// names in any case). Where two entries share a bare name, the one nearer
// the archive's root wins, then the first. Nothing is written anywhere.
// Throws ClassicSkinError with the reason ("the archive is damaged", "the
// archive holds too many files", "the file main.bmp is too large",
// "the archive holds an unsafe file name (../x.bmp)", ...).
SkinFiles readSkinArchive(const QByteArray& archive, const ArchiveLimits& limits = {});

// Whether `name` (an archive entry's name, `\` or `/` separated) is one a
// skin may hold: relative, without `..` parts. Inline: the zip reader
// module asks it too.
inline bool isSafeArchiveName(const QString& name) {
    QString path = name;
    path.replace('\\', '/');
    if (path.startsWith('/') || (path.size() >= 2 && path[1] == ':'))
        return false;
    const QStringList parts = path.split('/');
    return !parts.contains(QStringLiteral(".."));
}

} // namespace vardeck::skins::classic
