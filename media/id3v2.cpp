// ID3v2: locating the tag and decoding its frames. The frame walk here only
// decides which frames to keep; TagLib decodes what is kept (text encodings,
// unsynchronisation, genre references, ReplayGain frames), so the texts are
// read exactly as the taggers that wrote them meant.
#include "media/id3v2.h"

#include <taglib/relativevolumeframe.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tfile.h>
#include <taglib/id3v2tag.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

namespace vardeck::media {

namespace {

using Bytes = std::vector<uint8_t>;

uint32_t syncSafe(const uint8_t* p) { return uint32_t(p[0]) << 21 | uint32_t(p[1]) << 14 | uint32_t(p[2]) << 7 | p[3]; }
uint32_t bigEndian(const uint8_t* p, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | p[i];
    return value;
}
bool isSyncSafe(const uint8_t* p) { return ((p[0] | p[1] | p[2] | p[3]) & 0x80) == 0; }

// A header at the start of `h`: "ID3", a known version, a syncsafe size.
bool parseHeader(const uint8_t* h, uint8_t& version, int64_t& bodySize) {
    if (std::memcmp(h, "ID3", 3) != 0 || h[3] < 2 || h[3] > 4 || h[4] == 0xFF || !isSyncSafe(h + 6))
        return false;
    version = h[3];
    bodySize = syncSafe(h + 6);
    return true;
}

bool isFrameId(const uint8_t* id, int length) {
    return std::all_of(id, id + length, [](uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

// The frames kept for reading; all others are skipped unread.
bool isWanted(std::string_view id) {
    static constexpr std::array<std::string_view, 18> wanted = {
        "TIT2", "TPE1", "TALB", "TYER", "TDRC", "TCON", "COMM", "TRCK", "TXXX", "RVA2",
        "TT2",  "TP1",  "TAL",  "TYE",  "TCO",  "COM",  "TRK",  "TXX"};
    return std::find(wanted.begin(), wanted.end(), id) != wanted.end();
}

// Walks the frames of the tag body [begin, end) and appends the wanted ones,
// headers included, to `out`. Compressed and encrypted frames are left out:
// their claimed sizes are not to be trusted, and no tagger in use writes
// them for the frames we read.
void collectFrames(BufferedReader& in, uint8_t version, int64_t begin, int64_t end, Bytes& out) {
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
        const bool packed = (version == 3 && (h[9] & 0xC0)) || (version == 4 && (h[9] & 0x0C));
        if (!packed && isWanted(std::string_view(reinterpret_cast<const char*>(h), std::size_t(idLength)))) {
            const std::size_t at = out.size();
            out.resize(at + std::size_t(headerSize + size));
            in.seek(pos);
            if (!in.read(out.data() + at, std::size_t(headerSize + size))) {
                out.resize(at);
                return;
            }
        }
        pos = next;
    }
}

// A TagLib file over bytes in memory, only for handing a tag to TagLib.
class TagBytesFile : public TagLib::File {
public:
    explicit TagBytesFile(TagLib::IOStream* stream) : TagLib::File(stream) {}
    TagLib::Tag* tag() const override { return nullptr; }
    TagLib::AudioProperties* audioProperties() const override { return nullptr; }
    bool save() override { return false; }
};

std::string utf8(const TagLib::String& text) { return text.to8Bit(true); }

std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

// "-6.20 dB", "0.988" (the unit and blanks are optional).
std::optional<double> number(const std::string& text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && *p == ' ')
        ++p;
    if (p < end && *p == '+')
        ++p;
    double value = 0;
    const auto [last, error] = std::from_chars(p, end, value);
    if (error != std::errc() || last == p)
        return std::nullopt;
    return value;
}

void readLoudness(const TagLib::ID3v2::Tag& tag, Id3v2Values& v) {
    for (const TagLib::ID3v2::Frame* frame : tag.frameList("TXXX")) {
        const auto* text = dynamic_cast<const TagLib::ID3v2::UserTextIdentificationFrame*>(frame);
        if (!text || text->fieldList().size() < 2)
            continue;
        const std::string key = upper(utf8(text->description()));
        const auto value = number(utf8(text->fieldList()[1]));
        if (key == "REPLAYGAIN_TRACK_GAIN")
            v.trackGain = value;
        else if (key == "REPLAYGAIN_TRACK_PEAK")
            v.trackPeak = value;
        else if (key == "REPLAYGAIN_ALBUM_GAIN")
            v.albumGain = value;
        else if (key == "REPLAYGAIN_ALBUM_PEAK")
            v.albumPeak = value;
    }
    // RVA2 counts only where no TXXX value was given.
    for (const TagLib::ID3v2::Frame* frame : tag.frameList("RVA2")) {
        const auto* rva = dynamic_cast<const TagLib::ID3v2::RelativeVolumeFrame*>(frame);
        if (!rva)
            continue;
        const std::string id = upper(utf8(rva->identification()));
        const double gain = rva->volumeAdjustment(TagLib::ID3v2::RelativeVolumeFrame::MasterVolume);
        if (id == "ALBUM" && !v.albumGain)
            v.albumGain = gain;
        else if (id != "ALBUM" && !v.trackGain)
            v.trackGain = gain;
    }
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
    uint8_t h[10];
    uint8_t version = 0;
    int64_t body = 0;
    in.seek(place.start);
    if (place.size < Id3v2HeaderSize || !in.read(h, 10) || !parseHeader(h, version, body))
        return values;
    const int64_t end = std::min(place.start + place.size, in.size());
    int64_t framesAt = place.start + Id3v2HeaderSize;

    Bytes tag(h, h + 10);
    tag[5] &= uint8_t(~0x50); // the extended header and the footer stay behind
    if (version <= 3 && (h[5] & 0x80)) {
        // The whole tag is unsynchronised: frame headers cannot be walked
        // before TagLib restores the bytes, so hand it the tag whole.
        tag.resize(std::size_t(end - place.start));
        in.seek(place.start);
        if (!in.read(tag.data(), tag.size()))
            return values;
        tag[5] &= uint8_t(~0x40);
    } else {
        if (version >= 3 && (h[5] & 0x40)) {
            uint8_t ext[4];
            if (!in.read(ext, 4))
                return values;
            framesAt += version == 3 ? 4 + int64_t(bigEndian(ext, 4)) : int64_t(syncSafe(ext));
        }
        collectFrames(in, version, framesAt, end, tag);
    }
    const uint32_t bodyLength = uint32_t(tag.size() - 10);
    const uint8_t size[4] = {uint8_t(bodyLength >> 21 & 0x7F), uint8_t(bodyLength >> 14 & 0x7F),
                             uint8_t(bodyLength >> 7 & 0x7F), uint8_t(bodyLength & 0x7F)};
    std::copy(size, size + 4, tag.begin() + 6);

    TagLib::ByteVector bytes(reinterpret_cast<const char*>(tag.data()), uint(tag.size()));
    TagLib::ByteVectorStream stream(bytes);
    TagBytesFile file(&stream);
    const TagLib::ID3v2::Tag decoded(&file, 0);
    values.version = version;
    values.title = utf8(decoded.title());
    values.artist = utf8(decoded.artist());
    values.album = utf8(decoded.album());
    values.genre = utf8(decoded.genre());
    values.comment = utf8(decoded.comment());
    values.track = decoded.track();
    if (const unsigned year = decoded.year())
        values.year = std::to_string(year);
    else if (const auto frames = decoded.frameList("TYER"); !frames.isEmpty())
        values.year = utf8(frames.front()->toString()); // 2.3 and 2.2 years, as the tag has them
    readLoudness(decoded, values);
    return values;
}

} // namespace vardeck::media
