// Decoder test media: fixture paths, WAV reading, a direct libmpg123 decode
// as the reference, and tone measurement.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vardeck::test {

// Made at build time by tone_wav and lame (tests/decoder/CMakeLists.txt):
//   stereo_44k_cbr128.mp3  10 s, left 440 Hz at 0.5, right 1000 Hz at 0.25
//   vbr_44k_v2.mp3         6 s, the same tones, VBR with a Xing header
//   eq_mono_300_10k.mp3    4 s mono, 300 Hz and 10 kHz at 0.05 each
std::string decoderFixture(const char* name);

struct Pcm {
    long rate = 0;
    int channels = 0;
    std::vector<int16_t> samples; // interleaved
    size_t frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
    int16_t at(size_t frame, int channel) const {
        return samples[frame * static_cast<size_t>(channels) + static_cast<size_t>(channel)];
    }
};

// Reads a 16-bit PCM WAV file; empty Pcm when it is not one.
Pcm readWav(const std::string& path);
// Decodes a file with libmpg123's defaults, the way a plain player would;
// with `bands` (32 values, v/4 dB each) through libmpg123's equalizer.
Pcm decodeDirect(const std::string& path, const int8_t* bands = nullptr);
// Amplitude (full scale 1.0) of the tone `frequency` in one channel.
double toneLevel(const Pcm& pcm, int channel, double frequency);

std::vector<uint8_t> readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace vardeck::test
