// The file browser's line template: "%0" ... "%10" expanded for one song of
// the folder listing, and the folder statistics line. No windows involved.
#pragma once

#include <QList>
#include <QString>

namespace vardeck::media {
class TMPEGAudio;
}

namespace vardeck::browser {

// What a browser line can show of one file.
struct LineValues {
    QString artist;   // %1, the song's artist getter (substitute text without tag)
    QString title;    // %2, the title getter
    QString album;    // %3
    QString year;     // %4
    QString comment;  // %5
    QString genre;    // %6, the genre's name
    int duration = 0; // %7, seconds
    int index = 0;    // %8 shows index + 1
    QString path;     // %9 its name without extension, %10 its folder
};

// A line template read once for a whole listing: "%0" ... "%10" are its
// placeholders. Scanning left to right, "%10" and "%0" ... "%9" are
// replaced ("%0" by nothing); any other "%" stays. Inserted texts are never
// scanned again.
class LineTemplate {
public:
    explicit LineTemplate(const QString& text);

    // The values of `song` (already analysed) at `index` of the folder
    // listing that this template shows; the others stay empty. Record texts
    // are read in `codePage` (nullptr: the default code page).
    LineValues valuesOf(const media::TMPEGAudio& song, int index, const QString& path,
                        const char* codePage = nullptr) const;
    // The line for `values`.
    QString expand(const LineValues& values) const;

private:
    struct Part {
        int placeholder; // 1-10, or -1 for literal text
        QString text;
    };
    QList<Part> m_parts;
    bool m_uses[11] = {};
};

// `seconds` as "hh:mm:ss" within a day (a day or more wraps); negative is 0.
QString formatClock(long long seconds);

// The status bar's folder statistics: "12 songs, 40 MB, 00:55:00 hr".
QString statisticsText(long long files, long long bytes, long long seconds);

} // namespace vardeck::browser
