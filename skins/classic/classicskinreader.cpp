// Classic skin loading: files in, a complete ClassicSkin out.
#include "classicskinreader.h"

#include "classicerror.h"
#include "classicpictures.h"
#include "platform/programfolder.h"
#include "pleditlook.h"
#include "skincursor.h"
#include "skinimage.h"
#include "skinregion.h"
#include "viscolor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <algorithm>

namespace vardeck::skins::classic {
namespace {

// The first of name.bmp, name.png that the skin holds.
const QByteArray* pictureFile(const SkinFiles& files, const QString& name, QString* fileName) {
    // The suffix order decides: a skin holding both main.bmp and main.png uses the BMP. `fileName`
    // is written only on a match, so after a null result it still holds whatever the caller had in
    // it.
    for (const char* suffix : {".bmp", ".png"}) {
        const auto it = files.constFind(name + QLatin1String(suffix));
        if (it != files.constEnd()) {
            *fileName = it.key();
            // Points into `files` itself, so it is good only while that container lives and is not
            // changed.
            return &*it;
        }
    }
    return nullptr;
}

// The fill is needed because a new QImage of a given size holds uninitialised pixels.
QImage blankPicture(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    return image;
}

// Reads a whole file but at most `limit` bytes. Both failures throw with the bare file name and
// not the full path, as the text ends up in the message loadClassicSkin() builds.
QByteArray readBounded(const QString& path, qint64 limit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ClassicSkinError(QStringLiteral("%1 cannot be opened (%2)")
                                   .arg(QFileInfo(path).fileName(), file.errorString()));
    if (file.size() > limit)
        throw ClassicSkinError(
            QStringLiteral("the file %1 is too large").arg(QFileInfo(path).fileName()));
    // The cap is repeated here because the size was only asked beforehand; a file that has grown
    // since still cannot fill more than `limit` bytes.
    return file.read(limit);
}

} // namespace

// Works in passes whose order matters: measure all pictures, decode them, apply the skin's own
// substitutes, fill the gaps from `base`, then read the texts and cursors. `base` may be null.
ClassicSkin buildClassicSkin(const SkinFiles& files, const QString& name, const ClassicSkin* base) {
    ClassicSkin skin;
    skin.name = name;
    QString fileName;
    // Checked on its own because the filling further down replaces missing pictures without any
    // error.
    if (!pictureFile(files, QStringLiteral("main"), &fileName))
        throw ClassicSkinError(QStringLiteral("the skin has no main.bmp"));
    // Each picture is bounded on its own; together they must not take more
    // than a few dozen megabytes either. Both are checked before decoding.
    QList<std::pair<QString, QString>> present; // picture name, file name
    // Sum of width times height over all known pictures. The first pass only adds up sizes, so a
    // skin over the limit is refused before memory is spent on a decoded image.
    qint64 pixels = 0;
    for (const ClassicPicture& picture : classicPictures()) {
        const QString pictureName = QString::fromLatin1(picture.name);
        if (const QByteArray* bytes = pictureFile(files, pictureName, &fileName)) {
            const QSize size = checkedPictureSize(*bytes, fileName);
            // The cast comes before the multiplication so that the product is made in 64 bits:
            // 50000 x 50000 is 2,500,000,000, which a 32-bit int cannot hold.
            pixels += qint64(size.width()) * size.height();
            present.append({pictureName, fileName});
        }
    }
    if (pixels > MaxSkinPixels)
        throw ClassicSkinError(QStringLiteral("the skin's pictures are too large together"));
    for (const auto& [pictureName, file] : present)
        skin.pictures.insert(pictureName, decodeSkinPicture(files.value(file), file));
    // The classic players' own fall-backs come before the base skin's.
    if (!skin.pictures.contains(QStringLiteral("balance")) &&
        skin.pictures.contains(QStringLiteral("volume")))
        skin.pictures.insert(QStringLiteral("balance"),
                             skin.pictures.value(QStringLiteral("volume")));
    // paintTime() tells the two layouts apart by the picture's width, so numbers may stand in
    // under this name.
    if (!skin.pictures.contains(QStringLiteral("nums_ex")) &&
        skin.pictures.contains(QStringLiteral("numbers")))
        skin.pictures.insert(QStringLiteral("nums_ex"),
                             skin.pictures.value(QStringLiteral("numbers")));
    // Only required pictures are filled in; an optional one the skin lacks stays absent from the
    // map. A base that has no such picture either gives a null image, and the blank one is used.
    for (const ClassicPicture& picture : classicPictures()) {
        const QString pictureName = QString::fromLatin1(picture.name);
        if (!picture.required || skin.pictures.contains(pictureName))
            continue;
        const QImage fromBase = base ? base->picture(pictureName) : QImage();
        skin.pictures.insert(pictureName,
                             fromBase.isNull() ? blankPicture(picture.size) : fromBase);
    }

    // Gives an empty array for a file the skin lacks, which is why the colours and the playlist
    // look test contains() first: a missing file must lead to the base, not to parsing nothing.
    const auto text = [&](const char* file) { return files.value(QLatin1String(file)); };
    skin.visColors = files.contains(QStringLiteral("viscolor.txt"))
                         ? parseVisColors(text("viscolor.txt"))
                     : base ? base->visColors
                            : defaultVisColors();
    // With neither the file nor a base, the playlist look keeps the values ClassicSkin starts
    // with.
    if (files.contains(QStringLiteral("pledit.txt")))
        skin.playlist = parsePlaylistLook(text("pledit.txt"));
    else if (base)
        skin.playlist = base->playlist;
    // Regions are not taken from the base: without region.txt the parser is simply given empty
    // input.
    skin.regions = parseRegions(text("region.txt"));

    // A cursor is a pixmap, which needs the GUI; a reader without one (a
    // command-line tool, a fuzzer) keeps the rest of the skin.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
            if (!it.key().endsWith(QLatin1String(".cur")))
                continue;
            // A cursor file that yields no cursor is skipped and does not fail the skin. The key
            // loses its four-character ".cur", so "normal.cur" is stored as "normal".
            if (const auto cursor = parseCursorFile(it.value()))
                skin.cursors.insert(it.key().chopped(4),
                                    QCursor(QPixmap::fromImage(cursor->image), cursor->hotSpot.x(),
                                            cursor->hotSpot.y()));
        }
    }
    return skin;
}

