// The song templates' scanner and the formats of their fields.
#include "app/songtemplate.h"

#include <algorithm>
#include <utility>

namespace vardeck::app {

// Cuts a template into pieces once and joins them with the values of each song. The constructor
// collects ordinary characters in `literal` and flushes them when a field or a removed placeholder
// interrupts the run: with %1 as artist and %2 as title, "%1 - %2" becomes artist, " - ", title.
// expand() then appends piece after piece, sending the duration and the path through the format
// functions below.
SongTemplate::SongTemplate(const QString& text, const PlaceholderTable& table) {
    QString literal;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        // Past the end this is a null QChar, which sorts below '0', so a trailing "%" stays
        // literal.
        const QChar next = i + 1 < size ? text[i + 1] : QChar();
        if (text[i] != u'%' || next < u'0' || next > u'9') {
            literal += text[i];
            continue;
        }
        int placeholder = next.unicode() - u'0';
        qsizetype length = 2;
        // Only a following "0" extends the match: "%12" is %1 and then the text "2".
        if (placeholder == 1 && i + 2 < size && text[i + 2] == u'0') {
            placeholder = 10;
            length = 3;
        }
        const SongField field = table[std::size_t(placeholder)];
        // Copying `length` characters keeps an unreplaced "%10" whole.
        if (field == SongField::Literal) {
            literal += text.mid(i, length);
        } else {
            // The exchange leaves `literal` empty, ready for the next run of text.
            if (!literal.isEmpty())
                m_pieces.push_back({SongField::Literal, std::exchange(literal, QString())});
            if (field != SongField::Nothing)
                m_pieces.push_back({field, QString()});
            m_used |= 1u << unsigned(field);
        }
        // The loop's own ++i takes the last step: "%10" moves 2 here and 1 there.
        i += length - 1;
    }
    if (!literal.isEmpty())
        m_pieces.push_back({SongField::Literal, std::move(literal)});
}

QString SongTemplate::expand(const SongFieldValues& values) const {
    QString result;
    for (const Piece& piece : m_pieces) {
        switch (piece.field) {
        case SongField::Literal:
            result += piece.text;
            break;
        case SongField::Nothing:
            break;
        case SongField::Artist:
            result += values.artist;
            break;
        case SongField::Title:
            result += values.title;
            break;
        case SongField::Album:
            result += values.album;
            break;
        case SongField::Year:
            result += values.year;
            break;
        case SongField::Comment:
            result += values.comment;
            break;
        case SongField::Genre:
            result += values.genre;
            break;
        case SongField::Duration:
            result += clockText(values.duration);
            break;
        case SongField::Number:
            result += QString::number(values.number);
            break;
        case SongField::Folder:
            result += folderOf(values.path);
            break;
        case SongField::Name:
            result += nameWithoutExtension(values.path);
            break;
        }
    }
    return result;
}

// 3725 seconds give 1, 2 and 5, so "01:02:05". The modulo 24 keeps the hours at two digits, which
// the fixed 8 characters rely on.
QString clockText(long long seconds) {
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

// Without a slash lastIndexOf gives -1, so the length is 0 and the result empty.
QString folderOf(const QString& path) {
    return path.left(path.lastIndexOf(u'/') + 1);
}

// For "a/song.mp3" the name has 8 characters, and the 4 from index 2 remain: "song".
QString nameWithoutExtension(const QString& path) {
    const qsizetype nameLength = path.size() - (path.lastIndexOf(u'/') + 1);
    return nameLength > 4 ? path.mid(path.size() - nameLength, nameLength - 4) : QString();
}

// The division drops the remainder: 3000000 bytes read as 2 MB.
QString songTotalsText(long long songs, long long bytes, long long seconds) {
    return QStringLiteral("%1 songs, %2 MB, %3 hr")
        .arg(songs)
        .arg(bytes / 1048576)
        .arg(clockText(seconds));
}

} // namespace vardeck::app
