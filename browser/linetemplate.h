// The file browser's line template: "%0" ... "%10" expanded for one song of
// the folder listing. No windows involved.
#pragma once

#include "app/songtemplate.h"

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

// A line template read once for a whole listing: a song template
// (app/songtemplate.h) in the browser's own numbering, where "%0" is removed
// and %9 and %10 are the other way round from the main window's titles.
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
    app::SongTemplate m_template;
};

} // namespace vardeck::browser
