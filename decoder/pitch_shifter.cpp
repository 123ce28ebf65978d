// Resampling for pitch through libsyn123.
#include "pitch_shifter.h"

#include "codec_library.h"

#include <algorithm>
#include <cmath>

namespace xaudio {

// A handle exists only once setup() has loaded the codec library, so loadedCodecs() is not reached
// here before that.
PitchShifter::~PitchShifter() {
    if (m_handle)
        loadedCodecs().syn123_del(m_handle);
}

void PitchShifter::setPitch(int pitch) {
    m_pitch = std::clamp(pitch, kMinimum, kMaximum);
}

void PitchShifter::reset() {
    // Zero rates clear the resampler state (and report an error we expect).
    if (m_handle)
        loadedCodecs().syn123_setup_resample(m_handle, 0, 0, 0, 0, 0);
    // No pitch is ever 0 (setPitch() keeps it at 100 or more), so the next setup() cannot take its
    // shortcut and configures the resampler again.
    m_setupPitch = 0;
}

bool PitchShifter::setup(const AudioFormat& format) {
    if (m_handle && m_setupPitch == m_pitch && format == m_format)
        return true;
    if (!m_handle) {
        if (!codecLibrary())
            return false;
        int err = 0;
        m_handle =
            loadedCodecs().syn123_new(format.rate, format.channels, MPG123_ENC_FLOAT_32, 0, &err);
        if (!m_handle)
            return false;
    }
    // Treat the input as if it had been recorded at rate * pitch / 1000 and
    // convert it to the rate we play at.
    const long inRate = format.rate * m_pitch / kNormal;
    // At 44100 Hz and pitch 2000 the input counts as 88200 Hz, so half as many frames come out and
    // the song runs twice as fast.
    if (loadedCodecs().syn123_setup_resample(m_handle, inRate, format.rate, format.channels, 0,
                                             1) != SYN123_OK)
        return false;
    m_format = format;
    m_setupPitch = m_pitch;
    return true;
}

size_t PitchShifter::process(const int16_t* in, size_t frames, const AudioFormat& format,
                             std::vector<int16_t>& out) {
    // Cleared before anything can fail: a failed setup leaves no old samples in the output.
    out.clear();
    if (!setup(format) || format.channels <= 0)
        return 0;
    const long inRate = format.rate * m_pitch / kNormal;
    const size_t channels = static_cast<size_t>(format.channels);
    // At least one frame per round, or the loop below would never end if the library answered 0.
    const size_t maxIn =
        std::max<size_t>(1, loadedCodecs().syn123_resample_maxincount(inRate, format.rate));
    size_t done = 0;
    while (done < frames) {
        const size_t n = std::min(maxIn, frames - done);
        m_in.resize(n * channels);
        for (size_t i = 0; i < n * channels; ++i)
            m_in[i] = float(in[done * channels + i]) / 32768.0f;
        // Room for one frame more than the library's count.
        m_out.resize(loadedCodecs().syn123_resample_count(inRate, format.rate, n) * channels +
                     channels);
        const size_t produced =
            loadedCodecs().syn123_resample(m_handle, m_out.data(), m_in.data(), n);
        const size_t base = out.size();
        out.resize(base + produced * channels);
        // Full scale 1.0 becomes 32768, one above the 16-bit range, so the clamp makes it 32767.
        for (size_t i = 0; i < produced * channels; ++i)
            out[base + i] =
                static_cast<int16_t>(std::clamp(std::lrint(m_out[i] * 32768.0f), -32768L, 32767L));
        done += n;
    }
    return out.size() / channels;
}

} // namespace xaudio
