// The direct driver: ALSA's default device through libasound, non-blocking,
// with a buffer of m_bufferLength; paused in the device where it can pause.
#include "output.h"

#include <alsa/asoundlib.h>

#include <algorithm>

namespace xaudio {

namespace {

using Clock = std::chrono::steady_clock;

class AlsaOutput : public OutputSink {
public:
    explicit AlsaOutput(std::string device) : m_device(std::move(device)) {}
    ~AlsaOutput() override { close(); }

    bool start(const AudioFormat& format, std::string& error) override {
        if (m_pcm && format == m_format)
            return true;
        if (m_pcm) {
            drain();
            close();
        }
        // Non-blocking: a device that does not answer fails instead of
        // holding up the player.
        int rc = snd_pcm_open(&m_pcm, m_device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
        if (rc < 0) {
            m_pcm = nullptr;
            error = std::string("Cannot open the ALSA device: ") + snd_strerror(rc);
            return false;
        }
        const unsigned latency =
            static_cast<unsigned>(std::chrono::microseconds(m_bufferLength).count());
        rc = snd_pcm_set_params(m_pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED,
                                static_cast<unsigned>(format.channels),
                                static_cast<unsigned>(format.rate), 1, latency);
        if (rc < 0) {
            error = std::string("The ALSA device cannot play this format: ") + snd_strerror(rc);
            close();
            return false;
        }
        snd_pcm_uframes_t buffer = 0, period = 0;
        snd_pcm_get_params(m_pcm, &buffer, &period);
        m_period = std::max<snd_pcm_uframes_t>(period, 1);
        // Start as soon as one block is there, not when the buffer is full:
        // the first sound comes quickly, and the player never fills the
        // buffer to the last frame (pacingDelay()).
        snd_pcm_sw_params_t* sw = nullptr;
        snd_pcm_sw_params_alloca(&sw);
        if (snd_pcm_sw_params_current(m_pcm, sw) == 0 &&
            snd_pcm_sw_params_set_start_threshold(
                m_pcm, sw, std::min<snd_pcm_uframes_t>(kFramesPerWake, buffer)) == 0)
            snd_pcm_sw_params(m_pcm, sw);
        snd_pcm_hw_params_t* hw = nullptr;
        snd_pcm_hw_params_alloca(&hw);
        m_canPause = snd_pcm_hw_params_current(m_pcm, hw) == 0 && snd_pcm_hw_params_can_pause(hw);
        m_format = format;
        m_paused = false;
        return true;
    }

    bool write(const int16_t* samples, size_t frames, std::string& error) override {
        const size_t channels = static_cast<size_t>(m_format.channels);
        while (frames > 0) {
            const snd_pcm_sframes_t n = snd_pcm_writei(m_pcm, samples, frames);
            if (n == -EAGAIN) {
                // Full: the rest waits for room (rarely: pacingDelay() keeps
                // the player behind the buffer).
                snd_pcm_wait(m_pcm, 50);
                continue;
            }
            if (n < 0) {
                // Ran dry or was suspended: start again.
                if (snd_pcm_recover(m_pcm, static_cast<int>(n), 1) < 0) {
                    error = std::string("ALSA output failed: ") + snd_strerror(static_cast<int>(n));
                    return false;
                }
                continue;
            }
            samples += static_cast<size_t>(n) * channels;
            frames -= static_cast<size_t>(n);
        }
        return true;
    }

    Clock::duration pacingDelay() override {
        if (!m_pcm || m_format.rate <= 0)
            return {};
        const snd_pcm_sframes_t room = snd_pcm_avail_update(m_pcm);
        const auto want =
            static_cast<snd_pcm_sframes_t>(std::max<snd_pcm_uframes_t>(m_period, kFramesPerWake));
        if (room < 0 || room >= want)
            return {};
        return std::chrono::microseconds((want - room) * 1000000 / m_format.rate);
    }

    size_t delayFrames() override {
        snd_pcm_sframes_t delay = 0;
        if (!m_pcm || snd_pcm_delay(m_pcm, &delay) < 0 || delay < 0)
            return 0;
        return static_cast<size_t>(delay);
    }

    void pause() override {
        if (!m_pcm || m_paused)
            return;
        // Without a pause in the device, the buffered audio is given up.
        if (!m_canPause || snd_pcm_pause(m_pcm, 1) < 0)
            drop();
        m_paused = true;
    }
    void resume() override {
        if (!m_pcm || !m_paused)
            return;
        if (snd_pcm_state(m_pcm) == SND_PCM_STATE_PAUSED)
            snd_pcm_pause(m_pcm, 0);
        m_paused = false;
    }
    void endOfData() override {
        // A song shorter than the buffer would wait for the buffer to fill.
        if (m_pcm && snd_pcm_state(m_pcm) == SND_PCM_STATE_PREPARED)
            snd_pcm_start(m_pcm);
    }
    void drop() override {
        if (!m_pcm)
            return;
        snd_pcm_drop(m_pcm);
        snd_pcm_prepare(m_pcm);
    }
    void drain() override {
        if (!m_pcm)
            return;
        resume();
        snd_pcm_nonblock(m_pcm, 0);
        snd_pcm_drain(m_pcm);
        snd_pcm_nonblock(m_pcm, 1);
        snd_pcm_prepare(m_pcm);
    }

private:
    void close() {
        if (m_pcm)
            snd_pcm_close(m_pcm);
        m_pcm = nullptr;
    }

    std::string m_device;
    snd_pcm_t* m_pcm = nullptr;
    AudioFormat m_format;
    snd_pcm_uframes_t m_period = 1;
    bool m_canPause = false;
    bool m_paused = false;
};

} // namespace

std::unique_ptr<OutputSink> makeAlsaOutput(const std::string& device) {
    return std::make_unique<AlsaOutput>(device);
}

} // namespace xaudio
