// A song's front cover picture, read only when a window shows it.
#pragma once

#include <string>

namespace vardeck::media {

// The encoded picture (JPEG, PNG ...) of the song `path`: from its ID3v2
// tag the front cover (APIC type 3), else its first picture; else the file
// "cover.jpg" or "folder.jpg" (either with a capital first letter too) in
// the song's folder, when no larger than 16 MiB. Empty when there is none.
std::string readFrontCover(const std::string& path);

} // namespace vardeck::media
