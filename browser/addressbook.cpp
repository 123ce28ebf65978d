// Reading and writing "AddressBrw.txt".
#include "browser/addressbook.h"

#include "app/filenames.h"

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
            folders.push_back(
                app::fileNameText(std::string_view(line.constData(), std::size_t(line.size()))));
    return folders;
}

bool writeAddressBook(const QString& path, const QStringList& folders) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString& folder : folders)
        file.write(QByteArray::fromStdString(app::fileNameBytes(folder) + "\r\n"));
    return file.commit();
}

} // namespace vardeck::browser
