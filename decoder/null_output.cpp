// Silent output that takes audio at the speed a sound card would.
#include "output.h"

#include <optional>

namespace xaudio {

namespace {

using Clock = std::chrono::steady_clock;

class NullOutput : public OutputSink {
public:
    bool start(const AudioFormat& format, std::string&) override {
        if (!(format == m_format))
            restart();
        m_format = format;
        return true;
    }

    bool write(const int16_t*, size_t frames, std::string&) override {
        // Like a device that ran dry (after a pause or a stall), play on from
        // now rather than catching up at full speed.
        const auto now = Clock::now();
        if (playedTime() < now - m_start)
            m_start = now - playedTime();
        m_frames += frames;
        return true;
    }

    // Stays at most a device buffer ahead of the wall clock.
    Clock::duration pacingDelay() override {
        const auto ahead = playedTime() - (Clock::now() - m_start);
        return ahead > m_bufferLength ? ahead - m_bufferLength : Clock::duration{};
    }

    // What it is ahead of the wall clock is what a device would still hold.
    size_t delayFrames() override {
        const auto ahead = playedTime() - (Clock::now() - m_start);
        if (ahead <= Clock::duration{} || m_format.rate <= 0)
            return 0;
        return static_cast<size_t>(std::chrono::duration<double>(ahead).count() *
                                   double(m_format.rate));
    }

    // Paused, the clock of what is played stands still.
    void pause() override { m_pausedAt = Clock::now(); }
    void resume() override {
        if (m_pausedAt)
            m_start += Clock::now() - *m_pausedAt;
        m_pausedAt.reset();
    }

    void drop() override { restart(); }

private:
    Clock::duration playedTime() const {
        if (m_format.rate <= 0)
            return {};
        return std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(double(m_frames) / double(m_format.rate)));
    }

    void restart() {
        m_start = Clock::now();
        m_frames = 0;
        if (m_pausedAt)
            m_pausedAt = m_start;
    }

    AudioFormat m_format;
    Clock::time_point m_start = Clock::now();
    uint64_t m_frames = 0;
    std::optional<Clock::time_point> m_pausedAt;
};

} // namespace

std::unique_ptr<OutputSink> makeNullOutput() {
    return std::make_unique<NullOutput>();
}

} // namespace xaudio
