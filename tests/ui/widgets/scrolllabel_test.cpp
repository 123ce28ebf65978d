// The scrolling title: the back-and-forth rule and the label around it.
#include <QFontMetrics>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

#include "ui/widgets/scrolllabel.h"

using vardeck::widgets::ScrollAnimation;
using vardeck::widgets::ScrollLabel;

namespace {

std::vector<int> offsets(ScrollAnimation& a, int textWidth, int labelWidth, int ticks) {
    std::vector<int> out;
    for (int i = 0; i < ticks; ++i) {
        a.tick(textWidth, labelWidth);
        out.push_back(a.offset());
    }
    return out;
}

} // namespace

TEST(ScrollAnimation, FittingText_StandsStillAtTheLeft) {
    ScrollAnimation a;
    for (int width : {0, 150, 201})
        for (int offset : offsets(a, width, 201, 30))
            EXPECT_EQ(offset, 0);
}

TEST(ScrollAnimation, WideText_MovesTwoPixelsReversesAndWaitsASecondAtEachEnd) {
    ScrollAnimation a;
    // 7 pixels too wide: 2, 4, 6, then the end at 7 (a short last step).
    const std::vector<int> got = offsets(a, 208, 201, 4 + 9 + 4 + 9 + 1);
    std::vector<int> want = {2, 4, 6, 7};
    want.insert(want.end(), 9, 7); // waiting: the next move comes 1000 ms after arriving
    want.insert(want.end(), {5, 3, 1, 0});
    want.insert(want.end(), 9, 0);
    want.push_back(2); // and forward again
    EXPECT_EQ(got, want);
}

TEST(ScrollAnimation, Restart_BeginsAgainAtTheLeftMovingForward) {
    ScrollAnimation a;
    offsets(a, 300, 201, 60); // somewhere on the way back
    a.restart();
    EXPECT_EQ(a.offset(), 0);
    a.tick(300, 201);
    EXPECT_EQ(a.offset(), 2);
}

TEST(ScrollLabel, NewTextStartsAtTheLeftAndAnimationFollowsStartStop) {
    ScrollLabel label;
    label.resize(201, 17);
    const QString longText(120, QChar('W'));
    ASSERT_GT(QFontMetrics(label.font()).horizontalAdvance(longText), 201);
    label.setText(longText);
    EXPECT_FALSE(label.isAnimating());
    label.startAnimation();
    EXPECT_TRUE(label.isAnimating());
    QTest::qWait(350);
    EXPECT_GT(label.offset(), 0);
    label.setText("short");
    EXPECT_EQ(label.offset(), 0);
    // A text that fits stands still: no tick until a text needs one.
    EXPECT_TRUE(label.isAnimating());
    EXPECT_FALSE(label.isTicking());
    label.setText(longText);
    EXPECT_TRUE(label.isTicking());
    label.stopAnimation();
    EXPECT_FALSE(label.isAnimating());
    EXPECT_FALSE(label.isTicking());
}
