// Song-data file headers and records: bytes in, song records out.
#include "media/songdata.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace vardeck::media {

namespace {

// Decodes song-data bytes in two stages. parseSongDataHeader yields the version, the offset of the
// first record and the record size; with these the caller cuts out single records for
// decodeSongDataRecord. Current records are copied as they are, while both older forms share one
// decoder driven by a table of offsets, which also converts sample rate and date. No state is kept
// between calls, and sizes are checked before the bytes they cover are read.
uint16_t little16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t little32(const uint8_t* p) {
    // Each byte is widened before its shift, since a top byte of 0x80 or more shifted by 24 would
    // not fit a signed int.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Where the fields of the two older record forms sit. Both start with the
// tag fields of the current record at the same offsets (0-134).
struct OldRecordLayout {
    std::size_t size, duration, fileLength, version, layer, sampleRate, bitRate, reserved1, mode,
        copyright, original, errorProt, crc, fileName, fileNameCapacity, dateTime, fileAttr,
        volumeLabel;
};

//        size dur  len  ver  lay  sr   br   res1 mode copy orig prot crc  name cap  date attr label
constexpr OldRecordLayout Layout100{408, 136, 140, 144, 145, 146, 152, 156, 158,
                                    159, 160, 161, 162, 164, 159, 324, 332, 336};
// The name capacity leaves out the length byte: 161 + 1 + 79 = 241, where the date begins.
constexpr OldRecordLayout Layout101{324, 135, 137, 141, 142, 143, 149, 153, 155,
                                    156, 157, 158, 159, 161, 79,  241, 249, 253};

int32_t sampleRateFromKilohertz(double kilohertz) {
    // Rounds because a rate such as 44.1 has no exact binary form, and truncation could give
    // 44099. The range check must precede the cast, which is undefined for values outside int32_t.
    const double hertz = std::round(kilohertz * 1000.0);
    // A damaged record may hold any exponent; such a rate is no rate.
    if (!std::isfinite(hertz) || hertz < std::numeric_limits<int32_t>::min() ||
        hertz > std::numeric_limits<int32_t>::max())
        return 0;
    return static_cast<int32_t>(hertz);
}

// Does no length check itself: p must hold at.size bytes, which decodeSongDataRecord makes sure
// of.
void decodeOldRecord(const OldRecordLayout& at, const uint8_t* p, TMPEGAudioRecord& r) {
    // The tag strings have the same offsets and capacities as in the record.
    std::memcpy(&r, p, offsetof(TMPEGAudioRecord, Duration));
    r.Duration = little16(p + at.duration);
    r.FileLength = static_cast<int32_t>(little32(p + at.fileLength));
    r.Version = p[at.version];
    r.Layer = p[at.layer];
    uint8_t real[6];
    std::memcpy(real, p + at.sampleRate, 6);
    r.SampleRate = sampleRateFromKilohertz(real48ToDouble(real));
    r.BitRate = static_cast<int32_t>(little32(p + at.bitRate));
    r.Reserved1 = little16(p + at.reserved1);
    r.Mode = p[at.mode];
    r.Copyright = p[at.copyright];
    r.Original = p[at.original];
    r.ErrorProt = p[at.errorProt];
    r.Crc = little16(p + at.crc);
    // The stored length is limited to the field, so a damaged length byte cannot pull in the bytes
    // that follow the name.
    const std::size_t nameLength = std::min<std::size_t>(p[at.fileName], at.fileNameCapacity);
    r.FileName.assign(
        std::string_view(reinterpret_cast<const char*>(p + at.fileName + 1), nameLength));
    double dateTime;
    static_assert(sizeof(double) == 8);
    // Copied bytewise because the offset, 241 in one layout, need not be aligned for a double.
    std::memcpy(&dateTime, p + at.dateTime, 8);
    r.FileDate = dateTimeToDosDate(dateTime);
    r.FileAttr = little16(p + at.fileAttr);
    std::memcpy(&r.VolumeLabel, p + at.volumeLabel, sizeof r.VolumeLabel);
}

// Civil date of a day count since 1970-01-01 (proleptic Gregorian).
void civilFromDays(int64_t z, int& year, int& month, int& day) {
    // Moves day 0 to 1 March of year 0, which puts the leap day at the end of each counted year.
    // Day 0 of 1970 becomes 719468: era 4, year 369 of the era, day 306, month index 10, hence 1
    // January 1970.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the year counted from the previous March, so they add one.
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

} // namespace

SongDataHeaderResult parseSongDataHeader(std::span<const uint8_t> bytes, SongDataHeader& header) {
    static constexpr char Magic[] = "MP3DATA";
    if (bytes.size() < 7 || std::memcmp(bytes.data(), Magic, 7) != 0)
        return SongDataHeaderResult::WrongMagic;
    if (bytes.size() < 11)
        return SongDataHeaderResult::Truncated;
    // A Truncated result after this point leaves the header partly filled; its fields are complete
    // only with Ok.
    header.version = static_cast<uint16_t>((bytes[8] << 8) | bytes[9]);
    const bool oldest = header.version == SongDataVersion100;
    std::size_t at = 10;
    const std::size_t textLength = bytes[at++];
    // Room for the text, the flag and the one or two bytes of the block length, all read before
    // the next check.
    if (bytes.size() < at + textLength + 1 + (oldest ? 1 : 2))
        return SongDataHeaderResult::Truncated;
    header.text.assign(reinterpret_cast<const char*>(bytes.data() + at), textLength);
    at += textLength;
    header.flag = bytes[at++];
    std::size_t blockLength = bytes[at++];
    if (!oldest)
        blockLength |= std::size_t(bytes[at++]) << 8;
    if (bytes.size() < at + blockLength)
        return SongDataHeaderResult::Truncated;
    header.block.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at + blockLength));
    // With 5 text bytes, a block of 10 and version 0x0102, at is 19 here and the records begin at
    // 29.
    header.size = at + blockLength;
    header.recordSize = oldest                                 ? Layout100.size
                        : header.version == SongDataVersion101 ? Layout101.size
                                                               : sizeof(TMPEGAudioRecord);
    return SongDataHeaderResult::Ok;
}

