// The Open URL window's address history, "Bookmarks.txt": one address a
// line, in UTF-8.
#pragma once

#include <QString>
#include <QStringList>

// The addresses in `path`, in file order; empty when the file cannot be read.
QStringList readBookmarks(const QString& path);

// Writes `addresses` to `path`, replacing the file in one step; false when it
// could not be written.
bool writeBookmarks(const QString& path, const QStringList& addresses);
