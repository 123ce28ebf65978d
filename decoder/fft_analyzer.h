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
    // Band k is bin k + 1 of a Hann-windowed FFT, in dB mapped so that
    // -80 dB of full scale is 0 and a full-scale sine is about 255.
    void spectrum(uint8_t* bands, size_t count);

private:
    float* m_in;
    void* m_out; // fftwf_complex[kBands + 1]
    void* m_plan;
    size_t m_count = 0;
};

} // namespace xaudio
