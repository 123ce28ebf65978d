// The LAME extension's loudness fields.
#include "media/lameheader.h"

#include <cstring>

namespace vardeck::media {

namespace {

// A gain field: name (3 bits: 1 radio = track, 2 audiophile = album),
// originator (3 bits, 0 = not set), sign, then tenths of a dB (9 bits).
struct GainField {
    int name = 0;
    std::optional<float> gain;
};

GainField gainField(const uint8_t* p) {
    const unsigned value = unsigned(p[0]) << 8 | p[1];
    GainField field;
    field.name = int(value >> 13);
    if ((value >> 10 & 7) == 0)
        return field;
    const float tenths = float(value & 0x1FF);
    field.gain = (value & 0x200 ? -tenths : tenths) / 10.0f;
    return field;
}

} // namespace

std::size_t lameExtensionOffset(uint32_t xingFlags) {
    return 8 + (xingFlags & 1 ? 4 : 0) + (xingFlags & 2 ? 4 : 0) + (xingFlags & 4 ? 100 : 0) +
           (xingFlags & 8 ? 4 : 0);
}

LameLoudness readLameLoudness(const uint8_t (&bytes)[LameExtensionSize]) {
    LameLoudness loudness;
    const bool lame = std::memcmp(bytes, "LAME", 4) == 0 || std::memcmp(bytes, "L3.9", 4) == 0;
    if (!lame && std::memcmp(bytes, "Lavc", 4) != 0 && std::memcmp(bytes, "Lavf", 4) != 0)
        return loudness;
    // LAME before 3.95 measured against 83 dB instead of ReplayGain's 89.
    float offset = 0;
    if (std::memcmp(bytes, "LAME3.", 6) == 0 && bytes[6] >= '0' && bytes[6] <= '9' &&
        bytes[7] >= '0' && bytes[7] <= '9' && (bytes[6] - '0') * 10 + (bytes[7] - '0') < 95 &&
        bytes[6] != '1')
        offset = 6;
    // The peak is a fixed-point fraction, 1.0 at 2^23; zero where not measured.
    const uint32_t peak = uint32_t(bytes[11]) << 24 | uint32_t(bytes[12]) << 16 |
                          uint32_t(bytes[13]) << 8 | bytes[14];
    if (peak != 0)
        loudness.trackPeak = float(double(peak) / double(1 << 23));
    for (const uint8_t* p : {bytes + 15, bytes + 17}) {
        const GainField field = gainField(p);
        if (!field.gain)
            continue;
        if (field.name == 1)
            loudness.trackGain = *field.gain + offset;
        else if (field.name == 2)
            loudness.albumGain = *field.gain + offset;
    }
    return loudness;
}

} // namespace vardeck::media
