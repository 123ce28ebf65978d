// Picture boxes: unscaled or stretched pictures, the raised bevel, and
// painting only a changed picture.
#include <gtest/gtest.h>

#include "ui/widgets/picturebox.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QTest>

using vardeck::widgets::renderPictureBox;

namespace {

QImage grey(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(100, 100, 100));
    return image;
}

} // namespace

TEST(PictureBox, Render_UnscaledOrStretched) {
    const QImage small = grey(10, 10);
    const QImage unscaled = renderPictureBox(small, QSize(20, 20), false, 0, Qt::black);
    EXPECT_EQ(unscaled.pixelColor(5, 5), QColor(100, 100, 100));
    EXPECT_EQ(unscaled.pixelColor(15, 15), QColor(Qt::black));
    const QImage stretched = renderPictureBox(small, QSize(20, 20), true, 0, Qt::black);
    EXPECT_EQ(stretched.pixelColor(15, 15), QColor(100, 100, 100));
}

TEST(PictureBox, Render_RaisedBevelOfTheGivenWidth) {
    const QImage face = grey(40, 30);
    const QImage none = renderPictureBox(face, face.size(), false, 0, Qt::black);
    EXPECT_EQ(none.pixelColor(0, 0), QColor(100, 100, 100));

    const QImage bevel = renderPictureBox(face, face.size(), false, 3, Qt::black);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(bevel.pixelColor(20, i).lightness(), 100) << i;      // lit top
        EXPECT_GT(bevel.pixelColor(i, 15).lightness(), 100) << i;      // lit left
        EXPECT_LT(bevel.pixelColor(20, 29 - i).lightness(), 100) << i; // shaded bottom
        EXPECT_LT(bevel.pixelColor(39 - i, 15).lightness(), 100) << i; // shaded right
    }
    EXPECT_EQ(bevel.pixelColor(20, 3), QColor(100, 100, 100));
    EXPECT_EQ(bevel.pixelColor(36, 15), QColor(100, 100, 100));
}

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int count = 0;
    QRegion region; // of the last paint

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++count;
            region = static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

} // namespace

// The spectrum box gets a picture on every refresh: the same picture again
// paints nothing, a changed one is painted, and an opaque picture that
// covers the box shows exactly its pixels.
TEST(PictureBox, SetPicture_PaintsOnlyAChange) {
    vardeck::widgets::PictureBox box;
    box.resize(40, 30);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(10, 20, 30));
    box.setPicture(picture);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    PaintCounter painted;
    box.installEventFilter(&painted);
    QCoreApplication::processEvents();
    painted.count = 0;

    box.setPicture(picture);
    QCoreApplication::processEvents();
    EXPECT_EQ(painted.count, 0) << "the same picture painted again";

    box.setPicture(picture.copy()); // another picture, the same pixels
    QCoreApplication::processEvents();
    EXPECT_EQ(painted.count, 0) << "an equal picture painted again";

    picture.setPixelColor(5, 5, QColor(200, 100, 0)); // a changed copy
    picture.setPixelColor(8, 7, QColor(0, 100, 200));
    box.setPicture(picture);
    QCoreApplication::processEvents();
    EXPECT_EQ(painted.count, 1);
    EXPECT_EQ(painted.region.boundingRect(), QRect(QPoint(5, 5), QPoint(8, 7)))
        << "only the change is painted";
    const QImage shown = box.grab().toImage();
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(200, 100, 0));
    EXPECT_EQ(shown.pixelColor(8, 7), QColor(0, 100, 200));
    EXPECT_EQ(shown.pixelColor(30, 20), QColor(10, 20, 30));
}

TEST(PictureBox, ChangedArea_OfTwoPictures) {
    QImage before(20, 10, QImage::Format_RGB32);
    before.fill(Qt::black);
    QImage after = before.copy();
    EXPECT_TRUE(vardeck::widgets::changedArea(before, after).isEmpty());
    after.setPixelColor(19, 9, Qt::white); // the last pixel
    after.setPixelColor(0, 3, Qt::white);
    EXPECT_EQ(vardeck::widgets::changedArea(before, after), QRect(QPoint(0, 3), QPoint(19, 9)));
    // Pictures that cannot be compared pixel by pixel change as a whole.
    EXPECT_EQ(vardeck::widgets::changedArea(before, after.scaled(10, 5)), QRect(0, 0, 10, 5));
    EXPECT_EQ(vardeck::widgets::changedArea(before, after.convertToFormat(QImage::Format_RGB16)),
              after.rect());
}
