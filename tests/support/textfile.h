// Test helper: a text file the code under test wrote, read as UTF-8.
#pragma once

#include <QFile>
#include <QString>

namespace vardeck::test {

// The file's text; empty when it cannot be read.
inline QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace vardeck::test
