// Classic skins' ini-like text files.
#include "skintext.h"

#include <QStringDecoder>
#include <QStringList>

namespace vardeck::skins::classic {

// Decodes a skin's text as UTF-8 or, if any of it is invalid, wholly as Latin-1, and picks one
// section's pairs out of the result, line by line.
QString skinText(const QByteArray& bytes) {
    // Stateless: a sequence cut off at the end is an error, not pending.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

std::vector<std::pair<QString, QString>> iniSection(const QByteArray& bytes, const QString& name) {
    std::vector<std::pair<QString, QString>> pairs;
    QString text = skinText(bytes);
    text.replace('\r', '\n');
    bool inside = false;
    for (const QString& raw : text.split('\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith('[')) {
            const qsizetype end = line.indexOf(']');
            // A '[' line without a ']' gives end -1, so it too ends the section being read.
            inside =
                end > 0 && line.mid(1, end - 1).trimmed().compare(name, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // A line with an empty key, such as "=5", is dropped; "a=b=c" splits at the first '=' into
        // "a" and "b=c".
        if (!inside || equals <= 0 || line.startsWith(';'))
            continue;
        pairs.emplace_back(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return pairs;
}

} // namespace vardeck::skins::classic
