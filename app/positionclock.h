// PositionClock: the song position between the decoder's time codes. The
// decoder posts a time code each time what is heard passes a whole second;
// in between, the position runs on with the monotonic clock at the rate the
// time codes come at (the pitch setting changes it), never past the next whole
// second that the decoder will report itself. Read on demand: it runs no
// timer, so a playing or idle player is not woken for it.
#pragma once

#include <chrono>
#include <cstdint>

namespace vardeck::app {

class PositionClock {
public:
    using Clock = std::chrono::steady_clock;
    using Micros = std::chrono::microseconds;

    // The decoder's time codes come once per whole second of song time.
    static constexpr Micros Granularity{1000000};

    // A time code: `position` is heard at `now`.
    void timecode(Micros position, Clock::time_point now);
    // A jump (seek, new song, stop): the position is `position` from `now`;
    // the rate measured so far is kept.
    void jump(Micros position, Clock::time_point now);
    // Playing or not; stopping freezes the position where it stands.
    void setRunning(bool running, Clock::time_point now);

    Micros at(Clock::time_point now) const;
    bool running() const { return m_running; }
    double rate() const { return m_rate; }

private:
    Micros m_anchor{0};
    Clock::time_point m_anchoredAt{};
    bool m_running = false;
    // The rate is measured from the first time code of a run of playing
    // (since the last jump or resume) to the latest one: over a few seconds,
    // so that the jitter of single notifications averages out.
    bool m_inRun = false;
    Micros m_runStart{0};
    Clock::time_point m_runStartedAt{};
    double m_rate = 1.0;
};

} // namespace vardeck::app
