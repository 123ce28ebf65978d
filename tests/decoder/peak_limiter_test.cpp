// The equalizer's peak limiter on generated sound: what stays below full
// scale passes exactly and keeps its length and timing, what would pass it
// is brought under it with a gain that moves smoothly.
#include "peak_limiter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using xaudio::PeakLimiter;

constexpr long kRate = 44100;
constexpr size_t kBlock = 1152; // one MPEG frame

// Stereo frames of `amplitude(frame)` times a 200 Hz sine (the right side
// at half the left).
std::vector<float> sine(size_t frames, const std::function<float(size_t)>& amplitude) {
    std::vector<float> samples(frames * 2);
    for (size_t f = 0; f < frames; ++f) {
        const float s =
            amplitude(f) * std::sin(2.0f * float(M_PI) * 200.0f * float(f) / float(kRate));
        samples[2 * f] = s;
        samples[2 * f + 1] = s / 2;
    }
    return samples;
}

// Everything through the limiter in MPEG-frame blocks, then its flush.
std::vector<float> limited(PeakLimiter& limiter, const std::vector<float>& in, size_t from = 0) {
    std::vector<float> all, out;
    for (size_t f = from; f < in.size() / 2; f += kBlock) {
        limiter.process(in.data() + 2 * f, std::min(kBlock, in.size() / 2 - f), out);
        all.insert(all.end(), out.begin(), out.end());
    }
    limiter.flush(out);
    all.insert(all.end(), out.begin(), out.end());
    return all;
}

float peakOf(const std::vector<float>& samples, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0;
    for (size_t i = from; i < std::min(to, samples.size()); ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

TEST(PeakLimiter, BelowFullScale_PassesExactlyWithItsLengthAndTiming) {
    PeakLimiter limiter;
    limiter.configure(kRate, 2);
    const auto in = sine(kRate, [](size_t) { return 0.98f; });
    EXPECT_TRUE(limited(limiter, in) == in);
    // A stream shorter than the look-ahead comes out whole too.
    limiter.reset();
    const auto tiny = sine(50, [](size_t) { return 0.5f; });
    EXPECT_TRUE(limited(limiter, tiny) == tiny);
}

// Taken in after sound went out without it (a slider raised mid-song), the
// sound goes on from the next sample: no gap, no repeat.
TEST(PeakLimiter, TakenInMidSong_JoinsWithoutGapOrRepeat) {
    const auto in = sine(kRate, [](size_t) { return 0.7f; });
    const size_t joint = 10 * kBlock;
    std::vector<float> played(in.begin(), in.begin() + 2 * joint);
    PeakLimiter limiter;
    limiter.configure(kRate, 2);
    const auto rest = limited(limiter, in, joint);
    played.insert(played.end(), rest.begin(), rest.end());
    EXPECT_TRUE(played == in);
}

TEST(PeakLimiter, PeaksPastFullScale_AreBroughtUnderItSmoothly) {
    struct Case {
        const char* name;
        std::function<float(size_t)> amplitude;
    };
    const Case cases[] = {
        {"+12 dB throughout", [](size_t) { return 4.0f; }},
        {"a step from half scale to +12 dB", [](size_t f) { return f < kRate / 2 ? 0.5f : 4.0f; }},
        {"+20 dB bursts", [](size_t f) { return f / 2205 % 3 == 0 ? 10.0f : 0.3f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PeakLimiter limiter;
        limiter.configure(kRate, 2);
        const auto in = sine(kRate, c.amplitude);
        const auto out = limited(limiter, in);
        ASSERT_EQ(out.size(), in.size());
        EXPECT_LE(peakOf(out), PeakLimiter::kCeiling);
        EXPECT_GT(peakOf(out, out.size() / 2), 0.9f * PeakLimiter::kCeiling)
            << "brought down too far";
        // The gain, where the left side is loud enough to read it: no step
        // larger than a straight fall over the look-ahead would take.
        const double lookAhead = double(kRate) * PeakLimiter::kLookAhead.count() / 1e6;
        double last = -1, largestStep = 0;
        for (size_t f = 0; f < in.size() / 2; ++f) {
            if (std::fabs(in[2 * f]) < 0.2f) {
                last = -1;
                continue;
            }
            const double gain = out[2 * f] / in[2 * f];
            if (last >= 0)
                largestStep = std::max(largestStep, std::fabs(gain - last));
            last = gain;
        }
        EXPECT_LT(largestStep, 1.5 / lookAhead);
    }
}

// One peak in a quiet song: the sound is touched only around it, and
// exactly as it was again once the gain has come back.
TEST(PeakLimiter, OnePeak_TouchesOnlyItsNeighbourhood) {
    auto in = sine(2 * kRate, [](size_t) { return 0.5f; });
    const size_t peak = kRate / 4;
    in[2 * peak] = 2.0f;
    PeakLimiter limiter;
    limiter.configure(kRate, 2);
    const auto out = limited(limiter, in);
    ASSERT_EQ(out.size(), in.size());
    EXPECT_LE(std::fabs(out[2 * peak]), PeakLimiter::kCeiling);
    const size_t lookAhead = size_t(kRate * PeakLimiter::kLookAhead.count() / 1000000);
    EXPECT_TRUE(std::equal(in.begin(), in.begin() + 2 * (peak - lookAhead), out.begin()))
        << "touched before";
    const size_t back = peak + size_t(kRate); // a second later
    EXPECT_TRUE(std::equal(in.begin() + 2 * back, in.end(), out.begin() + 2 * back))
        << "not itself again";
}

} // namespace
