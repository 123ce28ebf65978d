// The frame walk under the ID3v2 readers: a tag rebuilt in memory from the
// frames a reader asks for, everything else (pictures, padding) left unread,
// for TagLib to decode (id3v2library.h).
#pragma once

#include "media/bytesource.h"
#include "media/id3v2.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vardeck::media {

// Whether a frame of this ID (three letters in version 2.2, else four) is kept.
using Id3v2FrameFilter = bool (*)(std::string_view id);

// The tag at `place` with only the frames `keep` takes, as a tag of its own
// version that TagLib reads: the extended header and the footer dropped,
// unsynchronisation undone, grouping bytes taken out, zlib data inflated
// (within bounds), empty frames left out (TagLib stops at them). Walks past damaged sizes no
// further than the tag; reads the frames kept and the frame headers, nothing else. nullopt when
// `place` holds no readable tag header.
std::optional<std::vector<uint8_t>> keptId3v2Frames(BufferedReader& in, const Id3v2Place& place,
                                                    Id3v2FrameFilter keep);

} // namespace vardeck::media
