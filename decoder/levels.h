// Output levels, balance, mute and channel mode applied to 16-bit samples.
#pragma once

#include <cstddef>
#include <cstdint>

#include "output.h"

namespace xaudio {

struct Levels {
    int balance = 50;      // 0 left only ... 50 centre ... 100 right only
    int pcmLevel = 100;    // 0-100, amplitude in percent
    int masterLevel = 100; // 0-100, amplitude in percent
    bool muted = false;
    int channels = 0; // XA_OUTPUT_CHANNELS_*

    // True when apply() would leave every sample as it is.
    bool isUnity() const;
    // True when apply() without gains would leave every sample as it is.
    bool channelModeIsUnity() const;
    // The amplitude factors of balance and levels for each side
    // (level/100; balance fades the other side linearly), and mute.
    OutputVolume gains(int channelCount) const;
    // Applies the settings in place to `frames` frames of `channelCount`
    // interleaved samples: channel mode first, then (with `withGains`)
    // balance, levels and mute.
    void apply(int16_t* samples, size_t frames, int channelCount, bool withGains = true) const;
};

} // namespace xaudio
