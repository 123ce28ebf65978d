// The title templates of the main window: "%1" ... "%10" expanded for one
// song into a scrolling title or a playlist line. No windows involved.
#pragma once

#include "app/songtemplate.h"

#include <QString>

#include <string_view>

namespace vardeck::core {

// The values of one song: artist %1, title %2, album %3, year %4, comment
// %5, genre %6, duration %7 (seconds), number %8 (shown as it is, 1-based),
// path %9 (its folder) and %10 (its name without extension), the song's
// whole path as fileNameForTitle gives it.
using TitleValues = app::SongFieldValues;

// A template read once and expanded for many songs: a song template
// (app/songtemplate.h) in the main window's numbering, where "%0" stays as
// it is written.
class TitleTemplate {
public:
    explicit TitleTemplate(const QString& text);

    // True when the template uses placeholder `n` (1-10): callers fill only
    // the values that will be shown.
    bool uses(int n) const;

    // The template with every placeholder replaced by its value.
    QString expand(const TitleValues& values) const;

private:
    app::SongTemplate m_template;
};

// One-off expansion of `text` with `values`.
QString expandTitleTemplate(const QString& text, const TitleValues& values);

// The path formats of %9 and %10.
using app::folderOf;
using app::nameWithoutExtension;

// A song's path (the file system's bytes) as the title shows it: UTF-8 as
// its characters, any other byte as U+FFFD.
QString fileNameForTitle(std::string_view bytes);

// Text stored in a song record (bytes of the 8-bit code page) for display.
QString fromRecordText(std::string_view bytes);

} // namespace vardeck::core
