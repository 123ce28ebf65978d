// 64-band spectrum of a block of 16-bit samples, on FFTW.
#pragma once

#include <cstddef>
#include <cstdint>

namespace xaudio {

class FftAnalyzer {
public:
    static constexpr int kBands = 64;
    static constexpr int kSize = 2 * kBands; // FFT length: one bin per band

    // Throws std::bad_alloc when FFTW cannot make a plan.
    FftAnalyzer();
    ~FftAnalyzer();
    FftAnalyzer(const FftAnalyzer&) = delete;
    FftAnalyzer& operator=(const FftAnalyzer&) = delete;

    // Keeps the first kSize samples of the block (fewer are padded with 0).
    void setSamples(const int16_t* samples, size_t count);
    // Band k is bin k + 1 of a Hann-windowed FFT (bins rate / 128 apart), on
    // a decibel scale of 5 per dB relative to a full-scale sine in the bin:
    // value = 5 x (dB + 51), clamped to 0 ... 255. A full-scale sine reads
    // 255, -20 dB 155, -40 dB 55, and -51 dB and quieter 0. The display draws
    // a bar of value / 5 pixels, so each pixel of a bar is one decibel and
    // quiet passages show low bars, while the 51 dB range keeps the leakage
    // of a tone (Hann side lobes below -31 dB) out of the bands far from it.
    void spectrum(uint8_t* bands, size_t count);

private:
    float* m_in;
    void* m_out; // fftwf_complex[kBands + 1]
    void* m_plan;
    size_t m_count = 0;
};

} // namespace xaudio
