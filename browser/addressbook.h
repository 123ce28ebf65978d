// The browser's address book file "AddressBrw.txt": one folder per line.
#pragma once

#include <QString>
#include <QStringList>

namespace vardeck::browser {

// The folders in `path`, in file order; a line may end in CR LF, CR or LF;
// empty lines are skipped. An empty list when the file cannot be read.
QStringList readAddressBook(const QString& path);

// Writes `folders` to `path`, each line ending in CR LF, replacing the file
// in one step. Returns false when it could not be written.
bool writeAddressBook(const QString& path, const QStringList& folders);

} // namespace vardeck::browser
