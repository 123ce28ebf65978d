// Covers written to the cache folder for other programs.
#include "app/covercache.h"

#include "app/filenames.h"
#include "media/cover.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace vardeck::app {

namespace {

// Used both to name the pictures and to find them in trim(), which therefore leaves other files in
// the folder alone.
constexpr const char* Prefix = "cover-";

} // namespace

CoverCache::CoverCache(QString folder) : m_folder(std::move(folder)) {
    if (m_folder.isEmpty())
        m_folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                   QStringLiteral("/vardeck");
}

QString CoverCache::urlFor(const QString& path) {
    const std::string picture = media::readFrontCover(fileNameBytes(path));
    if (picture.empty())
        return {};
    // fromRawData() does not copy: `picture` must stay alive and unchanged as long as `bytes` is
    // used.
    const QByteArray bytes = QByteArray::fromRawData(picture.data(), qsizetype(picture.size()));
    const QMimeType type = QMimeDatabase().mimeTypeForData(bytes);
    const QString suffix =
        type.preferredSuffix().isEmpty() ? QStringLiteral("img") : type.preferredSuffix();
    // The first 20 of the 40 hex digits of the hash make the name, so equal pictures get equal
    // names.
    const QString name =
        QLatin1String(Prefix) +
        QString::fromLatin1(
            QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(20)) +
        QLatin1Char('.') + suffix;
    if (!QDir().mkpath(m_folder))
        return {};
    const QString file = m_folder + QLatin1Char('/') + name;
    if (QFileInfo::exists(file)) {
        // Asked for again: among the newest, so the trim keeps it.
        if (QFile picked(file); picked.open(QIODevice::ReadOnly))
            picked.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
    } else {
        // QSaveFile puts the file under its final name only at commit(), so another program cannot
        // open a half-written cover.
        QSaveFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            return {};
        trim();
    }
    return QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
}

void CoverCache::trim() {
    // QDir::Time sorts the newest first, so the loop removes from index Kept on: of 9 pictures
    // only the one at index 8, the oldest, goes.
    const QFileInfoList pictures = QDir(m_folder).entryInfoList(
        {QLatin1String(Prefix) + QLatin1Char('*')}, QDir::Files, QDir::Time);
    for (qsizetype i = Kept; i < pictures.size(); ++i)
        QFile::remove(pictures[i].filePath());
}

} // namespace vardeck::app
