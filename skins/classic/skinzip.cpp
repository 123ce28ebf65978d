// The zip reader module (libvardeck_skinzip.so): .wsz archives read with
// libzip from memory. libzip brings libcrypto and libbz2 along, which a
// player that reads no classic skin does not load.
#include "skinziplibrary.h"

#include "classicerror.h"

#include <memory>
#include <new>
#include <zip.h>

namespace vardeck::skins::classic {
namespace {

// Unpacks a skin archive held in memory into a map from lower-case bare file names to contents.
// The table returned by vardeck_skinzip_entries leads to readArchive, which calls readZip and
// turns its errors into a SkinZipResult. readZip checks entry names, picks files by extension and
// folder depth, and unpacks them in chunks against the limits. One bad entry or passed limit ends
// the whole read, so no partial map comes back.
struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// The comparison is case-sensitive, so the name must already be in lower case.
bool isSkinFileName(const QString& lowerName) {
    return lowerName.endsWith(QLatin1String(".bmp")) || lowerName.endsWith(QLatin1String(".png")) ||
           lowerName.endsWith(QLatin1String(".txt")) || lowerName.endsWith(QLatin1String(".cur"));
}

SkinFiles readZip(const QByteArray& bytes, const ArchiveLimits& limits) {
    zip_error_t error;
    zip_error_init(&error);
    // The buffer is borrowed: `bytes` outlives the archive handle.
    zip_source_t* source =
        zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        throw ClassicSkinError(QStringLiteral("the archive cannot be opened"));
    }
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!archive) {
        // Only a successful open hands the source over to the archive; after a failed one it is
        // still ours to free.
        zip_source_free(source);
        // The text belongs to `error`, so it is copied before zip_error_fini releases it.
        const QString reason = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw ClassicSkinError(
            QStringLiteral("the file is not a readable zip archive (%1)").arg(reason));
    }
    zip_error_fini(&error);

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count > limits.maxEntries)
        throw ClassicSkinError(QStringLiteral("the archive holds too many files (%1)").arg(count));

    SkinFiles files;
    QHash<QString, int> depthOf;
    qint64 total = 0;
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), zip_uint64_t(index), 0, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_NAME))
            throw ClassicSkinError(QStringLiteral("the archive is damaged"));
        const QString name = QString::fromUtf8(stat.name);
        // This comes before the extension filter, so an unsafe name fails the archive even on an
        // entry that would be skipped.
        if (!isSafeArchiveName(name))
            throw ClassicSkinError(
                QStringLiteral("the archive holds an unsafe file name (%1)").arg(name));
        QString path = name;
        // With backslashes as separators too, "Skin\MAIN.BMP" gives the bare name "main.bmp" at
        // depth 1.
        path.replace('\\', '/');
        const QString bare = path.mid(path.lastIndexOf('/') + 1).toLower();
        if (bare.isEmpty() || !isSkinFileName(bare))
            continue;
        const int depth = int(path.count('/'));
        // The copy nearest the root wins, and the first one at equal depth: "main.bmp" (0)
        // replaces "a/main.bmp" (1), whatever their order.
        if (depthOf.contains(bare) && depthOf.value(bare) <= depth)
            continue;

        std::unique_ptr<zip_file_t, ZipFileCloser> file(
            zip_fopen_index(archive.get(), zip_uint64_t(index), 0));
        if (!file)
            throw ClassicSkinError(QStringLiteral("the file %1 in the archive cannot be read (%2)")
                                       .arg(name, QString::fromUtf8(zip_strerror(archive.get()))));
        const qint64 compressed = (stat.valid & ZIP_STAT_COMP_SIZE) ? qint64(stat.comp_size) : 0;
        QByteArray content;
        char chunk[64 * 1024];
        for (;;) {
            const zip_int64_t got = zip_fread(file.get(), chunk, sizeof chunk);
            if (got < 0)
                throw ClassicSkinError(
                    QStringLiteral("the file %1 in the archive is damaged").arg(name));
            if (got == 0)
                break;
            content.append(chunk, qsizetype(got));
            // Bytes of a copy that is replaced later still count towards the total.
            total += got;
            // Checking the bytes really unpacked, after each chunk, keeps the overshoot within one
            // chunk of 64 KiB.
            if (content.size() > limits.maxFileBytes)
                throw ClassicSkinError(QStringLiteral("the file %1 is too large").arg(name));
            if (total > limits.maxTotalBytes)
                throw ClassicSkinError(QStringLiteral("the archive unpacks to too much data"));
            // Small files may pack at any ratio up to the floor. An unknown or zero packed size
            // counts as 1 byte.
            if (content.size() > limits.ratioFloorBytes &&
                content.size() > limits.maxRatio * std::max<qint64>(compressed, 1))
                throw ClassicSkinError(
                    QStringLiteral("the file %1 unpacks far beyond its packed size").arg(name));
        }
        depthOf.insert(bare, depth);
        files.insert(bare, content);
    }
    return files;
}

// No exception leaves the module: the loading side throws again.
SkinZipResult readArchive(const QByteArray& archive, const ArchiveLimits& limits, SkinFiles& files,
                          QString& reason) {
    try {
        // `files` is assigned only once readZip returns, so a failure leaves the caller's map as
        // it was.
        files = readZip(archive, limits);
        return SkinZipResult::Read;
    } catch (const ClassicSkinError& error) {
        reason = error.message();
        return SkinZipResult::Failed;
    } catch (const std::bad_alloc&) {
        // `reason` stays untouched here, as building a text would need memory again.
        return SkinZipResult::OutOfMemory;
    }
}

constexpr SkinZipEntries entries{readArchive};

} // namespace
} // namespace vardeck::skins::classic

// C linkage and default visibility keep this name findable by the string the loader passes.
extern "C" __attribute__((visibility("default"))) const vardeck::skins::classic::SkinZipEntries*
vardeck_skinzip_entries() {
    return &vardeck::skins::classic::entries;
}