SkinFiles readSkinFolder(const QString& path) {
    const ArchiveLimits limits;
    QDir folder(path);
    if (!folder.exists())
        throw ClassicSkinError(QStringLiteral("the folder cannot be read"));
    SkinFiles files;
    qint64 total = 0;
    // Sorting by name makes the choice between names that differ only in case independent of the
    // order the file system lists them in. Subfolders are not entered.
    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
    // Counts every listed file, also those the extension test below would pass over.
    if (entries.size() > limits.maxEntries)
        throw ClassicSkinError(
            QStringLiteral("the folder holds too many files (%1)").arg(entries.size()));
    for (const QFileInfo& entry : entries) {
        // Lower case is required, not cosmetic: buildClassicSkin() looks files up by exact
        // lower-case keys such as "viscolor.txt".
        const QString bare = entry.fileName().toLower();
        if (!bare.endsWith(QLatin1String(".bmp")) && !bare.endsWith(QLatin1String(".png")) &&
            !bare.endsWith(QLatin1String(".txt")) && !bare.endsWith(QLatin1String(".cur")))
            continue;
        // Two files differing only in case: the first by name wins, as
        // an archive's first entry does.
        if (files.contains(bare))
            continue;
        const QByteArray bytes = readBounded(entry.filePath(), limits.maxFileBytes);
        // The total is checked after each read, so memory use can pass the total limit by one file
        // at most, and that file is itself bounded.
        total += bytes.size();
        if (total > limits.maxTotalBytes)
            throw ClassicSkinError(QStringLiteral("the folder holds too much data"));
        files.insert(bare, bytes);
    }
    return files;
}

ClassicSkin loadClassicSkin(const QString& path, const ClassicSkin* base) {
    const QFileInfo info(path);
    // Only the last extension is dropped: "my.skin.wsz" is named "my.skin". A folder keeps its
    // full name, dots included.
    const QString name = info.isDir() ? info.fileName() : info.completeBaseName();
    try {
        // Thrown inside the try block so that this reason gets the same "Cannot read the skin"
        // prefix as those from the readers and the builder.
        if (!info.exists())
            throw ClassicSkinError(QStringLiteral("it does not exist"));
        // The limit on the unpacked total also serves as the limit on the size of the archive file
        // itself.
        const SkinFiles files =
            info.isDir() ? readSkinFolder(path)
                         : readSkinArchive(readBounded(path, ArchiveLimits{}.maxTotalBytes));
        return buildClassicSkin(files, name, base);
    } catch (const ClassicSkinError& error) {
        throw ClassicSkinError(
            QStringLiteral("Cannot read the skin %1: %2").arg(name, error.message()));
    }
}

ClassicSkin loadBaseClassicSkin() {
    const QString path = QString::fromStdString(
        platform::shippedPath(std::string("Skins/") + BaseClassicSkinName + ".wsz"));
    try {
        // No base is passed, since this skin is the base; required pictures it lacks become blank
        // ones.
        return loadClassicSkin(path, nullptr);
    } catch (const ClassicSkinError&) {
        return blankClassicSkin();
    }
}

// Carries the base skin's name, so the name does not tell whether the shipped skin was read.
// Optional pictures stay absent, and the other members keep their initial values.
ClassicSkin blankClassicSkin() {
    ClassicSkin blank;
    blank.name = QString::fromLatin1(BaseClassicSkinName);
    blank.visColors = defaultVisColors();
    for (const ClassicPicture& picture : classicPictures())
        if (picture.required)
            blank.pictures.insert(QString::fromLatin1(picture.name), blankPicture(picture.size));
    return blank;
}

} // namespace vardeck::skins::classic
