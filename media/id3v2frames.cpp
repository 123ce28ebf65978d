// The ID3v2 frame walk: which frames are kept, and the tag rebuilt of them.
#include "media/id3v2frames.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace vardeck::media {

namespace {

using Bytes = std::vector<uint8_t>;

uint32_t syncSafe(const uint8_t* p) {
    return uint32_t(p[0]) << 21 | uint32_t(p[1]) << 14 | uint32_t(p[2]) << 7 | p[3];
}
uint32_t bigEndian(const uint8_t* p, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | p[i];
    return value;
}
bool isSyncSafe(const uint8_t* p) {
    return ((p[0] | p[1] | p[2] | p[3]) & 0x80) == 0;
}
void putSize(uint8_t* p, uint32_t size, bool syncSafeSize) {
    const int shift = syncSafeSize ? 7 : 8;
    const uint32_t mask = syncSafeSize ? 0x7F : 0xFF;
    for (int i = 3; i >= 0; --i, size >>= shift)
        p[i] = uint8_t(size & mask);
}

bool isFrameId(const uint8_t* id, int length) {
    return std::all_of(id, id + length,
                       [](uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

// The body of a version 2.3 tag unsynchronised as a whole, with each
// 0xFF 0x00 back to 0xFF, decoded only as far as it is read. Its frame sizes
// count the restored bytes, so the walk runs over these. The walk reads
// forwards only: bytes before the last read are let go, so a large picture
// or padding passes through a small buffer.
class ResynchronisedSource : public ByteSource {
public:
    ResynchronisedSource(BufferedReader& in, int64_t begin, int64_t end)
        : m_in(in), m_next(begin), m_end(end) {}

    int64_t readAt(int64_t offset, void* buffer, std::size_t size) override {
        if (offset < m_base)
            return -1;
        letGoBefore(offset);
        while (m_base + int64_t(m_decoded.size()) < offset + int64_t(size) && m_next < m_end)
            if (!decodeChunk())
                return -1;
        const auto from = std::size_t(offset - m_base);
        if (m_skip > 0 || from >= m_decoded.size())
            return 0;
        const std::size_t count = std::min(size, m_decoded.size() - from);
        std::memcpy(buffer, m_decoded.data() + from, count);
        return int64_t(count);
    }

private:
    void letGoBefore(int64_t offset) {
        const auto count =
            std::size_t(std::min<int64_t>(offset - m_base, int64_t(m_decoded.size())));
        m_decoded.erase(m_decoded.begin(), m_decoded.begin() + std::ptrdiff_t(count));
        m_base += int64_t(count);
        m_skip = offset - m_base; // beyond what is decoded: passed by as it comes
    }
    bool decodeChunk() {
        uint8_t raw[4096];
        const auto count = std::size_t(std::min<int64_t>(int64_t(sizeof raw), m_end - m_next));
        m_in.seek(m_next);
        if (!m_in.read(raw, count))
            return false;
        m_next += int64_t(count);
        for (std::size_t i = 0; i < count; ++i) {
            const bool stuffed = m_afterFF && raw[i] == 0;
            m_afterFF = !stuffed && raw[i] == 0xFF;
            if (stuffed)
                continue;
            if (m_skip > 0) {
                --m_skip;
                ++m_base;
            } else {
                m_decoded.push_back(raw[i]);
            }
        }
        return true;
    }

    BufferedReader& m_in;
    int64_t m_next, m_end;
    int64_t m_base = 0; // the decoded offset of m_decoded[0]
    int64_t m_skip = 0; // decoded bytes still to pass by before m_decoded fills
    bool m_afterFF = false;
    Bytes m_decoded;
};

// A compressed frame's data may inflate to at most this many times its
// size (text compresses by less), and never past MaxInflated: TagLib would
// inflate a hostile frame without bound.
constexpr int64_t MaxInflation = 16;
constexpr int64_t MaxInflated = 16 << 20;

Bytes resynchronised(const uint8_t* data, std::size_t size) {
    Bytes out;
    out.reserve(size);
    for (std::size_t i = 0; i < size; ++i)
        if (!(data[i] == 0 && i > 0 && data[i - 1] == 0xFF))
            out.push_back(data[i]);
    return out;
}

// Exactly `size` bytes inflated from `data`, or nullopt.
std::optional<Bytes> inflated(const Bytes& data, int64_t size) {
    Bytes out(std::size_t(size) + 1);
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return std::nullopt;
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = uInt(data.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    const int result = inflate(&z, Z_FINISH);
    const auto produced = int64_t(z.total_out);
    inflateEnd(&z);
    if (result != Z_STREAM_END || produced != size)
        return std::nullopt;
    out.resize(std::size_t(size));
    return out;
}

// The frame `frame` (its header and data) as a plain frame:
// its grouping byte taken out (TagLib would read it as the text encoding),
// its zlib data inflated here (within bounds) and a 2.4 frame's
// unsynchronisation undone. nullopt when it cannot be read.
std::optional<Bytes> plainFrame(const Bytes& frame, uint8_t version, bool tagUnsynchronised) {
    if (version == 2)
        return frame;
    const uint8_t flags = frame[9];
    const bool grouped = version == 3 ? flags & 0x20 : flags & 0x40;
    const bool compressed = version == 3 ? flags & 0x80 : flags & 0x08;
    const bool unsynchronised = version == 4 && (tagUnsynchronised || (flags & 0x02));
    const bool lengthGiven = version == 4 && (flags & 0x01);
    if (!grouped && !compressed && !unsynchronised)
        return frame;
    // The additions follow the header in the order of their flags: in 2.4
    // the group byte, then the data length; in 2.3 the decompressed size,
    // then the group byte.
    std::size_t at = 10;
    int64_t statedSize = -1;
    const auto take = [&](std::size_t count) {
        const std::size_t from = at;
        at += count;
        return at <= frame.size() ? frame.data() + from : nullptr;
    };
    if (version == 4 && grouped && !take(1))
        return std::nullopt;
    if (compressed || lengthGiven) {
        const uint8_t* length = take(4);
        if (!length)
            return std::nullopt;
        statedSize = version == 4 ? syncSafe(length) : bigEndian(length, 4);
    }
    if (version == 3 && grouped && !take(1))
        return std::nullopt;
    Bytes data(frame.begin() + std::ptrdiff_t(at), frame.end());
    if (unsynchronised)
        data = resynchronised(data.data(), data.size());
    if (compressed) {
        if (statedSize > MaxInflated || statedSize > MaxInflation * int64_t(data.size()) + 64)
            return std::nullopt;
        auto out = inflated(data, statedSize);
        if (!out)
            return std::nullopt;
        data = std::move(*out);
    }
    Bytes plain(frame.begin(), frame.begin() + 10);
    plain[9] = 0; // what is left is the bare data
    putSize(plain.data() + 4, uint32_t(data.size()), version == 4);
    plain.insert(plain.end(), data.begin(), data.end());
    return plain;
}

// Appends the frame at `pos` (`size` data bytes) to `out` as a plain frame;
// one that cannot be read is left out. False on a read error.
bool appendFrame(BufferedReader& in, uint8_t version, bool tagUnsynchronised, int64_t pos,
                 int64_t size, Bytes& out) {
    const int headerSize = version == 2 ? 6 : 10;
    Bytes frame(std::size_t(headerSize + size));
    in.seek(pos);
    if (!in.read(frame.data(), frame.size()))
        return false;
    if (auto plain = plainFrame(frame, version, tagUnsynchronised))
        out.insert(out.end(), plain->begin(), plain->end());
    return true;
}

// Walks the frames of the tag body [begin, end) and appends the kept ones,
// headers included, to `out`. Encrypted frames are left out: no key is known.
void collectFrames(BufferedReader& in, uint8_t version, bool tagUnsynchronised, int64_t begin,
                   int64_t end, Id3v2FrameFilter keep, Bytes& out) {
    const int headerSize = version == 2 ? 6 : 10;
    const int idLength = version == 2 ? 3 : 4;
    int64_t pos = begin;
    while (pos + headerSize <= end) {
        uint8_t h[10];
        in.seek(pos);
        if (!in.read(h, std::size_t(headerSize)) || !isFrameId(h, idLength))
            return; // padding, or a damaged frame: keep what was read
        int64_t size = version == 2 ? bigEndian(h + 3, 3) : bigEndian(h + 4, 4);
        if (version == 4 && isSyncSafe(h + 4)) {
            // Some taggers wrote plain sizes in 2.4 tags: take the syncsafe
            // reading unless only the plain one lands on a next frame.
            const int64_t safe = syncSafe(h + 4);
            const auto landsOnFrame = [&](int64_t next) {
                uint8_t id[4];
                if (next == end || next + headerSize > end)
                    return next <= end;
                in.seek(next);
                return in.read(id, 4) && (id[0] == 0 || isFrameId(id, 4));
            };
            if (landsOnFrame(pos + headerSize + safe) || !landsOnFrame(pos + headerSize + size))
                size = safe;
        }
        const int64_t next = pos + headerSize + size;
        if (next > end)
            return;
        const bool encrypted = (version == 3 && (h[9] & 0x40)) || (version == 4 && (h[9] & 0x04));
        // An empty frame says nothing; TagLib would stop the tag at it.
        if (!encrypted && size > 0 &&
            keep(std::string_view(reinterpret_cast<const char*>(h), std::size_t(idLength))))
            if (!appendFrame(in, version, tagUnsynchronised, pos, size, out))
                return;
        pos = next;
    }
}

} // namespace

std::optional<Bytes> keptId3v2Frames(BufferedReader& in, const Id3v2Place& place,
                                     Id3v2FrameFilter keep) {
    uint8_t h[10];
    in.seek(place.start);
    if (place.size < Id3v2HeaderSize || !in.read(h, 10) || std::memcmp(h, "ID3", 3) != 0 ||
        h[3] < 2 || h[3] > 4 || h[4] == 0xFF || !isSyncSafe(h + 6))
        return std::nullopt;
    const uint8_t version = h[3];
    const int64_t end = std::min(place.start + place.size, in.size());
    const int64_t framesAt = place.start + Id3v2HeaderSize;

    Bytes tag(h, h + 10);
    tag[5] &= uint8_t(~0x50); // the extended header and the footer stay behind
    const auto walk = [&](BufferedReader& body, int64_t begin, int64_t bodyEnd) {
        if (version >= 3 && (h[5] & 0x40)) {
            // 2.3 counts the extended header's size without its own four
            // bytes, 2.4 with them, as a syncsafe number.
            uint8_t ext[4];
            body.seek(begin);
            if (!body.read(ext, 4))
                return;
            begin += version == 3 ? 4 + int64_t(bigEndian(ext, 4)) : int64_t(syncSafe(ext));
        }
        collectFrames(body, version, version == 4 && (h[5] & 0x80), begin, bodyEnd, keep, tag);
    };
    tag[5] &= uint8_t(~0x80); // undone here: in 2.3 over the whole body, in 2.4 frame by frame
    if (version <= 3 && (h[5] & 0x80)) {
        // The whole tag is unsynchronised: its frames are walked over the
        // restored bytes, and handed on as a plain tag.
        ResynchronisedSource restored(in, framesAt, end);
        BufferedReader body(restored, end - framesAt);
        walk(body, 0, end - framesAt);
    } else {
        walk(in, framesAt, end);
    }
    putSize(tag.data() + 6, uint32_t(tag.size() - 10), true);
    return tag;
}

} // namespace vardeck::media