bool isKnownSongDataVersion(uint16_t version) {
    return version == SongDataVersion100 || version == SongDataVersion101 ||
           version == SongDataVersion102;
}

bool decodeSongDataRecord(uint16_t version, std::span<const uint8_t> bytes,
                          TMPEGAudioRecord& record) {
    switch (version) {
    case SongDataVersion102:
        if (bytes.size() != sizeof record)
            return false;
        std::memcpy(&record, bytes.data(), sizeof record);
        return true;
    case SongDataVersion101:
    case SongDataVersion100: {
        const auto& layout = version == SongDataVersion100 ? Layout100 : Layout101;
        if (bytes.size() != layout.size)
            return false;
        decodeOldRecord(layout, bytes.data(), record);
        return true;
    }
    default:
        return false;
    }
}

double real48ToDouble(const uint8_t (&bytes)[6]) {
    const int exponent = bytes[0];
    if (exponent == 0)
        return 0.0;
    // The mask keeps the sign bit out of the mantissa.
    const uint64_t mantissa = uint64_t(bytes[1]) | (uint64_t(bytes[2]) << 8) |
                              (uint64_t(bytes[3]) << 16) | (uint64_t(bytes[4]) << 24) |
                              (uint64_t(bytes[5] & 0x7F) << 32);
    // Exponent 132 with only 0x20 in the last byte means 1.25 * 2^3 = 10.
    const double value = std::ldexp(1.0 + std::ldexp(double(mantissa), -39), exponent - 129);
    return (bytes[5] & 0x80) ? -value : value;
}

int32_t dateTimeToDosDate(double dateTime) {
    constexpr double FirstDay = 29221.0; // 1980-01-01
    constexpr double EndDay = 73051.0;   // 2100-01-01
    // Also keeps the value small enough for the cast to int64_t.
    if (!std::isfinite(dateTime) || dateTime < FirstDay || dateTime >= EndDay + 1)
        return 0;
    int64_t days = static_cast<int64_t>(std::floor(dateTime));
    int64_t milliseconds = std::llround((dateTime - double(days)) * 86400000.0);
    if (milliseconds >= 86400000) { // rounded up to the next midnight
        ++days;
        milliseconds -= 86400000;
    }
    int year, month, day;
    civilFromDays(days - 25569, year, month, day); // 25569: 1899-12-30 to 1970-01-01
    // Needed after the conversion too: rounding can carry the last moment of 2099 into 2100.
    if (year < 1980 || year > 2099)
        return 0;
    const int64_t seconds = milliseconds / 1000;
    // Seconds are stored halved, so odd ones lose one. 36526.5, noon on 1 January 2000, gives
    // 0x28216000.
    const uint32_t dos = (uint32_t(year - 1980) << 25) | (uint32_t(month) << 21) |
                         (uint32_t(day) << 16) | (uint32_t(seconds / 3600) << 11) |
                         (uint32_t(seconds / 60 % 60) << 5) | uint32_t(seconds % 60 / 2);
    // Years from 2044 on set the top bit, so the result is negative.
    return static_cast<int32_t>(dos);
}

} // namespace vardeck::media
