// The position between the decoder's time codes, on a clock the test moves.
#include "app/positionclock.h"

#include <gtest/gtest.h>

namespace {

using vardeck::app::PositionClock;
using namespace std::chrono_literals;

struct Moment {
    PositionClock::Clock::time_point zero{};
    PositionClock::Clock::time_point operator()(std::chrono::milliseconds ms) const {
        return zero + ms;
    }
};

long long ms(PositionClock::Micros position) {
    return position.count() / 1000;
}

TEST(PositionClock, RunsBetweenTimecodes_NeverPastTheNextOne_FreezesWhenPaused) {
    PositionClock clock;
    const Moment at;
    clock.setRunning(true, at(0ms));
    clock.timecode(0s, at(0ms));
    EXPECT_EQ(ms(clock.at(at(250ms))), 250);
    EXPECT_EQ(ms(clock.at(at(990ms))), 990);
    // A late time code: the position waits at the whole second for it.
    EXPECT_EQ(ms(clock.at(at(1100ms))), 1000);
    clock.timecode(1s, at(1100ms));
    EXPECT_EQ(ms(clock.at(at(1200ms))), 1100);

    // Pause: the decoder's last time code (hundredths) and then the state.
    clock.timecode(1340ms, at(1440ms));
    clock.setRunning(false, at(1440ms));
    EXPECT_EQ(ms(clock.at(at(5000ms))), 1340);
    clock.setRunning(true, at(6000ms));
    EXPECT_EQ(ms(clock.at(at(6500ms))), 1840);
}

TEST(PositionClock, JumpsTakeThePositionAtOnce_TimecodesMeasureThePitch) {
    PositionClock clock;
    const Moment at;
    clock.setRunning(true, at(0ms));
    clock.jump(30s, at(0ms)); // a seek: heard from now on
    EXPECT_EQ(ms(clock.at(at(400ms))), 30400);
    // A song heard at half speed: a second of song every two seconds.
    clock.timecode(31s, at(1000ms));
    clock.timecode(32s, at(3000ms));
    EXPECT_DOUBLE_EQ(clock.rate(), 0.5);
    EXPECT_EQ(ms(clock.at(at(4000ms))), 32500);
    // A jump measures nothing: the next time code after it neither.
    clock.jump(10s, at(4000ms));
    clock.timecode(11s, at(4100ms));
    EXPECT_DOUBLE_EQ(clock.rate(), 0.5);
    // Stopped: at the start, standing still.
    clock.jump(0s, at(5000ms));
    clock.setRunning(false, at(5000ms));
    EXPECT_EQ(ms(clock.at(at(9000ms))), 0);
}

} // namespace
