// ID3v2 tags (versions 2.2, 2.3 and 2.4): finding them in a song file and
// reading the texts and loudness values the player shows and uses. Pictures
// are skipped here; covers are read only when a window shows one (cover.h).
#pragma once

#include "media/bytesource.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vardeck::media {

// The values of a song's ID3v2 tag, texts in UTF-8 at their full length.
struct Id3v2Values {
    uint8_t version = 0; // 2, 3 or 4; 0 when the file has no readable tag
    std::string title, artist, album, year, genre, comment;
    unsigned track = 0; // 0 = none
    // ReplayGain in dB and peaks as sample fractions (1.0 = full scale).
    std::optional<double> trackGain, trackPeak, albumGain, albumPeak;
};

// Where an ID3v2 tag lies in a file.
struct Id3v2Place {
    int64_t start = 0;
    int64_t size = 0; // header, frames, padding and footer
    uint8_t version = 0;
};

//  0 "ID3"  3 major version  4 revision  5 flags  6 size[4] (7 bits a byte)
// The size counts the bytes after the 10-byte header (without a footer).
inline constexpr int64_t Id3v2HeaderSize = 10;

// The tag at the front of the file, or a version 2.4 tag appended at its end
// (before an ID3v1 tag, if there is one); nullopt when there is none. The
// size is cut to the file, so a damaged size never reaches past its end.
std::optional<Id3v2Place> findId3v2(BufferedReader& in);
// Each of the two places alone.
std::optional<Id3v2Place> findFrontId3v2(BufferedReader& in);
std::optional<Id3v2Place> findAppendedId3v2(BufferedReader& in);

// Reads the tag at `place`: frames whose values are shown or used are
// decoded (by TagLib), all others (pictures first of all) are skipped
// without being read. Damaged frames are left out; what could be read is
// returned. Never reads or allocates more than the tag's bytes.
Id3v2Values readId3v2(BufferedReader& in, const Id3v2Place& place);

} // namespace vardeck::media
