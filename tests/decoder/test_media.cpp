// Decoder test media helpers.
#include "test_media.h"

#include "testhome.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mpg123.h>

namespace vardeck::test {

// Supplies the decoder tests with samples and a way to measure them. readWav takes in what the
// player wrote and decodeDirect decodes the same song with libmpg123 alone, both into a Pcm, so
// that tests can compare the two or pass either to toneLevel. Failures are not reported: an
// unreadable input gives empty bytes or an empty Pcm, which callers have to check for.
std::string decoderFixture(const char* name) {
    return (fixtureDir() / "decoder" / name).string();
}

std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

namespace {
// Little-endian, up to 4 bytes, built from the last byte down: 44 AC 00 00 gives 0xAC44, which is
// 44100.
uint32_t le(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}
} // namespace

Pcm readWav(const std::string& path) {
    const auto bytes = readBytes(path);
    Pcm pcm;
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) ||
        std::memcmp(bytes.data() + 8, "WAVE", 4))
        return pcm;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        const size_t size = le(chunk + 4, 4);
        if (!std::memcmp(chunk, "fmt ", 4) && size >= 16) {
            pcm.channels = static_cast<int>(le(chunk + 10, 2));
            pcm.rate = static_cast<long>(le(chunk + 12, 4));
        } else if (!std::memcmp(chunk, "data", 4)) {
            // A declared size beyond the end of the file is cut to the bytes present.
            const size_t n = std::min(size, bytes.size() - pos - 8) / 2;
            pcm.samples.resize(n);
            std::memcpy(pcm.samples.data(), chunk + 8, n * 2);
            break;
        }
        // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    return pcm;
}

Pcm decodeDirect(const std::string& path, const int8_t* bands) {
    Pcm pcm;
    mpg123_handle* mh = mpg123_new(nullptr, nullptr);
    if (!mh)
        return pcm;
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // The factor is linear: a band value of 20 gives 10^0.25 = 1.78, which is 5 dB.
    for (int band = 0; bands && band < 32; ++band)
        mpg123_eq(mh, MPG123_LR, band, std::pow(10.0, bands[band] / 80.0));
    if (mpg123_open(mh, path.c_str()) == MPG123_OK) {
        int encoding = 0;
        mpg123_getformat(mh, &pcm.rate, &pcm.channels, &encoding);
        unsigned char buffer[16384];
        size_t done = 0;
        int rc;
        do {
            rc = mpg123_read(mh, buffer, sizeof buffer, &done);
            const auto* s = reinterpret_cast<const int16_t*>(buffer);
            // Appended before rc is tested, so that bytes delivered along with the end of the file
            // are kept.
            pcm.samples.insert(pcm.samples.end(), s, s + done / 2);
        } while (rc == MPG123_OK || rc == MPG123_NEW_FORMAT);
        mpg123_close(mh);
    }
    mpg123_delete(mh);
    return pcm;
}

double toneLevel(const Pcm& pcm, int channel, double frequency) {
    // Goertzel over whole periods of the middle of the signal.
    const size_t frames = pcm.frames();
    if (frames < 4096 || pcm.rate <= 0)
        return 0;
    // The middle half leaves out the edges, where the codec's delay and padding would disturb the
    // level.
    const size_t count = frames / 2;
    const size_t start = frames / 4;
    const double w = 2.0 * M_PI * frequency / double(pcm.rate);
    const double coefficient = 2.0 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (size_t i = 0; i < count; ++i) {
        const double x = pcm.at(start + i, channel) / 32768.0;
        const double s0 = x + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    // A sine of amplitude A sums to a magnitude of A * count / 2, hence the factor 2 / count.
    // Rounding can push the power just below zero, which the clamp keeps out of the root.
    return 2.0 * std::sqrt(std::max(power, 0.0)) / double(count);
}

} // namespace vardeck::test
