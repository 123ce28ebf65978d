// M3U and PLS playlist files as text: lines and keys in, entries out;
// entries in, text out. No file access here (TMPEGAudioList does it).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vardeck::media {

// The lines of M3U text, split at CR LF, CR or LF, after a leading UTF-8
// byte-order mark. Empty lines are kept (callers skip them, but they count
// as lines); text after the last line end is the last line. The views point
// into `content`.
std::vector<std::string_view> splitPlaylistLines(std::string_view content);

// The path a playlist line names. A local "file://" address (empty host or
// "localhost") names its path, percent-decoded to the file system's bytes.
// Absolute when it begins with '/', or with
// a drive letter and ':' (a list written on Windows; kept as written).
// Otherwise it is relative to `listFolder` (which ends in '/'): the line
// with every '\' read as '/' and leading separators dropped, behind
// `listFolder`.
std::string resolvePlaylistEntry(std::string_view line, std::string_view listFolder);

// What a PLS file lists: the values of the keys "File<k>" of section
// "playlist" for k = 0 .. NumberOfEntries, in that order, read with the ini
// rules (names ignore case, first duplicate wins, values trimmed and cut to
// 1023 bytes). Empty values are left out. A file without NumberOfEntries
// lists every "File<k>" present, and `numberOfEntries` gets the highest k. Only keys present are visited, so a
// huge NumberOfEntries costs nothing. A leading byte-order mark is skipped.
struct PlsEntry {
    int number;        // k
    std::string value; // as written in the file
};
std::vector<PlsEntry> parsePls(std::string_view content, int* numberOfEntries = nullptr);

// M3U text: each path on a line ending in CR LF.
std::string formatM3U(const std::vector<std::string>& paths);

// One entry to save: its 0-based position in the playlist and its path.
struct PlsSaveEntry {
    int index;
    std::string path;
};

// `existing` (the file's current text, empty when there is none) with the
// entries written as a PLS save does: with `append` the keys continue after
// the file's NumberOfEntries, otherwise section "playlist" is erased first
// (other sections stay). Entry i is written as "file<base + i>", so entries
// left out leave their numbers unused; NumberOfEntries becomes
// count + base - 1.
std::string formatPls(std::string_view existing, bool append, const std::vector<PlsSaveEntry>& entries,
                      int count);

} // namespace vardeck::media
