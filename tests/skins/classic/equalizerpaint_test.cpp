// The classic equalizer window against pictures assembled from the skin's
// sprites, with known slider values, on three real classic skins.
#include "paintfixture.h"
#include "skins/classic/classicpaint.h"
#include "skins/classic/sprites.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace vardeck::skins::classic;
using namespace vardeck::test::classic;
namespace sp = vardeck::skins::classic::sprites;

namespace {

// Paints the classic equalizer window and compares it with a picture put together from the same
// skin's eqmain sprites. The expected picture is built on a Canvas by expectedWindow, which leaves
// out the curve; a test either adds the curve itself or checks its columns by a looser rule. State
// flows in through EqualizerWindowState, and firstDifference gives an empty text when two pictures
// agree. The last test checks the conversion between the program's slider positions and the
// classic ones. The skins are real ones read from a fixture folder, and a missing folder is
// reported by name.
ClassicSkin loadFixture(const char* name) {
    const QString folder = QDir(classicSkinsDir()).filePath(QString::fromLatin1(name));
    EXPECT_TRUE(QDir(folder).exists()) << "classic skin fixture missing: " << folder.toStdString();
    return loadSkinFolder(folder);
}

// A slider of 14x63 at value v (0 top .. 50 bottom): background frame
// 27 - v*27/50 (14 to a row), thumb one pixel in and v down.
void putSlider(Canvas& c, const ClassicSkin& skin, QPoint at, int v, bool pressed = false) {
    // Integer division picks the frame: v = 0 gives 27, v = 25 gives 27 - 13 = 14, the first frame
    // of the second row, and v = 50 gives 0.
    const int frame = 27 - v * 27 / 50;
    // Frames are 14 wide but start 15 apart, because a one-pixel gap separates them.
    const QRect source = frame < 14 ? QRect(13 + 15 * frame, 164, 14, 63)
                                    : QRect(13 + 15 * (frame - 14), 229, 14, 63);
    c.put(skin, "eqmain", source, at);
    // The thumb is 11 high, so at v = 50 it ends at row 60 and stays inside the 63 rows of the
    // slider. It is put after the background, which would otherwise cover it.
    c.put(skin, "eqmain", {0, pressed ? 176 : 164, 11, 11}, at + QPoint(1, v));
}

const QRect graphArea{86, 17, 113, 19};

// Later sprites cover earlier ones, so the window background goes first and the preamp line goes
// on top of the graph. The line's row is passed in by the caller instead of being worked out here,
// so that a test states it as a known number.
QImage expectedWindow(const ClassicSkin& skin, const EqualizerWindowState& s, int preampLineRow) {
    Canvas c(sp::equalizerSize);
    c.put(skin, "eqmain", {0, 0, 275, 116}, {0, 0});
    c.put(skin, "eqmain", {0, 134, 275, 14}, {0, 0});
    c.put(skin, "eqmain", {0, 116, 9, 9}, {264, 3});
    c.put(skin, "eqmain", s.on ? QRect(69, 119, 26, 12) : QRect(10, 119, 26, 12), {14, 18});
    c.put(skin, "eqmain", s.autoLoad ? QRect(95, 119, 32, 12) : QRect(36, 119, 32, 12), {40, 18});
    c.put(skin, "eqmain", {224, 164, 44, 12}, {217, 18});
    putSlider(c, skin, {21, 38}, s.preamp);
    for (int band = 0; band < 10; ++band)
        putSlider(c, skin, {78 + 18 * band, 38}, s.bands[size_t(band)]);
    c.put(skin, "eqmain", {0, 294, 113, 19}, {86, 17});
    c.put(skin, "eqmain", {0, 314, 113, 1}, {86, 17 + preampLineRow});
    return c.image();
}

// The curve has one colour for each of its 19 rows, read from a column of eqmain to the right of
// the 113-pixel graph. Valid rows are 0 to 18.
QRgb curveColour(const ClassicSkin& skin, int row) {
    return skin.pictures.value(QStringLiteral("eqmain")).pixel(115, 294 + row);
}

const char* const threeSkins[] = {"Classic", "Default", "Refugee"};

} // namespace

