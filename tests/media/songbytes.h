// Test helpers: MPEG frames built in memory, and analysis of a byte buffer.
#pragma once

#include "media/mpegaudio.h"
#include "media/mpegscan.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vardeck::test {

using Bytes = std::vector<uint8_t>;

// `count` frames of `length` bytes, each starting with the header bytes
// `header` (big-endian) and otherwise zero.
inline Bytes frames(uint32_t header, std::size_t length, int count) {
    Bytes out;
    for (int i = 0; i < count; ++i) {
        const std::size_t start = out.size();
        out.resize(start + length, 0);
        for (int b = 0; b < 4; ++b)
            out[start + std::size_t(b)] = uint8_t(header >> (24 - 8 * b));
    }
    return out;
}

inline Bytes filler(std::size_t count, uint8_t value = 'J') {
    return Bytes(count, value);
}

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline void putBigEndian32(Bytes& bytes, std::size_t at, uint32_t value) {
    for (int b = 0; b < 4; ++b)
        bytes[at + std::size_t(b)] = uint8_t(value >> (24 - 8 * b));
}

// Writes "Xing", the flags and a frame count at `offset` of the first frame.
inline void putXing(Bytes& bytes, std::size_t offset, uint32_t flags, uint32_t frameCount) {
    const char mark[] = "Xing";
    for (int i = 0; i < 4; ++i)
        bytes[offset + std::size_t(i)] = uint8_t(mark[i]);
    putBigEndian32(bytes, offset + 4, flags);
    putBigEndian32(bytes, offset + 8, frameCount);
}

struct BufferAnalysis {
    int result;
    int32_t firstFramePos;
    media::TMPEGAudioRecord record;
};

// Runs the analysis on `bytes` as if they were the file "/music/song.mp3"
// with a non-zero date.
inline BufferAnalysis analyzeBytes(const Bytes& bytes, int32_t scanLimit = 0) {
    BufferAnalysis out{};
    media::resetRecord(out.record);
    out.record.FileName = "/music/song.mp3";
    media::SongFileFacts facts;
    facts.size = int64_t(bytes.size());
    facts.date = 0x5A210000; // 2025-01-01
    facts.attributes = 0x20;
    facts.volumeLabel = "MUSIC";
    media::MemorySource source(bytes);
    out.result = media::scanSong(source, facts, scanLimit, out.record, out.firstFramePos);
    return out;
}

} // namespace vardeck::test
