// Segment meters: which segments light at the colour thresholds.
#include <gtest/gtest.h>

#include "ui/widgets/segmentmeter.h"

using vardeck::widgets::MeterScale;
using vardeck::widgets::renderSegmentMeter;

// Pins the meter's scale from value to lit segments to colours, and then the rendered picture
// built on it. litSegments and segmentColor are checked as plain functions first; the render test
// reuses segmentColor for the pixels it expects at the bottom and top of the meter.
TEST(SegmentMeter, LitSegments_AtTheThresholds) {
    struct Case {
        int value;
        int lit;
    };
    // Each colour splits its range evenly and a started step counts. Green: 15000 / 9 is about
    // 1666.7, so 1666 lights 1 and 1667 lights 2. Red: 7000 / 5 = 1400, so 26400 lights 19 and
    // 26401 lights 20.
    const Case cases[] = {
        {0, 0},      {1, 1},      {1666, 1},   {1667, 2},   {14999, 9},  {15000, 9},  {15001, 10},
        {25000, 18}, {25001, 19}, {26400, 19}, {26401, 20}, {26500, 20}, {31999, 23}, {32000, 23},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeterScale::litSegments(c.value), c.lit) << "value " << c.value;
}

TEST(SegmentMeter, Colours_NineGreenNineYellowFiveRed) {
    const auto hue = [](int i) { return MeterScale::segmentColor(i); };
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(hue(i), hue(0));
    for (int i = 9; i < 18; ++i)
        EXPECT_EQ(hue(i), hue(9));
    for (int i = 18; i < 23; ++i)
        EXPECT_EQ(hue(i), hue(18));
    // Compared with red rather than a fixed level, so a yellow with equal parts would fail.
    EXPECT_GT(hue(0).green(), 2 * hue(0).red()); // green
    EXPECT_GT(hue(9).red(), 200);                // yellow
    EXPECT_GT(hue(9).green(), 200);
    EXPECT_LT(hue(18).green(), 100); // red
    EXPECT_EQ(MeterScale::Segments, 23);
}

TEST(SegmentMeter, Render_LightsFromTheBottomUp) {
    const QSize size(11, 82);
    const QImage half = renderSegmentMeter(15000, size); // all green lit, nothing above
    const QImage full = renderSegmentMeter(99999, size); // clamped to 32000
    const QImage none = renderSegmentMeter(0, size);
    const QColor green = MeterScale::segmentColor(0);
    const QColor red = MeterScale::segmentColor(22);
    // Row 80 lies in the lowest segment and row 2 in the highest, index 22.
    EXPECT_EQ(half.pixelColor(5, size.height() - 2), green);
    EXPECT_NE(half.pixelColor(5, 2), red);
    EXPECT_EQ(full.pixelColor(5, 2), red);
    EXPECT_NE(none.pixelColor(5, size.height() - 2), green);
}