TEST(ClassicEqualizerPaint, KnownSliders_EqualSpritesAtTheirPlaces) {
    for (const char* name : threeSkins) {
        SCOPED_TRACE(name);
        const ClassicSkin skin = loadFixture(name);
        EqualizerWindowState state;
        // The values reach both ends of the range: the first band is at 0 and the ninth at 50,
        // which the last two checks of the curve rely on.
        state.bands = {0, 5, 12, 20, 25, 31, 38, 44, 50, 25};
        state.preamp = 30;
        state.on = true;
        const QImage painted = paintEqualizerWindow(skin, state);
        // Preamp 30 of 50: the line 10.8 -> 11 rows of 18 down.
        const QImage expected = expectedWindow(skin, state, 11);
        // The graph covers columns 86 to 198; the curve leaves two free on either side and runs
        // from 88 to 196.
        const QRect curve(graphArea.left() + 2, graphArea.top(), 109, 19);
        // Everything outside the curve's columns is exact.
        for (const QRect& part :
             {QRect(0, 0, 275, 17), QRect(0, 36, 275, 80), QRect(0, 17, curve.left(), 19),
              QRect(curve.right() + 1, 17, 275 - curve.right() - 1, 19)})
            EXPECT_EQ(firstDifference(painted, expected, part).toStdString(), "");
        // In the curve's columns a pixel is the graph's own or the curve's
        // colour for its row, and every column has its curve.
        for (int x = curve.left(); x <= curve.right(); ++x) {
            // Counted per column, since a curve with a gap would otherwise pass: pixels without
            // the curve match the expected graph anyway.
            int curvePixels = 0;
            for (int y = curve.top(); y <= curve.bottom(); ++y) {
                const QRgb got = painted.pixel(x, y);
                const QRgb colour = curveColour(skin, y - curve.top());
                if (got == colour)
                    ++curvePixels;
                else
                    EXPECT_EQ(got, expected.pixel(x, y)) << x << "," << y;
            }
            EXPECT_GT(curvePixels, 0) << "column " << x;
        }
        // The curve passes through the first band's row (0: the top) and
        // the ninth band's (50: the bottom).
        EXPECT_EQ(painted.pixel(curve.left(), curve.top()), curveColour(skin, 0));
        // The graph has 19 rows, so its bottom is row 18.
        EXPECT_EQ(painted.pixel(curve.left() + 97, curve.bottom()), curveColour(skin, 18));
    }
}

TEST(ClassicEqualizerPaint, FlatBands_StraightCurveThroughTheMiddle) {
    const ClassicSkin skin = loadFixture("Classic");
    EqualizerWindowState state; // all flat, preamp flat, off
    Canvas expected(sp::equalizerSize);
    // A flat preamp of 25 lies at 25 * 18 / 50 = row 9, the same row as the flat curve.
    expected.image() = expectedWindow(skin, state, 9);
    // The curve goes over the preamp line, so of the line only two columns at each end of the
    // graph keep their own pixels.
    for (int x = 0; x < 109; ++x)
        expected.image().setPixel(86 + 2 + x, 17 + 9, curveColour(skin, 9));
    EXPECT_EQ(firstDifference(paintEqualizerWindow(skin, state), expected.image()).toStdString(),
              "");
}

TEST(ClassicEqualizerPaint, PressedControls_ShowTheirPressedFaces) {
    const ClassicSkin skin = loadFixture("Default");
    EqualizerWindowState state;
    state.pressed = EqualizerControl::Band;
    state.pressedBand = 3;
    state.autoLoad = true;
    Canvas expected(sp::equalizerSize);
    expected.image() = expectedWindow(skin, state, 9);
    for (int x = 0; x < 109; ++x)
        expected.image().setPixel(86 + 2 + x, 17 + 9, curveColour(skin, 9));
    // Paints the fourth band again at x = 78 + 54 = 132, covering the released slider already
    // there; 25 is the flat value of the default state.
    putSlider(expected, skin, {78 + 18 * 3, 38}, 25, true);
    EXPECT_EQ(firstDifference(paintEqualizerWindow(skin, state), expected.image()).toStdString(),
              "");

    state.pressed = EqualizerControl::Presets;
    // Building the picture afresh removes the pressed slider. pressedBand is still 3 in the state,
    // so the check also shows that it has no effect unless a band is the pressed control.
    expected.image() = expectedWindow(skin, state, 9);
    for (int x = 0; x < 109; ++x)
        expected.image().setPixel(86 + 2 + x, 17 + 9, curveColour(skin, 9));
    expected.put(skin, "eqmain", {224, 176, 44, 12}, {217, 18});
    EXPECT_EQ(firstDifference(paintEqualizerWindow(skin, state), expected.image()).toStdString(),
              "");
}

TEST(ClassicEqualizerPaint, SliderValues_MapOurPositionsBothWays) {
    // Ours: 0..160, 80 flat, 0 the most boost; the classic slider 0..50.
    struct Case {
        // Halves round up: 40 * 50 / 160 is 12.5 and gives 13, and 120 gives 37.5 and then 38.
        int ours, classic;
    } cases[] = {{0, 0}, {80, 25}, {160, 50}, {40, 13}, {120, 38}};
    for (const Case& c : cases) {
        EXPECT_EQ(equalizerSliderFromPosition(c.ours), c.classic) << c.ours;
    }
    // The 51 classic steps must survive the trip to our 161 positions and back. The other
    // direction cannot hold for every position, as several of them share one step.
    for (int v = 0; v <= 50; ++v)
        EXPECT_EQ(equalizerSliderFromPosition(equalizerPositionFromSlider(v)), v) << v;
}
