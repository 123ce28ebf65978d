// The equalizer's response graph.
#include "audio/equalizergraph.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

TEST(EqualizerGraph, FrameGridAndCurveThroughTheSliders) {
    std::array<int, 10> positions;
    // The eight sliders between the two ends stay flat at 80, which is row 26, half of the image's
    // 52 rows.
    positions.fill(80);
    positions[0] = 0;   // top: the curve touches row 0 at x = 32 - 24
    positions[9] = 160; // bottom: trunc(160 x 0.325) = 52, just below the image
    const QImage g =
        drawEqualizerGraph(QSize(EqualizerGraphWidth, EqualizerGraphHeight), positions, QFont());
    ASSERT_EQ(g.size(), QSize(170, 52));
    const QRgb yellow = qRgb(255, 255, 0);
    EXPECT_EQ(g.pixel(0, 0), qRgb(46, 46, 46)) << "frame";
    EXPECT_EQ(g.pixel(169, 51), qRgb(46, 46, 46));
    EXPECT_EQ(g.pixel(5, 5), qRgb(0, 0, 0));
    EXPECT_EQ(g.pixel(20, 45), qRgb(40, 40, 40)) << "grid column";
    EXPECT_EQ(g.pixel(45, 30), qRgb(40, 40, 40)) << "grid row";
    EXPECT_EQ(g.pixel(8, 0), yellow) << "eqScroll1 at the top";
    EXPECT_EQ(g.pixel(51 - 24, 26), yellow) << "eqScroll2 flat: 80 x 0.325 = 26";
    // Column 100 lies between two flat sliders, away from both bent ends, so the curve must stay
    // on row 26 there.
    EXPECT_EQ(g.pixel(100, 26), yellow) << "between flat sliders";
    // From here the curve climbs to row 0 within eight columns, to reach the first slider.
    EXPECT_EQ(g.pixel(0, 26), yellow) << "the curve starts at the left middle";
}
