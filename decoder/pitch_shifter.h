// Pitch by resampling (libsyn123): 1000 plays as decoded, 2000 twice as fast
// and an octave up, 500 half as fast and an octave down.
#pragma once

#include "mpeg_decoder.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct syn123_struct;

namespace xaudio {

class PitchShifter {
public:
    static constexpr int kNormal = 1000;
    // The slowest pitch actually played; 0 would never finish a song.
    static constexpr int kMinimum = 100;
    static constexpr int kMaximum = 2000;

    PitchShifter() = default;
    ~PitchShifter();
    PitchShifter(const PitchShifter&) = delete;
    PitchShifter& operator=(const PitchShifter&) = delete;

    // Values outside kMinimum..kMaximum are clamped.
    void setPitch(int pitch);
    bool active() const { return m_pitch != kNormal; }

    // Resamples `frames` frames in `format` into `out` (interleaved 16-bit);
    // returns the number of frames produced.
    size_t process(const int16_t* in, size_t frames, const AudioFormat& format,
                   std::vector<int16_t>& out);

    // Forgets the filter history (after a seek or a new song).
    void reset();

private:
    bool setup(const AudioFormat& format);

    int m_pitch = kNormal;
    syn123_struct* m_handle = nullptr;
    AudioFormat m_format;
    int m_setupPitch = 0;
    std::vector<float> m_in, m_out;
};

} // namespace xaudio
