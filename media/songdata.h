// Song-data files ("MP3DATA"): stored song records, read without opening a
// single song file. The parsers here work on bytes; TMPEGAudioList's
// LoadDataFile does the file access.
#pragma once

#include "media/mpegaudio.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vardeck::media {

// File layout (integers little-endian unless noted):
//
//   0  "MP3DATA"            7  (not interpreted)
//   8  version, big-endian: 0x0100, 0x0101 or 0x0102
//  10  T   11  header text[T]   11+T  flag byte
//  12+T  B: one byte (0x0100) or two (other versions)   then block[B]
//   H  records of R bytes to the end of the file
//
// H = 12 + T + B + (1 for 0x0100, else 2); R = 408 (0x0100), 324 (0x0101),
// 492 (0x0102 and any other version: the record exactly as in memory).
inline constexpr uint16_t SongDataVersion100 = 0x0100;
inline constexpr uint16_t SongDataVersion101 = 0x0101;
inline constexpr uint16_t SongDataVersion102 = 0x0102;

// The most bytes a header can take (T = 255, B = 65535).
inline constexpr std::size_t SongDataMaxHeaderSize = 12 + 255 + 2 + 65535;

struct SongDataHeader {
    uint16_t version = 0;
    std::string text;
    uint8_t flag = 0;
    std::vector<uint8_t> block;
    std::size_t size = 0;       // H: where the records begin
    std::size_t recordSize = 0; // R
};

enum class SongDataHeaderResult { Ok, WrongMagic, Truncated };

// Parses the header at the start of `bytes` (the file's first bytes; at
// most SongDataMaxHeaderSize are needed). The magic compares exactly.
// WrongMagic when the first seven bytes are not "MP3DATA", Truncated when
// `bytes` end inside the header.
SongDataHeaderResult parseSongDataHeader(std::span<const uint8_t> bytes, SongDataHeader& header);

// True for the three versions whose records can be read.
bool isKnownSongDataVersion(uint16_t version);

// Decodes one stored record of `version` (exactly recordSize bytes) into
// `record`, which the caller has reset: version 0x0102 is copied whole; the
// older ones are converted field by field (sample rate from kHz as a 48-bit
// real, file date from a date-time to the packed DOS form; Padding,
// FrameLength and Selected stay as they are). False for an unknown version
// or a wrong size.
bool decodeSongDataRecord(uint16_t version, std::span<const uint8_t> bytes,
                          TMPEGAudioRecord& record);

// The classic 6-byte real: byte 0 the exponent e (0 means 0), bytes 1-5 the
// 39-bit mantissa lowest byte first, the sign in the top bit of byte 5;
// value = +-(1 + f / 2^39) * 2^(e - 129).
double real48ToDouble(const uint8_t (&bytes)[6]);

// A date-time (days since 30 December 1899, the fraction the time of day)
// in the packed DOS form of song records; 0 for years before 1980 or after
// 2099 and for values that are no date.
int32_t dateTimeToDosDate(double dateTime);

} // namespace vardeck::media
