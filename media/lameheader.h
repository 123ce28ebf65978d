// The LAME extension of a Xing or Info header: the ReplayGain that LAME
// measured while it encoded (its default, --replaygain-fast, or -accurate).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace vardeck::media {

struct LameLoudness {
    std::optional<double> trackGain, trackPeak, albumGain; // dB; peak 1.0 = full scale
};

// Bytes of the LAME extension read for the loudness: the encoder version,
// revision, low-pass, peak and the two gain fields.
inline constexpr std::size_t LameExtensionSize = 19;

// Where the extension starts, counted from the "Xing" or "Info" mark, by the
// flags (the mark's next four bytes): behind the fields they announce.
std::size_t lameExtensionOffset(uint32_t xingFlags);

// The loudness of the extension `bytes`; empty values when it is none of
// LAME's (or of libavcodec's, which keeps its layout) or holds none.
LameLoudness readLameLoudness(const uint8_t (&bytes)[LameExtensionSize]);

} // namespace vardeck::media
