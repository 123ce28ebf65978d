// Expansion of the "%1" ... "%10" title templates.
#include "app/titleformat.h"

#include "media/codepage.h"

#include <algorithm>
#include <utility>

namespace vardeck::core {

TitleTemplate::TitleTemplate(const QString& text) {
    QString literal;
    const auto flushLiteral = [&] {
        if (!literal.isEmpty())
            m_pieces.push_back({0, std::exchange(literal, QString())});
    };
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        const QChar next = i + 1 < size ? text[i + 1] : QChar();
        int placeholder = 0;
        if (c == u'%' && next == u'1' && i + 2 < size && text[i + 2] == u'0')
            placeholder = 10;
        else if (c == u'%' && next >= u'1' && next <= u'9')
            placeholder = next.unicode() - u'0';
        if (placeholder == 0) {
            literal += c;
            continue;
        }
        flushLiteral();
        m_pieces.push_back({placeholder, QString()});
        m_used |= 1u << placeholder;
        i += placeholder == 10 ? 2 : 1;
    }
    flushLiteral();
}

QString TitleTemplate::expand(const TitleValues& values) const {
    QString result;
    for (const Piece& piece : m_pieces) {
        switch (piece.placeholder) {
        case 0: result += piece.text; break;
        case 1: result += values.artist; break;
        case 2: result += values.title; break;
        case 3: result += values.album; break;
        case 4: result += values.year; break;
        case 5: result += values.comment; break;
        case 6: result += values.genre; break;
        case 7: result += formatDayTime(values.duration); break;
        case 8: result += QString::number(values.number); break;
        case 9: result += folderOf(values.fileName); break;
        case 10: result += nameWithoutExtension(values.fileName); break;
        }
    }
    return result;
}

QString expandTitleTemplate(const QString& text, const TitleValues& values) {
    return TitleTemplate(text).expand(values);
}

QString formatDayTime(long long seconds) {
    seconds = std::max(seconds, 0LL);
    const int hours = int(seconds / 3600 % 24);
    const int minutes = int(seconds / 60 % 60);
    const int secs = int(seconds % 60);
    // Built by hand: this runs for every line of a long playlist.
    const char16_t text[8] = {char16_t(u'0' + hours / 10),   char16_t(u'0' + hours % 10),   u':',
                              char16_t(u'0' + minutes / 10), char16_t(u'0' + minutes % 10), u':',
                              char16_t(u'0' + secs / 10),    char16_t(u'0' + secs % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 8);
}

QString folderOf(const QString& path) {
    return path.left(path.lastIndexOf(u'/') + 1);
}

QString nameWithoutExtension(const QString& path) {
    const qsizetype nameLength = path.size() - (path.lastIndexOf(u'/') + 1);
    return nameLength > 4 ? path.mid(path.size() - nameLength, nameLength - 4) : QString();
}

QString fileNameForTitle(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

QString fromRecordText(std::string_view bytes) {
    // Most tags are plain ASCII: no need for the code page converter then.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    if (ascii)
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    return QString::fromStdString(media::tagTextUtf8(bytes));
}

} // namespace vardeck::core
