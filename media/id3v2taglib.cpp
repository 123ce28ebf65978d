// The tag library module (libvardeck_id3v2.so): TagLib decoding the frames
// the readers keep and writing the fields into a song's tag. Everything else
// about tags (finding them, walking their frames, the file handling of a
// write) stays with the media code.
#include "media/id3v2library.h"

#include <taglib/attachedpictureframe.h>
#include <taglib/id3v1genres.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/relativevolumeframe.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tfile.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <new>
#include <optional>

namespace vardeck::media {

namespace {

// A TagLib file over bytes in memory, only for handing a tag to TagLib.
class TagBytesFile : public TagLib::File {
public:
    explicit TagBytesFile(TagLib::IOStream* stream) : TagLib::File(stream) {}
    TagLib::Tag* tag() const override { return nullptr; }
    TagLib::AudioProperties* audioProperties() const override { return nullptr; }
    bool save() override { return false; }
};

// Hands the tag `bytes` to TagLib and `use`s the decoded tag.
template <typename Use> void decode(const std::vector<uint8_t>& bytes, Use&& use) {
    TagLib::ByteVector data(reinterpret_cast<const char*>(bytes.data()), uint(bytes.size()));
    TagLib::ByteVectorStream stream(data);
    TagBytesFile file(&stream);
    const TagLib::ID3v2::Tag decoded(&file, 0);
    use(decoded);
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

bool decodeValues(const std::vector<uint8_t>& bytes, Id3v2Values& values) try {
    decode(bytes, [&](const TagLib::ID3v2::Tag& decoded) {
        values.title = text(decoded, "TIT2");
        values.artist = text(decoded, "TPE1");
        values.album = text(decoded, "TALB");
        values.genre = genre(decoded);
        values.comment = utf8(decoded.comment());
        values.track = decoded.track();
        values.year = year(decoded);
        readLoudness(decoded, values);
    });
    return true;
} catch (const std::bad_alloc&) {
    return false;
}

// The front cover (APIC type 3), else the first picture.
bool decodePicture(const std::vector<uint8_t>& bytes, std::string& chosen) try {
    using TagLib::ID3v2::AttachedPictureFrame;
    decode(bytes, [&](const TagLib::ID3v2::Tag& tag) {
        bool front = false;
        for (const TagLib::ID3v2::Frame* frame : tag.frameList("APIC")) {
            const auto* picture = dynamic_cast<const AttachedPictureFrame*>(frame);
            if (!picture || picture->picture().isEmpty())
                continue;
            const bool isFront = picture->type() == AttachedPictureFrame::FrontCover;
            if (chosen.empty() || (isFront && !front)) {
                chosen.assign(picture->picture().data(), picture->picture().size());
                front = isFront;
            }
            if (front)
                break;
        }
    });
    return true;
} catch (const std::bad_alloc&) {
    return false;
}

TagLib::String unicode(const std::string& text) {
    return TagLib::String(text, TagLib::String::UTF8);
}

// Sets the frames whose values differ; an unchanged frame stays as written
// (a track "3/12" or a date "2021-03-04" keeps its detail).
void setFields(TagLib::ID3v2::Tag& tag, const Id3v2Values& v) {
    if (tag.title() != unicode(v.title))
        tag.setTitle(unicode(v.title));
    if (tag.artist() != unicode(v.artist))
        tag.setArtist(unicode(v.artist));
    if (tag.album() != unicode(v.album))
        tag.setAlbum(unicode(v.album));
    if (tag.genre() != unicode(v.genre))
        tag.setGenre(unicode(v.genre));
    if (tag.comment() != unicode(v.comment))
        tag.setComment(unicode(v.comment));
    if (tag.track() != v.track)
        tag.setTrack(v.track);
    unsigned year = 0;
    std::from_chars(v.year.data(), v.year.data() + v.year.size(), year);
    if (tag.year() != year)
        tag.setYear(year);
}

TagLib::ID3v2::Version versionOf(const TagLib::ID3v2::Tag& tag) {
    return tag.header()->majorVersion() == 3 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4;
}

bool save(TagLib::MPEG::File& file, TagLib::ID3v2::Version version) {
    return file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, version,
                     TagLib::File::DoNotDuplicate);
}

// The rendered tag (header, frames, padding) stretched with zero bytes to
// `size`, the old tag's room; empty when its frames do not fit in it.
TagLib::ByteVector fittedTo(const TagLib::ByteVector& rendered, long size) {
    long used = long(rendered.size());
    while (used > long(Id3v2HeaderSize) && rendered[uint(used - 1)] == 0)
        --used; // padding (zero bytes, of which a frame's own last bytes may be some)
    if (used > size)
        return {};
    TagLib::ByteVector fitted = rendered.mid(0, uint(used));
    fitted.resize(uint(size), '\0');
    const uint32_t body = uint32_t(size - Id3v2HeaderSize);
    fitted[6] = char(body >> 21 & 0x7F);
    fitted[7] = char(body >> 14 & 0x7F);
    fitted[8] = char(body >> 7 & 0x7F);
    fitted[9] = char(body & 0x7F);
    return fitted;
}

std::string bytesOf(const TagLib::ByteVector& bytes) {
    return std::string(bytes.data(), bytes.size());
}

int planWrite(const std::string& path, const Id3v2Values& values, int64_t fileSize,
              bool beginsWithTag, const std::function<int64_t()>& audioBehindDamagedTag,
              Id3v2WritePlan& plan) try {
    TagLib::MPEG::File file(path.c_str(), false);
    if (!file.isOpen() || file.readOnly())
        return EACCES;
    if (file.hasID3v2Tag() && !beginsWithTag) {
        // A new tag goes in front of the whole file.
        TagLib::ID3v2::Tag tag;
        setFields(tag, values);
        plan.beforeAudio = bytesOf(tag.render(TagLib::ID3v2::v4));
        plan.audioAt = 0;
    } else if (file.hasID3v2Tag() && file.ID3v2Tag()->header() &&
               int64_t(file.ID3v2Tag()->header()->completeTagSize()) > fileSize) {
        // The new tag goes in front of the audio the analysis finds; what
        // lies between the old tag's frames and the audio is of the damaged
        // tag.
        plan.audioAt = audioBehindDamagedTag();
        if (plan.audioAt >= 0) {
            TagLib::ID3v2::Tag& tag = *file.ID3v2Tag();
            const TagLib::ID3v2::Version version = versionOf(tag);
            setFields(tag, values);
            plan.beforeAudio = bytesOf(tag.render(version));
        }
    } else if (file.hasID3v2Tag() && file.ID3v2Tag()->header() &&
               !file.ID3v2Tag()->header()->footerPresent()) {
        // TagLib reads front tags only; one without footer has a known room.
        TagLib::ID3v2::Tag& tag = *file.ID3v2Tag();
        const long oldSize = long(tag.header()->completeTagSize());
        const TagLib::ID3v2::Version version = versionOf(tag);
        setFields(tag, values);
        plan.inPlace = bytesOf(fittedTo(tag.render(version), oldSize));
    }
    return 0;
} catch (const std::bad_alloc&) {
    return ENOMEM;
}

int saveFields(const std::string& path, const Id3v2Values& values) try {
    TagLib::MPEG::File file(path.c_str(), false);
    TagLib::ID3v2::Tag& tag = *file.ID3v2Tag(true);
    const TagLib::ID3v2::Version version = file.hasID3v2Tag() ? versionOf(tag) : TagLib::ID3v2::v4;
    setFields(tag, values);
    return file.isOpen() && save(file, version) ? 0 : EIO;
} catch (const std::bad_alloc&) {
    return ENOMEM;
}

constexpr Id3v2Entries entries{decodeValues, decodePicture, planWrite, saveFields};

} // namespace

} // namespace vardeck::media

extern "C" __attribute__((visibility("default"))) const vardeck::media::Id3v2Entries*
vardeck_id3v2_entries() {
    return &vardeck::media::entries;
}
