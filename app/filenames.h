// File names between the file system's bytes and the windows' QString,
// without loss (see platform/filenametext.h), and the kinds of file a name's
// extension tells. QFile::encodeName and
// decodeName replace a byte that is not UTF-8, so a name like "na\xEFve.mp3"
// would name another file on the way back.
#pragma once

#include "platform/filefacts.h"
#include "platform/filenametext.h"

#include <QString>
#include <QUrl>

#include <initializer_list>
#include <string>
#include <string_view>

namespace vardeck::app {

inline QString fileNameText(std::string_view bytes) {
    return QString::fromStdU16String(platform::fileNameToUtf16(bytes));
}

inline std::string fileNameBytes(const QString& name) {
    return platform::fileNameFromUtf16(std::u16string_view(
        reinterpret_cast<const char16_t*>(name.utf16()), std::size_t(name.size())));
}

// Whether `name` names a regular file (QFileInfo::isFile would look for
// the name with its odd bytes replaced).
inline bool isRegularFile(const QString& name) {
    return !name.isEmpty() && platform::regularFileExists(fileNameBytes(name));
}

// Whether `name` names a folder (QFileInfo::isDir would look for the name
// with its odd bytes replaced).
inline bool isDirectory(const QString& name) {
    return platform::directoryExists(fileNameBytes(name));
}

// The local file a "file://" address names, with the bytes its
// percent-encoding gives (QUrl::toLocalFile reads them as UTF-8); empty for
// other addresses.
inline QString localFileOf(const QUrl& url) {
    if (!url.isLocalFile())
        return {};
    const QByteArray bytes =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return fileNameText(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

namespace detail {
inline bool hasExtension(const QString& path, std::initializer_list<const char*> extensions) {
    const QString upper = path.toUpper();
    for (const char* extension : extensions)
        if (upper.endsWith(QLatin1String(extension)))
            return true;
    return false;
}
} // namespace detail

// True when the upper-cased extension of `path` is ".M3U", ".M3U8" (an M3U
// list in UTF-8) or ".PLS".
inline bool isPlaylistFileName(const QString& path) {
    return detail::hasExtension(path, {".M3U", ".M3U8", ".PLS"});
}

// True when the upper-cased extension of `path` is ".MP1", ".MP2" or ".MP3".
inline bool isMpegFileName(const QString& path) {
    return detail::hasExtension(path, {".MP1", ".MP2", ".MP3"});
}

// True when the upper-cased extension of `path` is ".WSZ": a classic skin.
inline bool isClassicSkinFileName(const QString& path) {
    return detail::hasExtension(path, {".WSZ"});
}

} // namespace vardeck::app
