// Flat picture buttons: transparent over the skin, with a veil for hover
// and press, captions only when asked for.
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/widgets/flatpicturebutton.h"
#include "ui/widgets/threepictureimage.h"

using namespace vardeck::widgets;

namespace {

// Checks flat buttons as rendered images and as live widgets, then the three-picture image. The
// render tests pass a look, a size and a state to renderFlatButton and judge the alpha of the
// result, where inkedPixels counts each pixel with any alpha, so even a faint veil counts in full.
// The widget tests send synthetic clicks or setter calls and read back signal counts, text or the
// current picture.
int inkedPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y).alpha() > 0;
    return n;
}

} // namespace

TEST(FlatPictureButton, Render_TransparentUntilHoveredOrPressed) {
    const FlatButtonLook look;
    const QSize size(80, 22);
    EXPECT_EQ(inkedPixels(renderFlatButton(look, size, ButtonState::Normal)), 0);
    // (40, 11) is the middle of the 80x22 button; a default look draws nothing there, so the
    // colour read is the veil alone.
    const QColor hover = renderFlatButton(look, size, ButtonState::Hover).pixelColor(40, 11);
    const QColor pressed = renderFlatButton(look, size, ButtonState::Pressed).pixelColor(40, 11);
    EXPECT_GT(hover.alpha(), 0);
    EXPECT_GT(pressed.alpha(), 0);
    EXPECT_GT(hover.lightness(), pressed.lightness()); // light veil, dark veil
}

TEST(FlatPictureButton, Render_CaptionOrGlyphOnlyWhenSet) {
    FlatButtonLook look;
    look.caption = "Playlist";
    const QImage captioned = renderFlatButton(look, QSize(80, 22), ButtonState::Normal);
    // A lower bound, not an exact count, because the inked area depends on the font.
    EXPECT_GT(inkedPixels(captioned), 20);

    FlatButtonLook glyph;
    glyph.glyph = Glyph::Mixer;
    EXPECT_GT(inkedPixels(renderFlatButton(glyph, QSize(23, 22), ButtonState::Normal)), 20);

    FlatButtonLook framed;
    framed.framed = true;
    const QImage face = renderFlatButton(framed, QSize(57, 22), ButtonState::Normal);
    EXPECT_EQ(face.pixelColor(28, 11).alpha(), 255); // an opaque face...
    EXPECT_LT(face.pixelColor(0, 0).alpha(), 255);   // ...with rounded corners
}

TEST(FlatPictureButton, ClickAndMouseDown) {
    FlatPictureButton button;
    button.resize(27, 23);
    QSignalSpy clicked(&button, &FlatPictureButton::clicked);
    QSignalSpy downs(&button, &FlatPictureButton::mouseDown);
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::RightButton);
    EXPECT_EQ(clicked.count(), 1);
    // The left and the right click each report mouseDown, but only the left one becomes clicked.
    EXPECT_EQ(downs.count(), 2);
    button.applySkin(">", QFont(), Qt::black);
    EXPECT_EQ(button.text(), ">");
    button.applySkin("", QFont(), Qt::black);
    EXPECT_TRUE(button.text().isEmpty());
}

TEST(ThreePictureImage, ShowsOneOfThreePictures) {
    ThreePictureImage image;
    image.resize(10, 11);
    const QImage stop = image.currentPicture();
    image.setPictureIndex(2);
    const QImage play = image.currentPicture();
    image.setPictureIndex(1);
    const QImage pause = image.currentPicture();
    EXPECT_NE(stop, play);
    EXPECT_NE(play, pause);
    EXPECT_NE(stop, pause);
    // Out-of-range indexes are ignored, not clamped: 3 would otherwise give 2 and -1 would give 0,
    // yet index 1 stays.
    image.setPictureIndex(3);
    image.setPictureIndex(-1);
    EXPECT_EQ(image.pictureIndex(), 1);

    QImage own(10, 11, QImage::Format_ARGB32_Premultiplied);
    own.fill(Qt::magenta);
    // Index 1 is still selected, so the middle picture shows. It has the widget's 10x11 size,
    // which the exact image comparison needs.
    image.setPictures({QImage(), own, QImage()});
    EXPECT_EQ(image.currentPicture(), own);
}
