// The file browser's line template: "%0" ... "%10" expanded for one song of
// the folder listing. No windows involved.
#pragma once

#include "app/songtemplate.h"

#include <QString>

namespace vardeck::media {
class TMPEGAudio;
}

namespace vardeck::browser {

// What a browser line can show of one file: artist %1 and title %2 (the
// song's getters, substitute texts without a tag), album %3, year %4,
// comment %5, genre %6 (its name), duration %7 (seconds), number %8 (the
// listing's index + 1), path %9 (its name without extension) and %10 (its
// folder).
using LineValues = app::SongFieldValues;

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
