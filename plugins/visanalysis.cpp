// The waveform and the spectrum that visualisation modules receive.
//
// The spectrum is a 1024-point FFT of the 576 frames under a Hann window
// (zero-padded). It is a few lines of our own rather than FFTW: the plug-in
// host is part of the user-interface library, which loads at every start,
// and FFTW is loaded only by the decoder library, when the first song plays.
#include "plugins/visanalysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>

namespace vardeck::plugins {

namespace {

constexpr int FftSize = 1024;
constexpr int FftBits = 10;
constexpr float ValuePerDecibel = 5.0f;
constexpr float FloorDecibels = 255.0f / ValuePerDecibel;

struct FftTables {
    std::array<float, VisFrame::Samples> window;
    std::array<std::complex<float>, FftSize / 2> twiddle;
    std::array<uint16_t, FftSize> reversed;
};

const FftTables& tables() {
    static const FftTables t = [] {
        FftTables made{};
        for (int i = 0; i < VisFrame::Samples; ++i)
            made.window[std::size_t(i)] =
                float(0.5 - 0.5 * std::cos(2.0 * M_PI * i / VisFrame::Samples));
        for (int k = 0; k < FftSize / 2; ++k)
            made.twiddle[std::size_t(k)] = std::polar(1.0f, float(-2.0 * M_PI * k / FftSize));
        for (int i = 0; i < FftSize; ++i) {
            int r = 0;
            for (int b = 0; b < FftBits; ++b)
                r |= ((i >> b) & 1) << (FftBits - 1 - b);
            made.reversed[std::size_t(i)] = uint16_t(r);
        }
        return made;
    }();
    return t;
}

// In place, iterative radix 2.
void fft(std::array<std::complex<float>, FftSize>& x) {
    const FftTables& t = tables();
    for (int i = 0; i < FftSize; ++i)
        if (int r = t.reversed[std::size_t(i)]; r > i)
            std::swap(x[std::size_t(i)], x[std::size_t(r)]);
    for (int length = 2; length <= FftSize; length <<= 1) {
        const int half = length / 2;
        const int step = FftSize / length;
        for (int start = 0; start < FftSize; start += length)
            for (int k = 0; k < half; ++k) {
                const std::complex<float> odd =
                    x[std::size_t(start + k + half)] * t.twiddle[std::size_t(k * step)];
                x[std::size_t(start + k + half)] = x[std::size_t(start + k)] - odd;
                x[std::size_t(start + k)] += odd;
            }
    }
}

void analyseChannel(const int16_t* samples, uint8_t* waveform, uint8_t* spectrum) {
    const FftTables& t = tables();
    std::array<std::complex<float>, FftSize> x{};
    for (int i = 0; i < VisFrame::Samples; ++i) {
        waveform[i] = static_cast<uint8_t>((samples[i] >> 8) + 128);
        x[std::size_t(i)] = float(samples[i]) / 32768.0f * t.window[std::size_t(i)];
    }
    fft(x);
    // A full-scale sine under a Hann window peaks at N / 4 in its bin.
    const float reference = VisFrame::Samples / 4.0f;
    for (int i = 0; i < VisFrame::Samples; ++i) {
        // i * rate / 1152 Hz is bin i * 1024 / 1152 = 8i / 9.
        const int bin = std::min((8 * i + 4) / 9, FftSize / 2 - 1);
        const float power = std::norm(x[std::size_t(bin)]) / (reference * reference);
        const float db = 10.0f * std::log10(std::max(power, 1e-12f));
        spectrum[i] =
            static_cast<uint8_t>(std::clamp((db + FloorDecibels) * ValuePerDecibel, 0.0f, 255.0f));
    }
}

} // namespace

void analyseVisBlock(const int16_t* left, const int16_t* right, VisFrame& frame) {
    analyseChannel(left, frame.waveform[0], frame.spectrum[0]);
    analyseChannel(right, frame.waveform[1], frame.spectrum[1]);
}

void silentVisFrame(VisFrame& frame) {
    for (auto& channel : frame.waveform)
        std::fill(std::begin(channel), std::end(channel), uint8_t(128));
    for (auto& channel : frame.spectrum)
        std::fill(std::begin(channel), std::end(channel), uint8_t(0));
}

} // namespace vardeck::plugins
