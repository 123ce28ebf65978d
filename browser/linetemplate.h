// The file browser's line template: "%0" ... "%10" expanded for one song of
// the folder listing, and the folder statistics line. No windows involved.
#pragma once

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

// The values of `song` (already analysed) at `index` of the folder listing;
// record texts are read in `codePage`.
LineValues lineValuesOf(const media::TMPEGAudio& song, int index, const QString& path,
                        const char* codePage = nullptr);

// Expands `lineTemplate` for `values`: scanning left to right, "%10" and
// "%0" ... "%9" are replaced ("%0" by nothing); any other "%" stays. Inserted
// texts are never scanned again.
QString expandLineTemplate(const QString& lineTemplate, const LineValues& values);

// `seconds` as "hh:mm:ss" within a day (a day or more wraps); negative is 0.
QString formatClock(long long seconds);

// The status bar's folder statistics: "12 songs, 40 MB, 00:55:00 hr".
QString statisticsText(long long files, long long bytes, long long seconds);

} // namespace vardeck::browser
