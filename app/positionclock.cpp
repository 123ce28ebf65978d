// The song position between time codes.
#include "app/positionclock.h"

#include <algorithm>

namespace vardeck::app {

namespace {

using Seconds = std::chrono::duration<double>;

// A run measures the rate once it spans MeasureFrom, and starts anew after
// RestartAfter, so that a change of pitch is followed.
constexpr Seconds MeasureFrom{2.0}, RestartAfter{8.0};
constexpr double MinimumRate = 0.1, MaximumRate = 4.0;

} // namespace

void PositionClock::timecode(Micros position, Clock::time_point now) {
    if (m_running && m_inRun) {
        const Seconds wall = now - m_runStartedAt;
        const Seconds song = position - m_runStart;
        if (wall >= MeasureFrom && song > Seconds::zero())
            m_rate = std::clamp(song / wall, MinimumRate, MaximumRate);
        if (wall >= RestartAfter)
            m_inRun = false;
    }
    if (m_running && !m_inRun) {
        m_inRun = true;
        m_runStart = position;
        m_runStartedAt = now;
    }
    m_anchor = position;
    m_anchoredAt = now;
}

void PositionClock::jump(Micros position, Clock::time_point now) {
    m_anchor = position;
    m_anchoredAt = now;
    m_inRun = false;
}

void PositionClock::setRunning(bool running, Clock::time_point now) {
    if (running == m_running)
        return;
    m_anchor = at(now);
    m_anchoredAt = now;
    m_running = running;
    m_inRun = false;
}

PositionClock::Micros PositionClock::at(Clock::time_point now) const {
    if (!m_running || now <= m_anchoredAt)
        return m_anchor;
    const auto ran = std::chrono::duration_cast<Micros>(Seconds(now - m_anchoredAt) * m_rate);
    // The next whole second is the decoder's to report.
    const Micros next = (m_anchor / Granularity + 1) * Granularity;
    return std::min(m_anchor + ran, next);
}

} // namespace vardeck::app
