// Frame header decoding by the tables of ISO/IEC 11172-3 and 13818-3.
#include "media/frameheader.h"

#include <algorithm>
#include <cmath>

namespace vardeck::media {

namespace {

// kbit/s by bit-rate index; index 0 (free format) and 15 give 0.
constexpr int16_t bitRates[5][16] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0}, // MPEG-1 Layer I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},    // MPEG-1 Layer II
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},     // MPEG-1 Layer III
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},    // MPEG-2 Layer I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}, // MPEG-2 Layers II, III
};

// Hz by version (1, 2, 3 = 2.5) and sample-rate index; index 3 is reserved.
constexpr int32_t sampleRates[4][4] = {
    {0, 0, 0, 0},
    {44100, 48000, 32000, 0},
    {22050, 24000, 16000, 0},
    {11025, 12000, 8000, 0},
};

constexpr uint8_t versionFromBits[4] = {3, 0, 2, 1};
constexpr uint8_t layerFromBits[4] = {0, 3, 2, 1};

uint32_t bigEndian32(const uint8_t* bytes) {
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

uint16_t clampToU16(int64_t value) {
    return uint16_t(std::clamp<int64_t>(value, 0, 65535));
}

} // namespace

bool isValidRecord(const TMPEGAudioRecord& record) {
    return record.FileLength > 5 && record.Version != 0 && record.Layer != 0 &&
           record.FileDate != 0 && (record.BitRate == -1 || record.BitRate > 0) &&
           record.SampleRate > 0;
}

bool decodeFrameHeader(uint32_t header, int64_t fileSize, TMPEGAudioRecord& record) {
    record.Version = 0;
    record.Layer = 0;
    record.SampleRate = 0;
    record.BitRate = 0;
    record.Mode = 0;
    record.Copyright = 0;
    record.Original = 0;
    record.ErrorProt = 0;
    record.Padding = 0;
    record.FrameLength = 0;
    if ((header & 0xFFE00000u) != 0xFFE00000u)
        return false;

    record.Version = versionFromBits[header >> 19 & 3];
    if (record.Version == 0)
        return isValidRecord(record);
    record.Layer = layerFromBits[header >> 17 & 3];
    record.SampleRate = sampleRates[record.Version][header >> 10 & 3];
    record.ErrorProt = (header >> 16 & 1) == 0;
    record.Copyright = header >> 3 & 1;
    record.Original = header >> 2 & 1;
    record.Mode = uint8_t(header >> 6 & 3);
    record.Padding = header >> 9 & 1;

    const unsigned bitRateIndex = header >> 12 & 15;
    if (record.Layer != 0) {
        const int table = record.Version == 1 ? record.Layer - 1 : (record.Layer == 1 ? 3 : 4);
        record.BitRate = bitRates[table][bitRateIndex];
    }

    // The whole file counts, tag included; 64-bit so that files of 256 MiB
    // and more do not overflow, clamped to the 16-bit field.
    record.Duration =
        record.BitRate != 0 ? clampToU16(fileSize * 8 / (int64_t(record.BitRate) * 1000)) : 0;

    if (record.SampleRate > 0) {
        const int32_t rate = record.SampleRate;
        const int32_t bitRate = record.BitRate;
        switch (record.Layer) {
        case 1:
            record.FrameLength = uint16_t((12000 * bitRate / rate + record.Padding) * 4);
            break;
        case 2:
            record.FrameLength = uint16_t(144000 * bitRate / rate + record.Padding);
            break;
        case 3:
            record.FrameLength =
                uint16_t((record.Version == 1 ? 144000 : 72000) * bitRate / rate + record.Padding);
            break;
        default:
            break;
        }
    }
    return isValidRecord(record);
}

int samplesPerFrame(const TMPEGAudioRecord& record) {
    switch (record.Layer) {
    case 1:
        return 384;
    case 2:
        return 1152;
    case 3:
        return record.Version == 1 ? 1152 : 576;
    default:
        return 0;
    }
}

int xingOffset(const TMPEGAudioRecord& record) {
    const bool mono = record.Mode == 3;
    if (record.Version == 1)
        return mono ? 21 : 36;
    return mono ? 13 : 21;
}

bool applyXingHeader(const uint8_t (&afterMark)[116], int64_t fileSize, TMPEGAudioRecord& record) {
    record.BitRate = -1;
    const uint32_t flags = bigEndian32(afterMark);
    const uint32_t frames = (flags & 1) ? bigEndian32(afterMark + 4) : 0;
    // Byte count, table and quality follow but are not needed.
    if (frames == 0 || record.SampleRate <= 0) {
        record.Duration = 0;
        return false;
    }
    // Round half to even, as the original rounding did.
    const double seconds = double(samplesPerFrame(record)) * frames / record.SampleRate;
    record.Duration = clampToU16(int64_t(std::nearbyint(seconds)));
    record.FrameLength = clampToU16(fileSize / frames);
    return true;
}

} // namespace vardeck::media
