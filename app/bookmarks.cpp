// Reading and writing "Bookmarks.txt".
#include "app/bookmarks.h"

#include <QFile>
#include <QSaveFile>

QStringList readBookmarks(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {}; // no history yet: the list stays empty
    const QString text = QString::fromUtf8(file.readAll());
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast(); // the last line's end
    return lines;
}

bool writeBookmarks(const QString& path, const QStringList& addresses) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    for (const QString& address : addresses)
        file.write((address + QLatin1Char('\n')).toUtf8());
    return file.commit();
}
