// The frame clock's lanes and steps.
#include "app/frameclock.h"

#include <QTimer>

#include <algorithm>

namespace vardeck::app {

// The clock is the lane's QObject parent, so it deletes its lanes and m_clock cannot outlive its
// target. The floor of 1 keeps 0 free for step(), where it means that nothing runs.
FrameLane::FrameLane(FrameClock& clock, int interval, bool paintsOnly)
    : QObject(&clock), m_clock(clock), m_interval(std::max(1, interval)), m_paintsOnly(paintsOnly) {
}

void FrameLane::setInterval(int milliseconds) {
    m_interval = std::max(1, milliseconds);
    // Keeps the elapsed time below the new period. Going from 100 to 20 ms with 60 elapsed leaves
    // 19, so the lane fires once on the next step and carries no backlog.
    m_elapsed = std::min(m_elapsed, m_interval - 1);
    m_clock.reschedule();
}

void FrameLane::start() {
    m_active = true;
    m_elapsed = 0;
    m_clock.reschedule();
}

void FrameLane::stop() {
    if (!m_active)
        return;
    m_active = false;
    m_elapsed = 0;
    m_clock.reschedule();
}

// A held painting lane stays active and keeps its elapsed time, so it goes on by itself once the
// face is shown again.
bool FrameLane::isRunning() const {
    return m_active && (m_clock.m_faceShown || !m_paintsOnly);
}

FrameClock::FrameClock(QObject* parent) : QObject(parent), m_timer(new QTimer(this)) {
    m_timer->setObjectName(QStringLiteral("frameClock"));
    connect(m_timer, &QTimer::timeout, this, &FrameClock::advance);
}

FrameClock::~FrameClock() = default;

FrameLane* FrameClock::addLane(const char* name, int intervalMs, bool paintsOnly) {
    auto* lane = new FrameLane(*this, intervalMs, paintsOnly);
    lane->setObjectName(QLatin1String(name));
    m_lanes.push_back(lane);
    return lane;
}

void FrameClock::setFaceShown(bool shown) {
    if (shown == m_faceShown)
        return;
    m_faceShown = shown;
    reschedule();
}

int FrameClock::step() const {
    int shortest = 0;
    for (const FrameLane* lane : m_lanes)
        if (lane->isRunning() && (shortest == 0 || lane->m_interval < shortest))
            shortest = lane->m_interval;
    return shortest;
}

void FrameClock::reschedule() {
    const int next = step();
    if (next == 0) {
        m_timer->stop();
        return;
    }
    // A step that stays keeps its phase: the lanes already on the clock
    // are not pushed back by one that joins.
    if (!m_timer->isActive() || m_timer->interval() != next)
        m_timer->start(next);
}

void FrameClock::advance() {
    // Read once, before any handler can change the periods, so that one pass adds the same time to
    // each lane it runs.
    const int stepMs = step();
    if (stepMs == 0)
        return;
    ++m_frames;
    // By index: a lane's handler may start or stop lanes (none is added
    // once the clock runs).
    for (std::size_t i = 0; i < m_lanes.size(); ++i) {
        FrameLane* lane = m_lanes[i];
        if (!lane->isRunning())
            continue;
        lane->m_elapsed += stepMs;
        if (lane->m_elapsed < lane->m_interval)
            continue;
        // Subtracting keeps the remainder. With 16 ms steps a 40 ms lane fires at 48 with 8 left
        // over, then at 80 with 0. It comes before the signal, so a handler that restarts its own
        // lane really leaves it at zero.
        lane->m_elapsed -= lane->m_interval;
        emit lane->timeout();
    }
    emit frameDone();
}

} // namespace vardeck::app
