// FFT analyser.
#include "fft_analyzer.h"

#include "codec_library.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <new>

namespace xaudio {

namespace {
// FFTW's planner is not thread-safe; execution of a made plan is.
std::mutex g_plannerMutex;

const float* hannWindow() {
    static const auto window = [] {
        static float w[FftAnalyzer::kSize];
        for (int i = 0; i < FftAnalyzer::kSize; ++i)
            w[i] =
                0.5f - 0.5f * std::cos(2.0f * float(M_PI) * float(i) / float(FftAnalyzer::kSize));
        return w;
    }();
    return window;
}
constexpr float kDecibelsPerOctave = 3.0102999566f; // 10 log10(2)
// One step of the display's bars (a band value of 5) per decibel: 0 dB (a
// full-scale sine) is 255, -51 dB and below are 0.
constexpr float kValuePerDecibel = 5.0f;
constexpr float kFloorDecibels = 255.0f / kValuePerDecibel;
} // namespace

FftAnalyzer::FftAnalyzer() {
    if (!codecLibrary())
        throw std::bad_alloc();
    std::lock_guard lock(g_plannerMutex);
    m_in = loadedCodecs().fftwf_alloc_real(kSize);
    auto* out = loadedCodecs().fftwf_alloc_complex(kBands + 1);
    m_out = out;
    m_plan = m_in && out ? loadedCodecs().fftwf_plan_dft_r2c_1d(kSize, m_in, out, FFTW_ESTIMATE)
                         : nullptr;
    if (!m_plan) {
        loadedCodecs().fftwf_free(m_in);
        loadedCodecs().fftwf_free(out);
        throw std::bad_alloc();
    }
    std::fill(m_in, m_in + kSize, 0.0f);
}

FftAnalyzer::~FftAnalyzer() {
    std::lock_guard lock(g_plannerMutex);
    loadedCodecs().fftwf_destroy_plan(static_cast<fftwf_plan>(m_plan));
    loadedCodecs().fftwf_free(m_in);
    loadedCodecs().fftwf_free(m_out);
}

void FftAnalyzer::setSamples(const int16_t* samples, size_t count) {
    m_count = samples ? std::min<size_t>(count, kSize) : 0;
    const float* w = hannWindow();
    for (size_t i = 0; i < kSize; ++i)
        m_in[i] = i < m_count ? float(samples[i]) / 32768.0f * w[i] : 0.0f;
}

void FftAnalyzer::spectrum(uint8_t* bands, size_t count) {
    loadedCodecs().fftwf_execute(static_cast<fftwf_plan>(m_plan));
    const auto* out = static_cast<const fftwf_complex*>(m_out);
    // A full-scale sine under a Hann window peaks at kSize / 4 in its bin.
    const float reference = float(kSize) / 4.0f;
    const float referencePower = reference * reference;
    for (size_t k = 0; k < std::min<size_t>(count, kBands); ++k) {
        const float power =
            (out[k + 1][0] * out[k + 1][0] + out[k + 1][1] * out[k + 1][1]) / referencePower;
        // 10 log10(x) through log2, which the C library computes about
        // three times faster; the analysers run on every tapped block.
        const float db = kDecibelsPerOctave * std::log2(std::max(power, 1e-12f));
        bands[k] = static_cast<uint8_t>(
            std::clamp((db + kFloorDecibels) * kValuePerDecibel, 0.0f, 255.0f));
    }
}

} // namespace xaudio
