// ID3v2: locating the tag and decoding its frames. The frame walk
// (id3v2frames.h) only decides which frames to keep, so that pictures and padding
// are never read, and hands them on plain; TagLib decodes what is kept (text
// encodings, genre references, ReplayGain frames), so the texts are read
// exactly as the taggers that wrote them meant.
#include "media/id3v2.h"
#include "media/id3v2frames.h"

#include <taglib/id3v1genres.h>
#include <taglib/id3v2tag.h>
#include <taglib/relativevolumeframe.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tfile.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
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

std::string utf8(const TagLib::String& text) {
    return text.to8Bit(true);
}

// The values of the first `id` frame, several joined by " / ".
std::string text(const TagLib::ID3v2::Tag& tag, const char* id) {
    const auto& frames = tag.frameList(id);
    if (frames.isEmpty())
        return {};
    if (const auto* frame =
            dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(frames.front()))
        return utf8(frame->fieldList().toString(" / "));
    return utf8(frames.front()->toString());
}

// Genres by name, by ID3v1 number, or the references "RX" and "CR" (which
// TagLib leaves as they are), several joined by " / ".
std::string genre(const TagLib::ID3v2::Tag& tag) {
    const auto& frames = tag.frameList("TCON");
    const auto* frame =
        frames.isEmpty()
            ? nullptr
            : dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(frames.front());
    if (!frame)
        return {};
    TagLib::StringList names;
    for (const TagLib::String& field : frame->fieldList()) {
        bool isNumber = false;
        const int number = field.toInt(&isNumber);
        if (isNumber && number >= 0 && number <= 255)
            names.append(TagLib::ID3v1::genre(number));
        else if (field == "RX")
            names.append("Remix");
        else if (field == "CR")
            names.append("Cover");
        else
            names.append(field);
    }
    return utf8(names.toString(" / "));
}

// The year of the recording time, else of the release time, else of the
// original release time; a 2.3 or 2.2 year TagLib could not take as it is.
std::string year(const TagLib::ID3v2::Tag& tag) {
    for (const char* id : {"TDRC", "TDRL", "TDOR"}) {
        const auto& frames = tag.frameList(id);
        if (frames.isEmpty())
            continue;
        const std::string time = utf8(frames.front()->toString());
        if (time.size() >= 4 && std::all_of(time.begin(), time.begin() + 4,
                                            [](char c) { return c >= '0' && c <= '9'; }))
            return time.substr(0, 4);
    }
    if (const auto& frames = tag.frameList("TYER"); !frames.isEmpty())
        return utf8(frames.front()->toString());
    return {};
}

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
    const auto kept = keptId3v2Frames(in, place, isWanted);
    if (!kept)
        return values;
    values.version = (*kept)[3];
    decodeId3v2(*kept, [&](const TagLib::ID3v2::Tag& decoded) {
        values.title = text(decoded, "TIT2");
        values.artist = text(decoded, "TPE1");
        values.album = text(decoded, "TALB");
        values.genre = genre(decoded);
        values.comment = utf8(decoded.comment());
        values.track = decoded.track();
        values.year = year(decoded);
        readLoudness(decoded, values);
    });
    return values;
}

} // namespace vardeck::media
