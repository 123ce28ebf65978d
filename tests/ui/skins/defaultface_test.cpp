// The default skin: generated into the build tree, its buttons drawn exactly
// at the layout's rectangles, its file readable with the expected look.
#include <QImage>
#include <gtest/gtest.h>

#include "skins/facelayout.h"
#include "skins/skinfile.h"
#include "testhome.h"
#include "ui/skins/defaultface.h"

using namespace vardeck;

namespace {

// The controls the default main picture draws as buttons.
constexpr std::string_view drawnButtons[] = {
    "upBtn",   "minfromBtn", "closeBtn",         "btnMain",   "btnPlaylist",
    "btnEq",   "optionbtn",  "ripperBtn",        "closedBtn", "prevBtn",
    "nextBtn", "btnOpen",    "ToolbarButton971", "btnPlay",   "btnPause",
    "btnStop", "mixerBtn",
};

// The largest of the three channels, so (10, 20, 30) gives 30. Below 24 therefore means that all
// three channels are dark, while above 30 needs only one lighter channel.
int brightness(const QColor& c) {
    return std::max({c.red(), c.green(), c.blue()});
}

} // namespace

TEST(DefaultSkin, BuildTreeHoldsTheSkinFileAndItsBitmaps) {
    const auto folder = test::programDir() / "Skins";
    // The bitmap names in the skin file are relative to its folder, so each is joined to that
    // folder before it is loaded.
    const skins::SkinFile s = skins::readSkinFile((folder / "default").string());
    for (const QString& name :
         {s.mainBitmap, s.mainMinimizedBitmap, s.volumeUp, s.volumeBk, s.volumeDw, s.volumeTh,
          s.sliderL, s.sliderBk, s.sliderTh, s.sliderR}) {
        const QImage image(QString::fromStdString((folder / name.toStdString()).string()), "BMP");
        EXPECT_FALSE(image.isNull()) << name.toStdString();
    }
    const QImage main(QString::fromStdString((folder / "defaultmain.bmp").string()));
    EXPECT_EQ(main.size(), QSize(face::FaceWidth, face::FaceHeight));
    EXPECT_EQ(QImage(QString::fromStdString((folder / "minimized.bmp").string())).size(),
              QSize(face::FaceWidth, 105));
    // With stretch on, the window would not take the main bitmap's own size, and the size checked
    // above would no longer decide the window's.
    EXPECT_FALSE(s.stretch);
    EXPECT_FALSE(s.useCaptionsInButtons);
    EXPECT_EQ(s.title, skins::defaultSkinFile().title);
}

TEST(DefaultSkin, ButtonsAreDrawnExactlyAtTheirRectangles) {
    // The picture is rendered in memory, so this checks the drawing code against the layout
    // without the files in the build tree.
    const QImage main = skins::renderDefaultMainFace();
    for (std::string_view name : drawnButtons) {
        const face::Rect r = face::windowRect(name);
        const int midY = r.top + r.height / 2;
        const int midX = r.left + r.width / 2;
        SCOPED_TRACE(std::string(name));
        // A dark outline on each edge of the rectangle, the lighter face
        // two pixels inside it.
        EXPECT_LT(brightness(main.pixelColor(r.left, midY)), 24);
        // right() and bottom() lie one past the last pixel. With left 10 and width 20, right() is
        // 30, the outline is column 29 and the face is sampled at column 27, which is right() - 3.
        EXPECT_LT(brightness(main.pixelColor(r.right() - 1, midY)), 24);
        EXPECT_LT(brightness(main.pixelColor(midX - 4, r.top)), 24);
        EXPECT_LT(brightness(main.pixelColor(midX - 4, r.bottom() - 1)), 24);
        // The limits leave a gap: an outline pixel must stay under 24 and a face pixel must exceed
        // 30, so a flat fill of one shade cannot pass both.
        EXPECT_GT(brightness(main.pixelColor(r.left + 2, midY)), 30);
        EXPECT_GT(brightness(main.pixelColor(r.right() - 3, midY)), 30);
    }
}

TEST(DefaultSkin, SliderPicturesFitTheirSliders) {
    const auto volume = skins::renderDefaultVolumeSlider();
    const auto seek = skins::renderDefaultSeekSlider();
    const face::Rect v = face::windowRect("masterScroll");
    const face::Rect h = face::windowRect("Slider");
    // The volume slider is vertical and its pictures must share its width. The seek slider lies
    // flat, so its pictures must share its height. The other dimension is left free here.
    for (const QImage* image : {&volume.start, &volume.background, &volume.end, &volume.thumb})
        EXPECT_EQ(image->width(), v.width);
    for (const QImage* image : {&seek.start, &seek.background, &seek.end, &seek.thumb})
        EXPECT_EQ(image->height(), h.height);
}

TEST(DefaultSkin, WrittenSkinReadsBackWithItsLook) {
    const auto folder = test::makeTempDir("defaultskin");
    // An empty result means that the skin was written. Anything else stops the test, because the
    // checks below read the file back.
    ASSERT_EQ(skins::writeDefaultSkin(QString::fromStdString(folder.string())), QString());
    const skins::SkinFile written = skins::readSkinFile((folder / "default").string());
    const skins::SkinFile expected = skins::defaultSkinFile();
    EXPECT_EQ(written.scrollLabelBackground, expected.scrollLabelBackground);
    EXPECT_EQ(written.scrollLabelColor, expected.scrollLabelColor);
    EXPECT_EQ(written.labelsFontName, expected.labelsFontName);
    EXPECT_EQ(written.labelsFontSize, expected.labelsFontSize);
    EXPECT_EQ(written.author, expected.author);
    // The display's text must stand out from its background.
    const QColor bg = skins::skinColor(written.scrollLabelBackground);
    const QColor fg = skins::skinColor(written.scrollLabelColor);
    // Lightness runs from 0 to 255 and the difference is signed, so the text must be the lighter
    // of the two: on a background of 20 it needs at least 121.
    EXPECT_GT(fg.lightness() - bg.lightness(), 100);
}
