// Level and channel processing.
#include "levels.h"

#include "xaudio.h"

#include <algorithm>
#include <cmath>

namespace xaudio {

namespace {
// Applies the channel mode and then the gains to each sample in place, going through 32-bit
// integers and float before saturating back to 16 bits. apply() first returns early if the
// settings change nothing, then handles mute, and takes its factors from gains().
int16_t scale(int32_t v, float gain) {
    const float s = std::nearbyint(float(v) * gain);
    // Clamping must precede the cast, since converting an out-of-range float is undefined.
    return static_cast<int16_t>(std::clamp(s, -32768.0f, 32767.0f));
}
} // namespace

bool Levels::isUnity() const {
    return !muted && balance == 50 && pcmLevel == 100 && masterLevel == 100 &&
           channels == XA_OUTPUT_CHANNELS_STEREO;
}

bool Levels::channelModeIsUnity() const {
    return channels == XA_OUTPUT_CHANNELS_STEREO;
}

OutputVolume Levels::gains(int channelCount) const {
    const float level = float(pcmLevel) / 100.0f * float(masterLevel) / 100.0f;
    if (channelCount != 2)
        return {level, level, muted};
    // Balance only lowers the opposite side: levels 80 and 50 with balance 75 give left 0.2, right
    // 0.4.
    return {level * (balance <= 50 ? 1.0f : float(100 - balance) / 50.0f),
            level * (balance >= 50 ? 1.0f : float(balance) / 50.0f), muted};
}

void Levels::apply(int16_t* samples, size_t frames, int channelCount, bool withGains) const {
    // Without gains, only a stereo pair can be changed, by its channel mode.
    if (withGains ? isUnity() : channelModeIsUnity() || channelCount != 2)
        return;
    if (withGains && muted) {
        std::fill(samples, samples + frames * static_cast<size_t>(channelCount), int16_t(0));
        return;
    }
    const OutputVolume gain = withGains ? gains(channelCount) : OutputVolume{};
    if (channelCount != 2) {
        for (size_t i = 0; i < frames * static_cast<size_t>(channelCount); ++i)
            samples[i] = scale(samples[i], gain.left);
        return;
    }
    const float left = gain.left, right = gain.right;
    for (size_t f = 0; f < frames; ++f) {
        int32_t l = samples[2 * f];
        int32_t r = samples[2 * f + 1];
        switch (channels) {
        case XA_OUTPUT_CHANNELS_MONO_LEFT:
            r = l;
            break;
        case XA_OUTPUT_CHANNELS_MONO_RIGHT:
            l = r;
            break;
        case XA_OUTPUT_CHANNELS_MONO_MIX:
            // The 32-bit sum cannot overflow; halving truncates toward zero, so -3 becomes -1.
            l = r = (l + r) / 2;
            break;
        default:
            break;
        }
        samples[2 * f] = scale(l, left);
        samples[2 * f + 1] = scale(r, right);
    }
}

} // namespace xaudio
