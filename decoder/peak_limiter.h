// A look-ahead peak limiter for the decoded sound, in floating point before
// the conversion to 16 bits: the gain falls smoothly ahead of a peak that
// would pass full scale and rises slowly after it; wherever no peak would
// pass, the samples leave exactly as they came (a gain of exactly 1).
#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

namespace xaudio {

class PeakLimiter {
public:
    // The highest amplitude let through: 0.1 dB under full scale, so that
    // the rounding to 16 bits never reaches full scale either.
    static constexpr float kCeiling = 0.98855f;
    // How far ahead the gain starts to fall: the delay of the sound, and the
    // length of the fall, short enough not to be heard as a slow attack.
    static constexpr std::chrono::microseconds kLookAhead{5000};
    // Time constant of the rise back to unity after a peak.
    static constexpr std::chrono::milliseconds kRelease{80};

    // Prepares for frames of `channels` interleaved samples at `rate`, with
    // an empty delay (forgets everything).
    void configure(long rate, int channels);
    bool configuredFor(long rate, int channels) const {
        return rate == m_rate && channels == m_channels;
    }
    // Empties the delay and forgets the peaks (a new song, a seek, or the
    // limiter taken into a song that played without it).
    void reset();
    // Frames held in the delay, to come out by flush().
    size_t heldFrames() const { return m_held; }

    // Limits `frames` frames of `in` into `out` (resized). The first
    // look-ahead's worth after a reset fills the delay and comes out later,
    // so the sound goes on without a gap or a repeat, and every frame comes
    // out once: by later calls or by flush().
    void process(const float* in, size_t frames, std::vector<float>& out);
    // Hands out what the delay holds (the end of the input) into `out`.
    void flush(std::vector<float>& out);

private:
    void processFrame(const float* in, float* out);

    long m_rate = 0;
    int m_channels = 0;
    size_t m_lookAhead = 0; // frames
    double m_releaseStep = 0;
    size_t m_held = 0;    // frames in the delay that came in
    size_t m_filling = 0; // frames still to come in before the first goes out

    std::vector<float> m_delay;     // m_lookAhead frames, a ring
    std::vector<float> m_discarded; // one frame: the delay's first silence
    size_t m_delayPos = 0;
    // The gains each frame needs, as a monotonic queue for their minimum
    // over the look-ahead: (frame number, gain), increasing gains.
    struct Need {
        long long frame;
        double gain;
    };
    std::vector<Need> m_needs; // ring of m_lookAhead + 1
    size_t m_needsHead = 0, m_needsCount = 0;
    long long m_frame = 0;
    // That minimum over the last m_lookAhead frames, averaged: the gain falls
    // along a straight line over the look-ahead and is in place by the peak.
    std::vector<double> m_minima; // ring of m_lookAhead
    double m_minimaSum = 0;
    size_t m_minimaBelowUnity = 0; // while 0 the average is exactly 1
    double m_gain = 1.0;
};

} // namespace xaudio
