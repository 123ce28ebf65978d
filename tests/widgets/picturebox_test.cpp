// Picture boxes: unscaled or stretched pictures and the raised bevel.
#include <gtest/gtest.h>

#include "widgets/picturebox.h"

using vardeck::widgets::renderPictureBox;

namespace {

// Renders uniformly grey pictures through renderPictureBox and reads single pixels back. Since
// each source pixel is (100, 100, 100), a different colour in the result must come from the
// background or the bevel. The first test varies stretching with no bevel, the second varies the
// bevel width with the picture exactly filling the box.
QImage grey(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(100, 100, 100));
    return image;
}

} // namespace

TEST(PictureBox, Render_UnscaledOrStretched) {
    const QImage small = grey(10, 10);
    const QImage unscaled = renderPictureBox(small, QSize(20, 20), false, 0, Qt::black);
    // (5, 5) lies inside the 10x10 picture placed at the top left, (15, 15) beyond it, where the
    // background shows.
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
    // i counts inwards from each edge; 29 and 39 are the last row and column of the 40x30 face.
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(bevel.pixelColor(20, i).lightness(), 100) << i;       // lit top
        EXPECT_GT(bevel.pixelColor(i, 15).lightness(), 100) << i;       // lit left
        EXPECT_LT(bevel.pixelColor(20, 29 - i).lightness(), 100) << i;  // shaded bottom
        EXPECT_LT(bevel.pixelColor(39 - i, 15).lightness(), 100) << i;  // shaded right
    }
    // Row 3 and column 36 (39 - 3) are the first past the bevel, so a width of 4 would fail here.
    EXPECT_EQ(bevel.pixelColor(20, 3), QColor(100, 100, 100));
    EXPECT_EQ(bevel.pixelColor(36, 15), QColor(100, 100, 100));
}
