// ID3v2: locating the tag and decoding its frames. The frame walk
// (id3v2frames.h) only decides which frames to keep, so that pictures and padding
// are never read, and hands them on plain; TagLib, in its module
// (id3v2library.h), decodes what is kept (text encodings, genre references,
// ReplayGain frames), so the texts are read exactly as the taggers that
// wrote them meant.
#include "media/id3v2.h"
#include "media/id3v2frames.h"
#include "media/id3v2library.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

namespace vardeck::media {

namespace {

uint32_t syncSafe(const uint8_t* p) {
    return uint32_t(p[0]) << 21 | uint32_t(p[1]) << 14 | uint32_t(p[2]) << 7 | p[3];
}
bool isSyncSafe(const uint8_t* p) {
    return ((p[0] | p[1] | p[2] | p[3]) & 0x80) == 0;
}

// A header at the start of `h`: "ID3", a known version, a syncsafe size.
bool parseHeader(const uint8_t* h, uint8_t& version, int64_t& bodySize) {
    if (std::memcmp(h, "ID3", 3) != 0 || h[3] < 2 || h[3] > 4 || h[4] == 0xFF || !isSyncSafe(h + 6))
        return false;
    version = h[3];
    bodySize = syncSafe(h + 6);
    return true;
}

// The frames kept for reading; all others are skipped unread.
bool isWanted(std::string_view id) {
    static constexpr std::array<std::string_view, 22> wanted = {
        "TIT2", "TPE1", "TALB", "TYER", "TDRC", "TDRL", "TDOR", "TORY", "TCON", "COMM", "TRCK",
        "TXXX", "RVA2", "TT2",  "TP1",  "TAL",  "TYE",  "TOR",  "TCO",  "COM",  "TRK",  "TXX"};
    return std::find(wanted.begin(), wanted.end(), id) != wanted.end();
}

} // namespace

std::optional<Id3v2Place> findId3v2(BufferedReader& in) {
    if (auto front = findFrontId3v2(in))
        return front;
    return findAppendedId3v2(in);
}

std::optional<Id3v2Place> findFrontId3v2(BufferedReader& in) {
    const int64_t size = in.size();
    uint8_t h[10];
    uint8_t version = 0;
    int64_t body = 0;
    in.seek(0);
    if (size >= Id3v2HeaderSize && in.read(h, 10) && parseHeader(h, version, body)) {
        const int64_t footer = version == 4 && (h[5] & 0x10) ? 10 : 0;
        return Id3v2Place{0, std::min(size, Id3v2HeaderSize + body + footer), version};
    }
    return std::nullopt;
}

std::optional<Id3v2Place> findAppendedId3v2(BufferedReader& in) {
    const int64_t size = in.size();
    uint8_t h[10];
    // An appended 2.4 tag ends in a footer ("3DI"), before an ID3v1 tag.
    for (const int64_t tail : {int64_t(0), int64_t(128)}) {
        const int64_t footerAt = size - tail - 10;
        if (footerAt < 10)
            continue;
        in.seek(footerAt);
        if (!in.read(h, 10) || std::memcmp(h, "3DI", 3) != 0 || h[3] != 4 || !isSyncSafe(h + 6))
            continue;
        const int64_t start = footerAt - int64_t(syncSafe(h + 6)) - Id3v2HeaderSize;
        if (start >= 0)
            return Id3v2Place{start, footerAt + 10 - start, 4};
    }
    return std::nullopt;
}

Id3v2Values readId3v2(BufferedReader& in, const Id3v2Place& place) {
    Id3v2Values values;
    const auto kept = keptId3v2Frames(in, place, isWanted);
    if (!kept)
        return values;
    values.version = (*kept)[3];
    // Without the tag library the tag reads as one whose frames cannot be
    // read: there, with no values (ID3v1's show), and a write of it fails.
    const Id3v2Entries* library = id3v2Entries();
    if (library && !library->decodeValues(*kept, values))
        throw std::bad_alloc();
    return values;
}

} // namespace vardeck::media
