// Writing the shown fields into a song's ID3v2 tag, keeping every other
// frame (pictures, lyrics, ReplayGain ...) as it is.
#pragma once

#include "media/id3v2.h"

#include <string>

namespace vardeck::media {

// Writes title, artist, album, year, genre, comment and track of `values`
// (UTF-8; an empty text or 0 takes that frame away) into the ID3v2 tag of
// the file `path`, creating the tag when there is none. A tag of version
// 2.3 stays 2.3; others are written as 2.4. When the new tag fits the old
// one's room (its padding), it is written over it in place; otherwise the
// song is written anew into a temporary file beside it, which then replaces
// it, so a failure at any point leaves the old file whole. The ID3v1 tag
// and the audio bytes are not touched. Owner and permissions stay.
// Returns 0, -1 when no regular file is at `path`, or the system's error
// code (EIO when the library could not write the tag, ELIBACC when the tag
// library cannot be loaded).
int writeId3v2Fields(const std::string& path, const Id3v2Values& values);

} // namespace vardeck::media
