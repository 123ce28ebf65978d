// The title templates of the main window: "%1" ... "%10" expanded for one
// song into a scrolling title or a playlist line. No windows involved.
#pragma once

#include <QString>

#include <string_view>
#include <vector>

namespace vardeck::core {

// The values a template can insert, one per placeholder. Texts are shown as
// they are; only the numbers are formatted here.
struct TitleValues {
    QString artist;   // %1
    QString title;    // %2
    QString album;    // %3
    QString year;     // %4
    QString comment;  // %5
    QString genre;    // %6
    int duration = 0; // %7, seconds
    int number = 0;   // %8, shown as it is (1-based)
    QString fileName; // %9 (its folder) and %10 (its name without extension):
                      // the song's whole path (fileNameForTitle)
};

// A template read once and expanded for many songs. Placeholders are "%10"
// as a whole and "%" followed by one digit 1 to 9; a "%" followed by anything
// else stays as it is. The template is scanned once, left to right, so text
// that was inserted is never expanded again.
class TitleTemplate {
public:
    explicit TitleTemplate(const QString& text);

    // True when the template uses placeholder `n` (1-10): callers fill only
    // the values that will be shown.
    bool uses(int n) const { return n >= 1 && n <= 10 && (m_used & (1u << n)) != 0; }

    // The template with every placeholder replaced by its value.
    QString expand(const TitleValues& values) const;

private:
    struct Piece {
        int placeholder; // 0 for literal text
        QString text;
    };
    std::vector<Piece> m_pieces;
    unsigned m_used = 0;
};

// One-off expansion of `text` with `values`.
QString expandTitleTemplate(const QString& text, const TitleValues& values);

// `seconds` as "hh:mm:ss": hours within a day, two digits each. Negative
// values count as 0.
QString formatDayTime(long long seconds);

// The folder part of `path`, ending in "/"; empty when it names no folder.
QString folderOf(const QString& path);

// The file-name part of `path` without its last 4 characters (a dot and a
// three-letter extension); empty for names of 4 characters or fewer.
QString nameWithoutExtension(const QString& path);

// A song's path (the file system's bytes) as the title shows it: UTF-8 as
// its characters, any other byte as U+FFFD.
QString fileNameForTitle(std::string_view bytes);

// Text stored in a song record (bytes of the 8-bit code page) for display.
QString fromRecordText(std::string_view bytes);

} // namespace vardeck::core
