// The file browser's line template and statistics text.
#include "browser/linetemplate.h"

#include "media/codepage.h"
#include "media/mpegaudio.h"

namespace vardeck::browser {

namespace {

QString recordText(const std::string& bytes, const char* codePage) {
    return QString::fromStdString(media::toUtf8(bytes, codePage ? codePage : media::DefaultCodePage));
}

QString twoDigits(long long value) { return QString::number(value).rightJustified(2, QLatin1Char('0')); }

// The name part of `path` without its last four characters (".mp3").
QString nameWithoutExtension(const QString& path) {
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    return name.size() > 4 ? name.left(name.size() - 4) : QString();
}

QString folderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QStringLiteral("/") : path.left(slash + 1);
}

} // namespace

LineValues lineValuesOf(const media::TMPEGAudio& song, int index, const QString& path,
                        const char* codePage) {
    LineValues values;
    values.artist = recordText(song.GetArtist(), codePage);
    values.title = recordText(song.GetTitle(), codePage);
    values.album = recordText(song.Data.Album.str(), codePage);
    values.year = recordText(song.Data.Year.str(), codePage);
    values.comment = recordText(song.Data.Comment.str(), codePage);
    values.genre = QString::fromStdString(song.GetGenreName());
    values.duration = song.Data.Duration;
    values.index = index;
    values.path = path;
    return values;
}

QString expandLineTemplate(const QString& lineTemplate, const LineValues& values) {
    QString out;
    out.reserve(lineTemplate.size() + 64);
    const qsizetype n = lineTemplate.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = lineTemplate[i];
        if (c != QLatin1Char('%') || i + 1 >= n || !lineTemplate[i + 1].isDigit()
            || lineTemplate[i + 1].unicode() > '9') {
            out += c;
            continue;
        }
        int number = lineTemplate[i + 1].unicode() - '0';
        ++i;
        if (number == 1 && i + 1 < n && lineTemplate[i + 1] == QLatin1Char('0')) {
            number = 10;
            ++i;
        }
        switch (number) {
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
        default: break; // %0 stands for nothing
        }
    }
    return out;
}

QString formatClock(long long seconds) {
    const long long s = seconds < 0 ? 0 : seconds % 86400;
    return twoDigits(s / 3600) + QLatin1Char(':') + twoDigits(s / 60 % 60) + QLatin1Char(':')
           + twoDigits(s % 60);
}

QString statisticsText(long long files, long long bytes, long long seconds) {
    return QStringLiteral("%1 songs, %2 MB, %3 hr")
        .arg(files)
        .arg(bytes / 1048576)
        .arg(formatClock(seconds));
}

} // namespace vardeck::browser
