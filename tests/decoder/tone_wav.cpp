// Writes a 16-bit PCM WAV file of sine tones, the source of the decoder
// test media (encoded by lame at build time).
//
//   tone_wav OUT.wav SECONDS RATE LEFT [RIGHT]
//
// SECONDS may be a range "FROM-TO": that stretch of the same endless tone,
// so that files of consecutive ranges join into one continuous tone.
// LEFT and RIGHT are sums of tones "freq:amplitude+freq:amplitude" with
// amplitudes in full scale (1.0); without RIGHT the file is mono.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Tones = std::vector<std::pair<double, double>>;

Tones parseTones(const std::string& text) {
    Tones tones;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, '+')) {
        const auto colon = part.find(':');
        if (colon != std::string::npos)
            tones.emplace_back(std::atof(part.substr(0, colon).c_str()),
                               std::atof(part.substr(colon + 1).c_str()));
    }
    return tones;
}

void put(std::FILE* f, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        std::fputc(static_cast<int>((v >> (8 * i)) & 0xFF), f);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: tone_wav OUT.wav SECONDS RATE LEFT [RIGHT]\n");
        return 2;
    }
    const std::string range = argv[2];
    const auto dash = range.find('-');
    const double from = dash == std::string::npos ? 0.0 : std::atof(range.substr(0, dash).c_str());
    const double to =
        std::atof(dash == std::string::npos ? range.c_str() : range.substr(dash + 1).c_str());
    const uint32_t rate = static_cast<uint32_t>(std::atol(argv[3]));
    std::vector<Tones> channels{parseTones(argv[4])};
    if (argc > 5)
        channels.push_back(parseTones(argv[5]));
    const auto first = static_cast<uint32_t>(std::lround(from * rate));
    const auto frames = static_cast<uint32_t>(std::lround(to * rate)) - first;
    const auto nch = static_cast<uint32_t>(channels.size());
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f)
        return 1;
    const uint32_t dataBytes = frames * nch * 2;
    std::fputs("RIFF", f);
    put(f, 36 + dataBytes, 4);
    std::fputs("WAVEfmt ", f);
    put(f, 16, 4);
    put(f, 1, 2);
    put(f, nch, 2);
    put(f, rate, 4);
    put(f, rate * nch * 2, 4);
    put(f, nch * 2, 2);
    put(f, 16, 2);
    std::fputs("data", f);
    put(f, dataBytes, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        for (const auto& tones : channels) {
            double v = 0;
            for (const auto& [freq, amp] : tones)
                v += amp * std::sin(2.0 * M_PI * freq * (first + i) / rate);
            put(f,
                static_cast<uint16_t>(
                    static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767))),
                2);
        }
    }
    return std::fclose(f) == 0 ? 0 : 1;
}
