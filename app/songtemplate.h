// Song templates: texts in which "%0" ... "%10" stand for the fields of one
// song (artist, title, duration, file name, ...). One scanner serves every
// template of the program; each caller says with a placeholder table which
// number stands for which field, so the main window's titles and the file
// browser's lines keep their own numbering. No windows involved.
#pragma once

#include <QString>

#include <array>
#include <vector>

namespace vardeck::app {

// What a placeholder is replaced by.
enum class SongField : unsigned char {
    Literal, // no placeholder: the "%" and its digit stay as written
    Nothing, // removed
    Artist,
    Title,
    Album,
    Year,
    Comment,
    Genre,
    Duration, // clockText of the seconds
    Number,   // the number as it is
    Folder,   // folderOf the path
    Name,     // nameWithoutExtension of the path
};

// The field of each placeholder, "%0" at index 0 to "%10" at index 10.
using PlaceholderTable = std::array<SongField, 11>;

// The values a template can insert. Texts are inserted as they are; only the
// numbers and the path are formatted here.
struct SongFieldValues {
    QString artist;
    QString title;
    QString album;
    QString year;
    QString comment;
    QString genre;
    long long duration = 0; // seconds
    long long number = 0;
    QString path; // the song's whole path
};

// A template read once and expanded for many songs. Scanning left to right,
// "%10" is taken whole before "%1", and "%" followed by one digit is a
// placeholder; a "%" followed by anything else stays as it is. Inserted text
// is never scanned again.
class SongTemplate {
public:
    SongTemplate(const QString& text, const PlaceholderTable& table);

    // True when the template shows `field`: callers fill only those values.
    bool uses(SongField field) const { return (m_used & (1u << unsigned(field))) != 0; }

    // The template with every placeholder replaced by its value.
    QString expand(const SongFieldValues& values) const;

private:
    struct Piece {
        SongField field; // Literal: `text` as it stands
        QString text;
    };
    std::vector<Piece> m_pieces;
    unsigned m_used = 0;
};

// `seconds` as "hh:mm:ss", two digits each, the hours within a day (25 hours
// read "01:00:00"); negative counts as 0.
QString clockText(long long seconds);

// The folder part of `path`, ending in "/"; empty when it names no folder.
QString folderOf(const QString& path);

// The file-name part of `path` without its last 4 characters (a dot and a
// three-letter extension); empty for names of 4 characters or fewer.
QString nameWithoutExtension(const QString& path);

// The totals line of a list of songs: "12 songs, 40 MB, 00:55:00 hr" (whole
// megabytes rounded down, the duration as clockText).
QString songTotalsText(long long songs, long long bytes, long long seconds);

} // namespace vardeck::app
