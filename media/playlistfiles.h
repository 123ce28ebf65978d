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

// True when `text` is an internet address a list may hold: it begins with
// "http://", "https://", "ftp://" or "icy://" (any case). Such a line is
// kept as written, never read as a file name.
bool isInternetAddress(std::string_view text);

// What an extended M3U line "#EXTINF:<seconds>[ attributes],<title>" says
// about the entry that follows it. Seconds of -1 (a stream) or unreadable
// give -1; the title is trimmed. False for any other line.
struct ExtInf {
    int seconds = -1;
    std::string title;
};
bool parseExtInf(std::string_view line, ExtInf& info);

// What a PLS file lists: the values of the keys "File<k>" of section
// "playlist" for k = 0 .. NumberOfEntries, in that order, read with the ini
// rules (names ignore case, first duplicate wins, values trimmed and cut to
// 1023 bytes). Empty values are left out. A file without NumberOfEntries
// lists every "File<k>" present, and `numberOfEntries` gets the highest k. Only keys present are
// visited, so a huge NumberOfEntries costs nothing. A leading byte-order mark is skipped.
// "Title<k>" and "Length<k>" (seconds, -1 for a stream) come with entry k.
struct PlsEntry {
    int number;             // k
    std::string value;      // as written in the file
    std::string title = {}; // Title<k>, empty when absent
    int seconds = -1;       // Length<k>, -1 when absent or unreadable
};
std::vector<PlsEntry> parsePls(std::string_view content, int* numberOfEntries = nullptr);

// One entry to save: its 0-based position in the playlist and its path. An
// entry with a title (an internet entry whose list named it) is written
// with it: "#EXTINF:<seconds>,<title>" before its line in M3U, "Title<k>"
// and "Length<k>" beside its key in PLS.
struct PlsSaveEntry {
    int index;
    std::string path;
    std::string title = {};
    int seconds = -1;
};

// The line that names `path` in a list: the path itself, or, for an
// absolute path that holds a line break (CR or LF, which would split it into
// two lines), its "file://" address with every byte but the unreserved ones
// and '/' percent-encoded, which resolvePlaylistEntry reads back. A relative
// path is returned as it is (callers save such names absolute).
std::string playlistLineFor(const std::string& path);
// True when `path` holds a CR or LF.
bool holdsLineBreak(std::string_view path);

// M3U text of `entries`: each path (as playlistLineFor writes it) on a line
// ending in CR LF; extended
// ("#EXTM3U" first, when `header`) as soon as one of them has a title.
std::string formatM3U(const std::vector<PlsSaveEntry>& entries, bool header);

// `existing` (the file's current text, empty when there is none) with the
// entries written as a PLS save does: with `append` the keys continue after
// the file's NumberOfEntries, otherwise section "playlist" is erased first
// (other sections stay). Entry i is written as "file<base + i>", so entries
// left out leave their numbers unused; NumberOfEntries becomes
// count + base - 1. Paths are written as playlistLineFor writes them.
std::string formatPls(std::string_view existing, bool append,
                      const std::vector<PlsSaveEntry>& entries, int count);

} // namespace vardeck::media
