// The equalizer's peak limiter.
#include "peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace xaudio {

namespace {
// A gain this near to unity is unity: it would move no 16-bit sample by
// half a step, and the sound leaves exactly as it came again.
constexpr double kUnityReach = 1.0 / 65536;
} // namespace

void PeakLimiter::configure(long rate, int channels) {
    m_rate = rate;
    m_channels = channels;
    m_lookAhead = std::max<size_t>(1, static_cast<size_t>(rate * kLookAhead.count() / 1000000));
    const double releaseFrames = double(rate) * double(kRelease.count()) / 1000.0;
    m_releaseStep = releaseFrames > 0 ? 1.0 - std::exp(-1.0 / releaseFrames) : 1.0;
    reset();
}

void PeakLimiter::reset() {
    m_delay.assign(m_lookAhead * static_cast<size_t>(m_channels), 0.0f);
    m_discarded.assign(static_cast<size_t>(m_channels), 0.0f);
    m_delayPos = 0;
    m_held = 0;
    m_filling = m_lookAhead;
    m_needs.assign(m_lookAhead + 1, Need{0, 1.0});
    m_needsHead = m_needsCount = 0;
    m_frame = 0;
    m_minima.assign(m_lookAhead, 1.0);
    m_minimaSum = double(m_lookAhead);
    m_minimaBelowUnity = 0;
    m_gain = 1.0;
}

void PeakLimiter::process(const float* in, size_t frames, std::vector<float>& out) {
    const size_t channels = static_cast<size_t>(m_channels);
    const size_t filled = std::min(frames, m_filling);
    m_filling -= filled;
    m_held = std::min(m_lookAhead, m_held + frames);
    out.resize((frames - filled) * channels);
    // What leaves the delay while it fills is the silence it started with.
    for (size_t f = 0; f < filled; ++f)
        processFrame(in + f * channels, m_discarded.data());
    for (size_t f = filled; f < frames; ++f)
        processFrame(in + f * channels, out.data() + (f - filled) * channels);
}

void PeakLimiter::flush(std::vector<float>& out) {
    // The frames that came in leave after the silence still in the delay
    // from its start, if it never filled.
    const size_t channels = static_cast<size_t>(m_channels);
    const size_t silent = m_filling;
    const std::vector<float> silence(channels, 0.0f);
    for (size_t f = 0; f < silent; ++f)
        processFrame(silence.data(), m_discarded.data());
    out.resize(m_held * channels);
    for (size_t f = 0; f < m_held; ++f)
        processFrame(silence.data(), out.data() + f * channels);
    m_held = 0;
    m_filling = m_lookAhead;
}

void PeakLimiter::processFrame(const float* in, float* out) {
    const size_t channels = static_cast<size_t>(m_channels);
    float peak = 0.0f;
    for (size_t c = 0; c < channels; ++c)
        peak = std::max(peak, std::fabs(in[c]));
    const double need = peak > kCeiling ? double(kCeiling) / double(peak) : 1.0;

    // The lowest need of the last m_lookAhead + 1 frames (this one and the
    // ones still in the delay).
    const size_t ring = m_needs.size();
    while (m_needsCount && m_needs[(m_needsHead + m_needsCount - 1) % ring].gain >= need)
        --m_needsCount;
    m_needs[(m_needsHead + m_needsCount) % ring] = {m_frame, need};
    ++m_needsCount;
    while (m_needs[m_needsHead].frame + static_cast<long long>(m_lookAhead) < m_frame) {
        m_needsHead = (m_needsHead + 1) % ring;
        --m_needsCount;
    }
    const double lowest = m_needs[m_needsHead].gain;
    ++m_frame;

    // Averaged over the look-ahead: every minimum in the average covers the
    // frame that leaves the delay now, so the average never lets it pass
    // the ceiling.
    double& slot = m_minima[m_delayPos];
    m_minimaBelowUnity += (lowest < 1.0) - (slot < 1.0);
    m_minimaSum += lowest - slot;
    slot = lowest;
    double target = 1.0;
    if (m_minimaBelowUnity == 0)
        m_minimaSum = double(m_lookAhead); // no rounding drift left behind
    else
        target = std::min(1.0, m_minimaSum / double(m_lookAhead));
    if (target < m_gain)
        m_gain = target;
    else if (m_gain < 1.0)
        m_gain =
            target - m_gain < kUnityReach ? target : m_gain + (target - m_gain) * m_releaseStep;

    float* delayed = m_delay.data() + m_delayPos * channels;
    if (m_gain == 1.0) {
        std::copy_n(delayed, channels, out);
    } else {
        // The gain keeps the frame at the ceiling; the clamp takes off what
        // the rounding of the product may add above it.
        const float gain = static_cast<float>(m_gain);
        for (size_t c = 0; c < channels; ++c)
            out[c] = std::clamp(delayed[c] * gain, -kCeiling, kCeiling);
    }
    std::copy_n(in, channels, delayed);
    m_delayPos = (m_delayPos + 1) % m_lookAhead;
}

} // namespace xaudio
