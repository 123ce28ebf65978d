// Registration of the player as the desktop's program for MPEG audio files
// and playlists, in the user's XDG folders: a desktop entry per file class
// ("vardeck.desktop" for songs, with an "Add to Play List" action passing
// /ADD; "vardeck-playlist.desktop" for playlists; both take several files),
// default associations in mimeapps.list for exactly the ticked types (the
// entries keep listing the types they listed before, so an unticked type
// keeps whatever association it had), a MIME package for extensions
// the MIME database does not know, the icon, and the desktop's caches.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <stdexcept>

namespace vardeck::config {

// The file types in the order of the options window's list.
enum class TFileType { Mp1, Mp2, Mp3, M3u, Pls };
inline constexpr int FileTypeCount = 5;

struct TRegistration {
    QString songDescription;                 // MPEGDescription
    QString playlistDescription;             // PlaylistDescription
    QStringList iconFiles;                   // full paths, in the list's order
    int iconIndex = 0;                       // IconIndex
    std::array<bool, FileTypeCount> types{}; // MP1, MP2, MP3, M3U, PLS
    QString executable;                      // the full path of the program
};

// Raised when the icon index is not an entry of the icon list.
class EListIndexError : public std::runtime_error {
public:
    EListIndexError() : std::runtime_error("List index out of bounds") {}
};

// The "*.ico" files of `folder`, full paths, sorted by name ignoring case.
QStringList iconFilesIn(const QString& folder);

// The desktop entry file names of the two classes.
inline constexpr const char* SongEntryName = "vardeck.desktop";
inline constexpr const char* PlaylistEntryName = "vardeck-playlist.desktop";

// `path` as one argument of a desktop entry's Exec key: as it is, or, when it
// holds a character the format reserves (a blank, a quote, $ and the like),
// in double quotes with ", `, $ and \ escaped; percent signs doubled; then the
// value escaping of the file.
QString execArgument(const QString& path);

// The MIME types that stand for `type`: the audio types the MIME database
// knows for its extension, or, when it knows none, our own type for it
// (which the package written by the registration defines).
QStringList mimeTypesFor(TFileType type);

// Runs the registration. Throws EListIndexError before anything is written
// when the icon cannot be taken from the list; otherwise writes every file
// in full or not at all (a failed write throws std::runtime_error naming the
// file). The cache tools run where installed; their results are ignored.
void registerFileTypes(const TRegistration& registration);

} // namespace vardeck::config
