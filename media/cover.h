// A song's front cover picture, read only when a window shows it.
#pragma once

#include "media/bytesource.h"

#include <cstdint>
#include <string>

namespace vardeck::media {

// The encoded picture (JPEG, PNG ...) of the song `path`: from its ID3v2
// tag the front cover (APIC type 3), else its first picture; else the file
// "cover.jpg" or "folder.jpg" (either with a capital first letter too) in
// the song's folder, when no larger than 16 MiB. Empty when there is none.
std::string readFrontCover(const std::string& path);

// The picture of the ID3v2 tag of the song bytes `source` (`size` of them),
// at the front or appended at the end, chosen as above; empty when there is
// none. Reads the picture frames and the frame headers, nothing more.
std::string readTagPicture(ByteSource& source, int64_t size);

} // namespace vardeck::media
