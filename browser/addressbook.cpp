// Reading and writing "AddressBrw.txt".
#include "browser/addressbook.h"

#include <QFile>
#include <QSaveFile>

namespace vardeck::browser {

QStringList readAddressBook(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    bytes.replace("\r\n", "\n");
    bytes.replace('\r', '\n');
    QStringList folders;
    for (const QByteArray& line : bytes.split('\n'))
        if (!line.isEmpty())
            folders.push_back(QFile::decodeName(line));
    return folders;
}

bool writeAddressBook(const QString& path, const QStringList& folders) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString& folder : folders)
        file.write(QFile::encodeName(folder) + "\r\n");
    return file.commit();
}

} // namespace vardeck::browser
