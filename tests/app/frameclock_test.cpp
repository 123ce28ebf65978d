// The frame clock: each lane at its own rate on one timer, the lanes of a
// step in their order, no timer while nothing runs or only painting lanes
// run off the screen.
#include "app/frameclock.h"

#include <QEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

using vardeck::app::FrameClock;
using vardeck::app::FrameLane;

// Counts the timer events an object receives.
class TimerEventCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Timer)
            ++count;
        return false;
    }
    int count = 0;
};

TEST(FrameClock, EachLaneRunsAtItsOwnRateOnAverage_OnTheShortestRunningStep) {
    struct Case {
        std::vector<int> intervals; // the lanes started
        int steps;
        int step;                  // the clock's step
        std::vector<int> timeouts; // each lane's count after `steps` steps
    };
    const Case cases[] = {
        // The player's displays: spectrum 40, meters 59, title 100, usage 1000.
        {{40, 59, 100, 1000}, 150, 40, {150, 101, 60, 6}},
        // Spectrum at rest: the meters set the step, the title follows them.
        {{59, 100}, 100, 59, {100, 59}},
        // A slower spectrum than the meters.
        {{80, 59}, 59, 59, {43, 59}},
        // The title alone.
        {{100}, 10, 100, {10}},
    };
    for (const Case& c : cases) {
        FrameClock clock;
        std::vector<int> counts(c.intervals.size(), 0);
        for (std::size_t i = 0; i < c.intervals.size(); ++i) {
            FrameLane* lane = clock.addLane("lane", c.intervals[i]);
            QObject::connect(lane, &FrameLane::timeout, [&counts, i] { ++counts[i]; });
            lane->start();
        }
        EXPECT_EQ(clock.step(), c.step);
        EXPECT_EQ(clock.timer()->interval(), c.step);
        for (int s = 0; s < c.steps; ++s)
            clock.advance();
        EXPECT_EQ(counts, c.timeouts) << "first lane " << c.intervals.front();
    }
}

TEST(FrameClock, TimerRunsOnlyWhileALaneRuns_AndPaintingLanesRestOffTheScreen) {
    FrameClock clock;
    FrameLane* meters = clock.addLane("RefreshTimer", 59);
    FrameLane* spectrum = clock.addLane("speckTimer", 40, true);
    FrameLane* title = clock.addLane("titleTimer", 100, true);
    int painted = 0;
    QObject::connect(spectrum, &FrameLane::timeout, [&painted] { ++painted; });
    QObject::connect(title, &FrameLane::timeout, [&painted] { ++painted; });
    EXPECT_FALSE(clock.timer()->isActive()) << "nothing runs, nothing ticks";

    title->start();
    spectrum->start();
    EXPECT_EQ(clock.step(), 40);
    clock.setFaceShown(false);
    EXPECT_FALSE(clock.timer()->isActive()) << "minimised or hidden: the painting lanes rest";
    clock.advance();
    EXPECT_EQ(painted, 0);
    meters->start();
    EXPECT_TRUE(clock.timer()->isActive()) << "the meters' tick goes on for the plug-ins";
    EXPECT_EQ(clock.step(), 59);
    clock.setFaceShown(true);
    EXPECT_EQ(clock.step(), 40);

    for (FrameLane* lane : {meters, spectrum, title})
        lane->stop();
    EXPECT_FALSE(clock.timer()->isActive());
    EXPECT_EQ(clock.step(), 0);
    const auto frames = clock.frames();
    clock.advance();
    EXPECT_EQ(clock.frames(), frames) << "an idle clock runs no step";
}

// Through the real timer: one timer event is one step, the lanes of a step
// run in the order they were added, and a lane stopped by a handler within
// a step leaves the clock at the others' step.
TEST(FrameClock, OneTimerEventPerStep_LanesInTheirOrder) {
    FrameClock clock;
    TimerEventCounter events;
    clock.timer()->installEventFilter(&events);
    FrameLane* meters = clock.addLane("RefreshTimer", 15);
    FrameLane* spectrum = clock.addLane("speckTimer", 10);
    std::map<std::uint64_t, std::vector<char>> perStep;
    QObject::connect(meters, &FrameLane::timeout, [&] { perStep[clock.frames()].push_back('m'); });
    QObject::connect(spectrum, &FrameLane::timeout,
                     [&] { perStep[clock.frames()].push_back('s'); });
    spectrum->start();
    meters->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return clock.frames() >= 30; }, 10000));
    spectrum->stop();
    meters->stop();
    EXPECT_EQ(std::uint64_t(events.count), clock.frames());
    int both = 0, metersCount = 0;
    for (const auto& [frame, lanes] : perStep) {
        metersCount += int(std::count(lanes.begin(), lanes.end(), 'm'));
        if (lanes.size() == 2) {
            ++both;
            EXPECT_EQ(lanes, std::vector<char>({'m', 's'})) << "step " << frame;
        }
    }
    EXPECT_EQ(metersCount, int(clock.frames() * 10 / 15));
    EXPECT_GT(both, 0);
}

} // namespace
