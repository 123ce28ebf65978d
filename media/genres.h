// The ID3v1 genre table.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vardeck::media {

// The 126 ID3v1 genre names, numbers 0-125, spelled as the tag editors of
// the time showed them.
extern const std::array<const char*, 126> GenreNames;

// The name of genre `genre`; "Unknown" for numbers above 125 (255 is the
// genre of a song without tag).
std::string genreName(uint8_t genre);

// The number of the genre called `name` (letter case ignored); 255 when the
// table has no such name.
uint8_t genreNumber(const std::string& name);

} // namespace vardeck::media
