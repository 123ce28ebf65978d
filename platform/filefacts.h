// File facts as a song record keeps them: packed DOS date, Windows-style
// attribute bits, and whether a path names a regular file.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <sys/stat.h>

namespace vardeck::platform {

// Windows attribute bits, carried over to Linux (see fileAttributes).
enum FileAttribute : uint16_t {
    AttrReadOnly = 0x01,
    AttrHidden = 0x02,
    AttrDirectory = 0x10,
    AttrArchive = 0x20,
};

// Packs `time` as local time into the DOS form: date in the high word
// (year-1980 in bits 9-15, month 5-8, day 0-4), time in the low word (hour
// 11-15, minute 5-10, seconds/2 0-4). The DOS form covers 1980-2107 only:
// earlier times pack as 1980-01-01 00:00:00 and later ones as the last
// second of 2107, so that every real file gets a usable, non-zero date.
int32_t toDosDateTime(std::time_t time);

// Unpacks a DOS date-time as local time. Returns 0 when `dos` is 0 or names
// no valid date or time of day.
std::time_t fromDosDateTime(int32_t dos);

// The attribute bits of the file `path` with status `st`: read-only when
// the caller may not write it, hidden when its name begins with ".",
// directory for folders, archive for regular files.
uint16_t fileAttributes(const std::string& path, const struct stat& st);

// True when `path` names a regular file (symbolic links followed). Folders,
// FIFOs, sockets and devices are not files a song can live in.
bool regularFileExists(const std::string& path);

// True when `path` names a folder (symbolic links followed).
bool directoryExists(const std::string& path);

// The regular file whose absolute `path` differs from `path` at most in the
// letter case (ASCII) of parts that do not exist as written: each such part
// must match exactly one name of its folder. Empty when there is no such
// file, or when a part matches several names (Music and music). For lists
// made on systems whose file names ignore case.
std::string findIgnoringCase(const std::string& path);

// `path` made absolute against the current folder and cleaned of "." and
// ".." parts (lexically, as the Windows expansion of a file name does).
std::string expandFileName(const std::string& path);

// The part of `path` after its last '/'.
std::string fileNamePart(const std::string& path);

} // namespace vardeck::platform
