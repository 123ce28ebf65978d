// File names between the file system's bytes and the windows' QString,
// without loss (see platform/filenametext.h). QFile::encodeName and
// decodeName replace a byte that is not UTF-8, so a name like "na\xEFve.mp3"
// would name another file on the way back.
#pragma once

#include "platform/filefacts.h"
#include "platform/filenametext.h"

#include <QString>
#include <QUrl>

#include <string>
#include <string_view>

namespace vardeck::app {

inline QString fileNameText(std::string_view bytes) {
    return QString::fromStdU16String(platform::fileNameToUtf16(bytes));
}

inline std::string fileNameBytes(const QString& name) {
    return platform::fileNameFromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(name.utf16()),
                                                           std::size_t(name.size())));
}

// Whether `name` names a regular file (QFileInfo::isFile would look for
// the name with its odd bytes replaced).
inline bool isRegularFile(const QString& name) {
    return !name.isEmpty() && platform::regularFileExists(fileNameBytes(name));
}

// The local file a "file://" address names, with the bytes its
// percent-encoding gives (QUrl::toLocalFile reads them as UTF-8); empty for
// other addresses.
inline QString localFileOf(const QUrl& url) {
    if (!url.isLocalFile())
        return {};
    const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return fileNameText(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

} // namespace vardeck::app
