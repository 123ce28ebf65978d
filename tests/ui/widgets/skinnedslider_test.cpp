// Skinned sliders: track mapping, painting from the four pictures, the
// change signal and mouse handling.
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/widgets/skinnedslider.h"

using vardeck::widgets::renderSlider;
using vardeck::widgets::SkinnedSlider;
using vardeck::widgets::SliderImages;
using vardeck::widgets::sliderTrack;

namespace {

QImage solid(int w, int h, QColor c) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

// A vertical volume slider like the default skin's: 7-pixel ends, 13-pixel thumb.
SliderImages volumeImages() {
    return {solid(25, 7, Qt::red), solid(25, 8, Qt::green), solid(25, 7, Qt::blue),
            solid(25, 13, Qt::white)};
}

SliderImages seekImages() {
    return {solid(6, 16, Qt::red), solid(8, 16, Qt::green), solid(6, 16, Qt::blue),
            solid(13, 16, Qt::white)};
}

} // namespace

TEST(SkinnedSlider, Track_EndsAndThumbBoundTheTravel) {
    const auto t = sliderTrack(volumeImages(), QSize(25, 209), Qt::Vertical);
    EXPECT_EQ(t.begin, 7);
    EXPECT_EQ(t.length, 209 - 14);
    EXPECT_EQ(t.thumbLength, 13);
    EXPECT_EQ(t.thumbOffset(0, 0, 100), 7);              // top: touches the upper end
    EXPECT_EQ(t.thumbOffset(100, 0, 100) + 13, 209 - 7); // bottom: touches the lower end
    EXPECT_EQ(t.thumbOffset(-5, 0, 100), 7);             // clamped
    EXPECT_EQ(t.thumbOffset(500, 0, 100), t.thumbOffset(100, 0, 100));
    EXPECT_EQ(t.thumbOffset(3, 5, 5), 7); // empty range: at the start
}

TEST(SkinnedSlider, Track_PixelOfEveryValueMapsBack) {
    struct Case {
        SliderImages images;
        QSize size;
        Qt::Orientation orientation;
        int maximum;
    };
    const Case cases[] = {
        {volumeImages(), QSize(25, 209), Qt::Vertical, 100}, // masterScroll
        {seekImages(), QSize(233, 16), Qt::Horizontal, 400}, // Slider: more values than pixels
        {SliderImages{}, QSize(10, 73), Qt::Vertical, 160},  // eqScroll, plain look
    };
    for (const Case& c : cases) {
        const auto t = sliderTrack(c.images, c.size, c.orientation);
        for (int v = 0; v <= c.maximum; ++v) {
            const int centre = t.thumbOffset(v, 0, c.maximum) + t.thumbLength / 2;
            const int back = t.valueAt(centre, 0, c.maximum);
            // Several values may share a pixel; the pixel's value must lie
            // within one pixel's worth of values.
            const double perPixel = double(c.maximum) / std::max(1, t.length - t.thumbLength);
            EXPECT_LE(std::abs(back - v), std::ceil(perPixel))
                << "value " << v << " max " << c.maximum;
        }
        EXPECT_EQ(t.valueAt(-100, 0, c.maximum), 0);
        EXPECT_EQ(t.valueAt(10000, 0, c.maximum), c.maximum);
    }
}

TEST(SkinnedSlider, Render_DrawsEndsBackgroundAndThumbAtItsPlace) {
    const QImage top = renderSlider(volumeImages(), QSize(25, 209), Qt::Vertical, 0, 0, 100);
    EXPECT_EQ(top.pixelColor(12, 3), QColor(Qt::red));
    EXPECT_EQ(top.pixelColor(12, 7), QColor(Qt::white)); // thumb right below the upper end
    EXPECT_EQ(top.pixelColor(12, 19), QColor(Qt::white));
    EXPECT_EQ(top.pixelColor(12, 20), QColor(Qt::green));
    EXPECT_EQ(top.pixelColor(12, 205), QColor(Qt::blue));

    const QImage right = renderSlider(seekImages(), QSize(233, 16), Qt::Horizontal, 400, 0, 400);
    EXPECT_EQ(right.pixelColor(2, 8), QColor(Qt::red));
    EXPECT_EQ(right.pixelColor(100, 8), QColor(Qt::green));
    EXPECT_EQ(right.pixelColor(233 - 7, 8), QColor(Qt::white)); // thumb against the right end
    EXPECT_EQ(right.pixelColor(233 - 6 - 13, 8), QColor(Qt::white));
    EXPECT_EQ(right.pixelColor(233 - 6 - 14, 8), QColor(Qt::green));
    EXPECT_EQ(right.pixelColor(230, 8), QColor(Qt::blue));
}

TEST(SkinnedSlider, Render_PlainLookWithoutPictures) {
    SliderImages partial = volumeImages();
    partial.thumb = QImage(); // one missing picture: plain look for all
    const QImage a = renderSlider(partial, QSize(10, 73), Qt::Vertical, 0, 0, 160);
    const QImage b = renderSlider(partial, QSize(10, 73), Qt::Vertical, 160, 0, 160);
    // The metal thumb sits at the top for 0 and leaves the dark groove
    // there at the far end; none of the skin's colours show.
    EXPECT_GT(a.pixelColor(5, 3).lightness(), 100);
    EXPECT_LT(b.pixelColor(5, 3).lightness(), 60);
    EXPECT_GT(b.pixelColor(5, 69).lightness(), 100);
    EXPECT_NE(a.pixelColor(5, 40), QColor(Qt::green));
}

TEST(SkinnedSlider, SetPosition_RunsChangeEvenWhenUnchanged) {
    SkinnedSlider slider(Qt::Vertical);
    slider.setRange(0, 100);
    QSignalSpy spy(&slider, &SkinnedSlider::change);
    slider.setPosition(0);
    slider.setPosition(40);
    slider.setPosition(40);
    slider.setPosition(250); // clamped
    ASSERT_EQ(spy.count(), 4);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 0);
    EXPECT_EQ(spy.at(2).at(0).toInt(), 40);
    EXPECT_EQ(spy.at(3).at(0).toInt(), 100);
}

TEST(SkinnedSlider, Mouse_LeftPressMovesThumbOtherButtonsOnlyReport) {
    SkinnedSlider slider(Qt::Horizontal);
    slider.applySkin(seekImages());
    slider.setRange(0, 400);
    slider.resize(233, 16);
    QSignalSpy downs(&slider, &SkinnedSlider::mouseDown);
    QSignalSpy released(&slider, &SkinnedSlider::sliderReleased);

    QTest::mousePress(&slider, Qt::RightButton, {}, QPoint(200, 8));
    QTest::mouseRelease(&slider, Qt::RightButton, {}, QPoint(200, 8));
    EXPECT_EQ(slider.value(), 0);
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(released.count(), 0);

    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(233 / 2, 8));
    EXPECT_NEAR(slider.value(), 200, 4);
    EXPECT_EQ(released.count(), 1);
}
