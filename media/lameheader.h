// The LAME extension of a Xing or Info header: the ReplayGain that LAME
// measured while it encoded (its default, --replaygain-fast, or -accurate).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace vardeck::media {

// Kept with every song of a list, so in single precision (the header has
// tenths of a dB).
struct LameLoudness {
    std::optional<float> trackGain, trackPeak, albumGain; // dB; peak 1.0 = full scale

    bool operator==(const LameLoudness&) const = default;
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
