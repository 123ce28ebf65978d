// Lamp switches: the click toggle and the lit and dark lamp.
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/widgets/lampswitch.h"

using vardeck::widgets::LampLook;
using vardeck::widgets::lampRect;
using vardeck::widgets::LampSwitch;
using vardeck::widgets::renderLamp;

// Clicks a live lamp switch and compares its state with the number of clicked signals, then
// renders lamps without a widget through renderLamp. Only a left click on a clickable switch both
// toggles and reports; setOn changes the state silently. The render test takes its sample points
// from lampRect, so it follows the lamp's place at the given size.
TEST(LampSwitch, Click_TogglesAndReports) {
    LampSwitch lamp;
    lamp.resize(41, 17);
    QSignalSpy clicks(&lamp, &LampSwitch::clicked);
    QTest::mouseClick(&lamp, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(lamp.isOn());
    // x = 30 instead of 5: a click far from the left edge toggles as well.
    QTest::mouseClick(&lamp, Qt::LeftButton, {}, QPoint(30, 8));
    EXPECT_FALSE(lamp.isOn());
    QTest::mouseClick(&lamp, Qt::RightButton, {}, QPoint(5, 8));
    EXPECT_FALSE(lamp.isOn());
    EXPECT_EQ(clicks.count(), 2);

    lamp.setOn(true); // from code: no click handler
    EXPECT_EQ(clicks.count(), 2);
}

TEST(LampSwitch, Indicator_IgnoresClicks) {
    LampSwitch lamp;
    lamp.resize(137, 13);
    lamp.setClickable(false);
    QSignalSpy clicks(&lamp, &LampSwitch::clicked);
    QTest::mouseClick(&lamp, Qt::LeftButton, {}, QPoint(5, 6));
    EXPECT_FALSE(lamp.isOn());
    EXPECT_EQ(clicks.count(), 0);
}

TEST(LampSwitch, Render_LitLampIsBrightDarkLampIsNot) {
    LampLook look;
    look.lampColor = QColor(60, 230, 90);
    const QSize size(41, 17);
    const QPoint centre = lampRect(size).center();
    const QImage on = renderLamp(look, size, true);
    const QImage off = renderLamp(look, size, false);
    // The lamp colour has green 230; the limits 180 and 110 leave room for shading while keeping
    // lit and dark clearly apart.
    EXPECT_GT(on.pixelColor(centre).green(), 180);
    EXPECT_LT(off.pixelColor(centre).green(), 110);
    // Without a caption nothing is drawn right of the lamp.
    for (int x = lampRect(size).right() + 2; x < size.width(); ++x)
        EXPECT_EQ(on.pixelColor(x, centre.y()).alpha(), 0);

    look.caption = "Mute";
    const QImage captioned = renderLamp(look, size, true);
    int inked = 0;
    // QRect::right() is the lamp's last column, so + 2 skips one column beside it. Ink from there
    // on comes from the caption.
    for (int x = lampRect(size).right() + 2; x < size.width(); ++x)
        for (int y = 0; y < size.height(); ++y)
            inked += captioned.pixelColor(x, y).alpha() > 0;
    EXPECT_GT(inked, 10);
}
