// FrameClock: one timer for everything on the screen that moves. Each
// moving thing (the meters and counters, the spectrum, the scrolling title,
// the processor usage) is a lane with its own period; the clock runs while
// any lane runs, one step as long as the shortest running period, and on
// each step it runs every lane whose period has passed. A lane whose period
// is not a whole number of steps carries the rest over, so on average it
// runs at its own rate. The lanes only mark what they change for painting:
// Qt then paints the changed regions of a window once and flushes once, one
// frame per step instead of one per timer.
#pragma once

#include <QObject>

#include <cstdint>
#include <vector>

class QTimer;

namespace vardeck::app {

class FrameClock;

// One moving thing on the clock. Its controls are a timer's: start, stop,
// interval, timeout(); it costs nothing while stopped.
class FrameLane : public QObject {
    Q_OBJECT

public:
    int interval() const { return m_interval; }
    // A period below 1 ms counts as 1 ms.
    void setInterval(int milliseconds);
    bool isActive() const { return m_active; }
    // Runs from now: the first timeout() comes one period later, also when
    // the lane already ran (as a timer's start does).
    void start();
    void stop();
    // A lane that only paints is held while its face is off the screen.
    bool paintsOnly() const { return m_paintsOnly; }

signals:
    void timeout();

private:
    friend class FrameClock;
    FrameLane(FrameClock& clock, int interval, bool paintsOnly);
    bool isRunning() const;

    FrameClock& m_clock;
    int m_interval;
    bool m_paintsOnly;
    bool m_active = false;
    // Time since the last timeout(), in milliseconds of steps.
    int m_elapsed = 0;
};

class FrameClock : public QObject {
    Q_OBJECT

public:
    explicit FrameClock(QObject* parent = nullptr);
    ~FrameClock() override;

    // A new lane named `name` (its object name), stopped. Within one step
    // the lanes run in the order they were added.
    FrameLane* addLane(const char* name, int intervalMs, bool paintsOnly = false);

    // Off the screen (minimised, hidden) the painting lanes are held and
    // wake nothing; the others go on.
    void setFaceShown(bool shown);
    bool faceShown() const { return m_faceShown; }

    // The one timer ("frameClock"): active while a lane runs.
    QTimer* timer() const { return m_timer; }
    // Its step in milliseconds: the shortest running period; 0 while idle.
    int step() const;
    // One step now, as the timer would run it (tests, benchmarks).
    void advance();
    // Steps run since construction.
    std::uint64_t frames() const { return m_frames; }

signals:
    // After the lanes of a step have run.
    void frameDone();

private:
    friend class FrameLane;
    // A lane started, stopped or changed: the step and the timer follow.
    void reschedule();

    QTimer* m_timer;
    std::vector<FrameLane*> m_lanes;
    bool m_faceShown = true;
    std::uint64_t m_frames = 0;
};

} // namespace vardeck::app
