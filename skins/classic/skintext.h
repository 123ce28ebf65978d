// The ini-like text files of classic skins (pledit.txt, region.txt).
#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace vardeck::skins::classic {

// Bytes of a text file written on Windows: UTF-8 when valid, else Latin-1.
QString skinText(const QByteArray& bytes);

// The key=value lines of the section `[name]` (name in any case; a section
// given twice: both, in order), keys and values trimmed. Lines outside
// sections, without '=' or starting with ';' are skipped.
std::vector<std::pair<QString, QString>> iniSection(const QByteArray& bytes, const QString& name);

} // namespace vardeck::skins::classic
