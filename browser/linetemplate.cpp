// The file browser's line template and statistics text.
#include "browser/linetemplate.h"

#include "media/codepage.h"
#include "media/mpegaudio.h"

#include <utility>

namespace vardeck::browser {

namespace {

// Turns a template into a list of parts once and then builds any number of lines from it. The
// constructor cuts the text into literals and placeholder numbers and marks the numbers in use;
// valuesOf decodes just the marked tag texts of a song, and expand joins the parts in order.
// Values should be expanded by the template that collected them, because a text it does not use
// stays empty. Line durations and the folder statistics share the same clock format.
QString recordText(const std::string& bytes, const char* codePage) {
    return QString::fromStdString(media::tagTextUtf8(bytes, codePage ? codePage : media::DefaultCodePage));
}

QString twoDigits(long long value) { return QString::number(value).rightJustified(2, QLatin1Char('0')); }

// The name part of `path` without its last four characters (".mp3").
QString nameWithoutExtension(const QString& path) {
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    // Four characters go whatever they are: "a.mp3" gives "a", while a name of four characters or
    // fewer gives an empty text.
    return name.size() > 4 ? name.left(name.size() - 4) : QString();
}

QString folderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QStringLiteral("/") : path.left(slash + 1);
}

} // namespace

LineTemplate::LineTemplate(const QString& text) {
    QString literal;
    // The bounds check lets the scan look one character ahead, so a "%" at the very end stays
    // literal.
    const auto isDigitAt = [&](qsizetype i) {
        return i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9');
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('%') || !isDigitAt(i + 1)) {
            literal += text[i];
            continue;
        }
        int number = text[i + 1].unicode() - '0';
        ++i;
        // Ten is tried before one: "%105" becomes placeholder 10 and the literal "5", "%12"
        // placeholder 1 and the literal "2".
        if (number == 1 && i + 1 < text.size() && text[i + 1] == QLatin1Char('0')) {
            number = 10;
            ++i;
        }
        if (!literal.isEmpty())
            m_parts.push_back({-1, std::exchange(literal, QString())});
        if (number != 0) { // %0 stands for nothing
            m_parts.push_back({number, QString()});
            m_uses[number] = true;
        }
    }
    if (!literal.isEmpty())
        m_parts.push_back({-1, literal});
}

LineValues LineTemplate::valuesOf(const media::TMPEGAudio& song, int index, const QString& path,
                                  const char* codePage) const {
    LineValues values;
    if (m_uses[1])
        values.artist = recordText(song.GetArtist(), codePage);
    if (m_uses[2])
        values.title = recordText(song.GetTitle(), codePage);
    if (m_uses[3])
        values.album = recordText(song.GetAlbum(), codePage);
    if (m_uses[4])
        values.year = recordText(song.GetYear(), codePage);
    if (m_uses[5])
        values.comment = recordText(song.GetComment(), codePage);
    if (m_uses[6])
        values.genre = recordText(song.GetGenreName(), codePage);
    values.duration = song.Data.Duration;
    values.index = index;
    values.path = path;
    return values;
}

QString LineTemplate::expand(const LineValues& values) const {
    QString out;
    for (const Part& part : m_parts) {
        switch (part.placeholder) {
        case 1: out += values.artist; break;
        case 2: out += values.title; break;
        case 3: out += values.album; break;
        case 4: out += values.year; break;
        case 5: out += values.comment; break;
        case 6: out += values.genre; break;
        case 7: out += formatClock(values.duration); break;
        case 8: out += QString::number(values.index + 1); break;
        case 9: out += nameWithoutExtension(values.path); break;
        case 10: out += folderOf(values.path); break;
        default: out += part.text; break;
        }
    }
    return out;
}

QString formatClock(long long seconds) {
    // 90061 seconds, a day and 3661 seconds, leave 3661 and show as "01:01:01".
    const long long s = seconds < 0 ? 0 : seconds % 86400;
    return twoDigits(s / 3600) + QLatin1Char(':') + twoDigits(s / 60 % 60) + QLatin1Char(':')
           + twoDigits(s % 60);
}

QString statisticsText(long long files, long long bytes, long long seconds) {
    // The division drops the fraction: a folder under 1048576 bytes shows 0 MB.
    return QStringLiteral("%1 songs, %2 MB, %3 hr")
        .arg(files)
        .arg(bytes / 1048576)
        .arg(formatClock(seconds));
}

} // namespace vardeck::browser
