// The classic main window against pictures assembled from the skin's
// sprites at the table's rectangles, on three real classic skins.
#include "paintfixture.h"
#include "skins/classic/classicpaint.h"
#include "skins/classic/sprites.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace vardeck::skins::classic;
using namespace vardeck::test::classic;
namespace sp = vardeck::skins::classic::sprites;

namespace {

// Paints the classic main window from a MainWindowState and compares it with a picture that a
// Canvas puts together from the same skin's sprites. loadFixture gives the skin, stoppedState the
// starting state and expectedStopped its picture; a test of a changed state lays the changed
// sprites over that picture and wants an empty string from firstDifference. Where the whole window
// is compared, a control redrawn by mistake fails as surely as a missing one. The rectangles are
// written out as numbers, so they check the painter's table instead of repeating it. The last test
// measures double-size pictures against the painter's own single-size ones.
const char* const threeSkins[] = {"Classic", "Default", "Refugee"};

// The folder check is an EXPECT because ASSERT returns without a value, which a function returning
// a skin cannot do. When the folder is missing the failure is recorded and the test goes on with a
// skin whose pictures are null, from which Canvas copies nothing.
ClassicSkin loadFixture(const char* name) {
    const QString folder = QDir(classicSkinsDir()).filePath(QString::fromLatin1(name));
    EXPECT_TRUE(QDir(folder).exists()) << "classic skin fixture missing: " << folder.toStdString()
                                       << " (audacious-plugins-data, installed by scripts/setup)";
    return loadSkinFolder(folder);
}

// text.bmp cells of the characters the tests write, by hand from the
// format's character map (row 0 letters, row 1 digits and marks).
QRect textCell(char c) {
    // Both cases share one set of letters: 'v' becomes 'V', letter 21 counted from 0, and so the
    // cell at x 105 in row 0.
    if (c >= 'a' && c <= 'z')
        c = char(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z')
        return {(c - 'A') * 5, 0, 5, 6};
    if (c >= '0' && c <= '9')
        return {(c - '0') * 5, 6, 5, 6};
    if (c == '-')
        return {75, 6, 5, 6};
    if (c == '.')
        return {55, 6, 5, 6};
    return {150, 0, 5, 6}; // space, and whatever the font lacks
}

// Writes through a strip of the box's size so that the last cell is cut at the box's edge instead
// of running over its neighbours. In the 153-pixel title box the 31st cell starts at 150 and keeps
// 3 of its 5 columns. Text shorter than the box is filled up with blank cells, since the skin's
// blank cell need not look like the background under it.
void putText(Canvas& canvas, const ClassicSkin& skin, const std::string& text, QRect box) {
    Canvas strip(box.size());
    for (int x = 0, i = 0; x < box.width(); x += 5, ++i)
        strip.put(skin, "text", textCell(i < int(text.size()) ? text[size_t(i)] : ' '), {x, 0});
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            canvas.image().setPixel(box.topLeft() + QPoint(x, y), strip.image().pixel(x, y));
}

// The main window stopped at 1:23 with a known title, volume at half,
// balance centred, the visualiser off, nothing pressed.
MainWindowState stoppedState() {
    MainWindowState state;
    state.playState = PlayState::Stopped;
    state.timeSeconds = 83;
    state.timeShown = true;
    // The euro sign has no cell in text.bmp, so this title also checks the fall-back:
    // expectedStopped writes a space in its place.
    state.title = QStringLiteral("Vardeck 1.0 - test\u20AC");
    state.volume = 50;
    state.balance = 0;
    state.visualiser = VisualiserMode::Off;
    return state;
}

// Builds the whole stopped window by hand. Later sprites cover earlier ones, so main.bmp comes
// first and the order of overlapping sprites counts. Tests that alter the skin must do so before
// calling this, as it reads the pictures at once.
QImage expectedStopped(const ClassicSkin& skin) {
    Canvas c(sp::mainSize);
    c.put(skin, "main", {0, 0, 275, 116}, {0, 0});
    c.put(skin, "titlebar", {27, 0, 275, 14}, {0, 0});
    c.put(skin, "titlebar", {0, 0, 9, 9}, {6, 3});
    c.put(skin, "titlebar", {9, 0, 9, 9}, {244, 3});
    c.put(skin, "titlebar", {0, 18, 9, 9}, {254, 3});
    c.put(skin, "titlebar", {18, 0, 9, 9}, {264, 3});
    c.put(skin, "titlebar", {304, 0, 8, 43}, {10, 22});
    // 01:23 after nums_ex's blank cell.
    c.put(skin, "nums_ex", {90, 0, 9, 13}, {36, 26});
    // A digit's cell starts at 9 times its value: 0, 9, 18 and 27 for 0, 1, 2 and 3. The targets
    // step by 12 within a pair and by 18 from 60 to 78, which leaves the colon of the background
    // uncovered.
    c.put(skin, "nums_ex", {0, 0, 9, 13}, {48, 26});
    c.put(skin, "nums_ex", {9, 0, 9, 13}, {60, 26});
    c.put(skin, "nums_ex", {18, 0, 9, 13}, {78, 26});
    c.put(skin, "nums_ex", {27, 0, 9, 13}, {90, 26});
    putText(c, skin, "Vardeck 1.0 - test ", {112, 27, 153, 6});
    // Row 12 of monoster holds the unlit words and row 0 the lit ones. With no channels set both
    // stay unlit.
    c.put(skin, "monoster", {29, 12, 27, 12}, {212, 41});
    c.put(skin, "monoster", {0, 12, 29, 12}, {239, 41});
    c.put(skin, "playpaus", {18, 0, 9, 9}, {26, 28});
    c.put(skin, "playpaus", {27, 0, 2, 9}, {24, 28});
    // The bar alone, without its thumb: a stopped player has no position to show.
    c.put(skin, "posbar", {0, 0, 248, 10}, {16, 72});
    // Volume 50: frame 14 of 28, the thumb 26 of 51 pixels along.
    c.put(skin, "volume", {0, 14 * 15, 68, 13}, {107, 57});
    c.put(skin, "volume", {15, 422, 14, 11}, {107 + 26, 58});
    // At the centre the balance uses frame 0 and its thumb stands 12 pixels along, half of the 24
    // that a 14-pixel thumb can travel in a 38-pixel bar. Source x starts at 9, unlike the
    // volume's 0.
    c.put(skin, "balance", {9, 0, 38, 13}, {177, 57});
    c.put(skin, "balance", {15, 422, 14, 11}, {177 + 12, 58});
    c.put(skin, "cbuttons", {0, 0, 23, 18}, {16, 88});
    c.put(skin, "cbuttons", {23, 0, 23, 18}, {39, 88});
    c.put(skin, "cbuttons", {46, 0, 23, 18}, {62, 88});
    c.put(skin, "cbuttons", {69, 0, 23, 18}, {85, 88});
    c.put(skin, "cbuttons", {92, 0, 22, 18}, {108, 88});
    c.put(skin, "cbuttons", {114, 0, 22, 16}, {136, 89});
    // Shuffle goes before repeat because they share a column: 47 pixels from 164 end at 210, where
    // repeat begins, and repeat must be on top.
    c.put(skin, "shufrep", {28, 0, 47, 15}, {164, 89});
    c.put(skin, "shufrep", {0, 0, 28, 15}, {210, 89});
    c.put(skin, "shufrep", {0, 61, 23, 12}, {219, 58});
    c.put(skin, "shufrep", {23, 61, 23, 12}, {242, 58});
    return c.image();
}

} // namespace

TEST(ClassicMainPaint, StoppedWindow_EqualsSpritesAtTheirPlaces) {
    for (const char* name : threeSkins) {
        SCOPED_TRACE(name);
        const ClassicSkin skin = loadFixture(name);
        const QImage painted = paintMainWindow(skin, stoppedState());
        EXPECT_EQ(firstDifference(painted, expectedStopped(skin)).toStdString(), "");
    }
}

// One change of state against the stopped window, each redrawing only its
// own sprites.
TEST(ClassicMainPaint, StateChanges_DrawTheirStatesSprites) {
    // One skin is enough here, as the places and source rectangles do not depend on the skin. The
    // lambdas capture nothing, which lets them convert to the plain function pointers of Case.
    const ClassicSkin skin = loadFixture("Classic");
    struct Case {
        const char* what;
        void (*change)(MainWindowState&);
        void (*expect)(Canvas&, const ClassicSkin&);
    };
    const Case cases[] = {
        {"playing, half way, stereo, 128 kbps 44 kHz",
         [](MainWindowState& s) {
             s.playState = PlayState::Playing;
             s.position = 0.5;
             s.channels = 2;
             s.kbps = 128;
             s.khz = 44;
         },
         [](Canvas& c, const ClassicSkin& k) {
             c.put(k, "playpaus", {0, 0, 9, 9}, {26, 28});
             // Three pixels wide where the stopped and paused strip has two, so it reaches column
             // 26 and covers the first column of the play symbol. It has to come second.
             c.put(k, "playpaus", {36, 0, 3, 9}, {24, 28});
             c.put(k, "posbar", {248, 0, 29, 10}, {16 + 110, 72}); // 0.5 of 219, rounded
             c.put(k, "monoster", {0, 0, 29, 12}, {239, 41});
             putText(c, k, "128", {111, 43, 15, 6});
             putText(c, k, "44", {156, 43, 10, 6});
         }},
        {"paused, mono, position pressed",
         [](MainWindowState& s) {
             s.playState = PlayState::Paused;
             s.channels = 1;
             s.pressed = MainControl::Position;
         },
         [](Canvas& c, const ClassicSkin& k) {
             c.put(k, "playpaus", {9, 0, 9, 9}, {26, 28});
             c.put(k, "playpaus", {27, 0, 2, 9}, {24, 28});
             // The position was not set, so the thumb stands at the bar's left end; pressed, it is
             // taken from source x 278 instead of 248.
             c.put(k, "posbar", {278, 0, 29, 10}, {16, 72});
             c.put(k, "monoster", {29, 0, 27, 12}, {212, 41});
         }},
        {"remaining time shows the minus", [](MainWindowState& s) { s.remaining = true; },
         [](Canvas& c, const ClassicSkin& k) {
             c.put(k, "nums_ex", {99, 0, 9, 13}, {36, 26});
         }},
        {"time hidden leaves main.bmp", [](MainWindowState& s) { s.timeShown = false; },
         [](Canvas& c, const ClassicSkin& k) {
             // Puts back the background under all five cells: the first starts at 36 and the last
             // ends at 90 + 9 = 99, hence a width of 63.
             c.put(k, "main", {36, 26, 63, 13}, {36, 26});
         }},
        {"shuffle on pressed, repeat on, EQ and PL on",
         [](MainWindowState& s) {
             s.shuffle = true;
             s.repeat = true;
             s.equalizerOn = true;
             s.playlistShown = true;
             s.pressed = MainControl::Shuffle;
         },
         [](Canvas& c, const ClassicSkin& k) {
             c.put(k, "shufrep", {28, 45, 47, 15}, {164, 89});
             c.put(k, "shufrep", {0, 30, 28, 15}, {210, 89});
             c.put(k, "shufrep", {0, 73, 23, 12}, {219, 58});
             c.put(k, "shufrep", {23, 73, 23, 12}, {242, 58});
         }},
        {"play pressed, inactive title bar",
         [](MainWindowState& s) {
             s.pressed = MainControl::Play;
             s.active = false;
         },
         [](Canvas& c, const ClassicSkin& k) {
             c.put(k, "cbuttons", {23, 18, 23, 18}, {39, 88});
             // The inactive bar is a full-width sprite and covers the four buttons of the stopped
             // picture, so they are put on again afterwards.
             c.put(k, "titlebar", {27, 15, 275, 14}, {0, 0});
             c.put(k, "titlebar", {0, 0, 9, 9}, {6, 3});
             c.put(k, "titlebar", {9, 0, 9, 9}, {244, 3});
             c.put(k, "titlebar", {0, 18, 9, 9}, {254, 3});
             c.put(k, "titlebar", {18, 0, 9, 9}, {264, 3});
         }},
        {"volume full, balance full left, volume pressed",
         [](MainWindowState& s) {
             s.volume = 100;
             s.balance = -100;
             s.pressed = MainControl::Volume;
         },
         [](Canvas& c, const ClassicSkin& k) {
             // Full volume takes the last of the 28 frames, 27 * 15 = 405 down, and moves the
             // thumb the whole 51 pixels. Balance at -100 also takes frame 27, though its thumb
             // stands at 0: the frame follows the distance from the centre, not the direction.
             // Only the volume's thumb uses the pressed sprite at source x 0.
             c.put(k, "volume", {0, 27 * 15, 68, 13}, {107, 57});
             c.put(k, "volume", {0, 422, 14, 11}, {107 + 51, 58});
             c.put(k, "balance", {9, 27 * 15, 38, 13}, {177, 57});
             c.put(k, "balance", {15, 422, 14, 11}, {177, 58});
         }},
        {"options pressed lights the clutterbar's O",
         [](MainWindowState& s) { s.pressed = MainControl::ClutterOptions; },
         [](Canvas& c, const ClassicSkin& k) {
             c.put(k, "titlebar", {304, 47, 8, 8}, {10, 25});
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Each case starts from a fresh stopped state and a fresh stopped picture, so no case
        // depends on those before it and their order is free.
        MainWindowState state = stoppedState();
        test.change(state);
        Canvas expected(sp::mainSize);
        expected.image() = expectedStopped(skin);
        test.expect(expected, skin);
        EXPECT_EQ(firstDifference(paintMainWindow(skin, state), expected.image()).toStdString(),
                  "");
    }
}

TEST(ClassicMainPaint, LongTitle_ScrollsRoundWithItsSeparator) {
    const ClassicSkin skin = loadFixture("Default");
    MainWindowState state = stoppedState();
    const std::string title(40, 'A'); // 200 pixels in a 153-pixel box
    state.title = QString::fromStdString(title);
    // The 40 letters and the 7-character separator make a strip of 47 cells, 235 pixels. From
    // offset 52 the box shows pixels 52 to 204: it begins two pixels into the eleventh letter, and
    // its last five columns are the separator's first blank, as the title ends at 200.
    state.titleScrollOffset = 10 * 5 + 2; // ten cells and two pixels in
    const std::string strip = title + "  ***  ";
    // The box shows the strip from pixel 52 on, running round.
    Canvas wide(QSize(int(strip.size()) * 5 * 2, 6));
    for (int i = 0; i < int(strip.size()) * 2; ++i) {
        const char ch = strip[size_t(i) % strip.size()];
        // textCell would give a blank for '*', so its cell is named here.
        wide.put(skin, "text", ch == '*' ? QRect(20, 12, 5, 6) : textCell(ch), {i * 5, 0});
    }
    Canvas expected(sp::mainSize);
    expected.image() = expectedStopped(skin);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 153; ++x)
            expected.image().setPixel(112 + x, 27 + y, wide.image().pixel(52 + x, y));
    EXPECT_EQ(firstDifference(paintMainWindow(skin, state), expected.image()).toStdString(), "");
}

TEST(ClassicMainPaint, Visualiser_InTheSkinsColours) {
    const ClassicSkin skin = loadFixture("Classic");
    MainWindowState state = stoppedState();
    state.visualiser = VisualiserMode::Spectrum;
    state.visualiserData.fill(0);
    state.visualiserData[0] = 16;
    state.visualiserData[10] = 4;
    QImage painted = paintMainWindow(skin, state);
    // Takes places relative to the visualiser's corner at 24,43. It holds painted by reference, so
    // after the later assignment it reads the new picture.
    const auto at = [&](int x, int y) { return QColor(painted.pixel(24 + x, 43 + y)); };
    // The area is 16 rows high and a bar of v fills the lowest v of them, with row r in colour 2 +
    // r. A value of 16 therefore runs from colour 2 to 17, and a value of 4 starts at row 12 with
    // colour 14, leaving row 11 to the background.
    EXPECT_EQ(at(0, 0), skin.visColors[2]);    // a full bar's top row
    EXPECT_EQ(at(0, 15), skin.visColors[17]);  // and its bottom row
    EXPECT_EQ(at(10, 12), skin.visColors[14]); // a bar of 4 starts at row 12
    EXPECT_EQ(at(10, 11), skin.visColors[0]);
    EXPECT_EQ(at(3, 3), skin.visColors[1]); // the background's dots
    EXPECT_EQ(at(2, 3), skin.visColors[0]);

    state.visualiser = VisualiserMode::Oscilloscope;
    // A sample's value is its row here, so a flat 7 draws one line along row 7. The single 0 at
    // column 20 makes the trace climb to the top row, and the points between are filled to join it
    // to its neighbour.
    state.visualiserData.fill(7);
    state.visualiserData[20] = 0;
    painted = paintMainWindow(skin, state);
    EXPECT_EQ(at(5, 7), skin.visColors[18]); // the middle row, brightest
    EXPECT_EQ(at(20, 0), skin.visColors[22]);
    EXPECT_EQ(at(20, 3), skin.visColors[20]); // joined down to the last sample
    EXPECT_EQ(at(5, 6), skin.visColors[0]);

    state.visualiser = VisualiserMode::Off;
    // Switched off again, the window must equal the stopped picture, with nothing left over from
    // the two modes.
    EXPECT_EQ(firstDifference(paintMainWindow(skin, state), expectedStopped(skin)).toStdString(),
              "");
}

TEST(ClassicMainPaint, WithoutNumsEx_NumbersAndTheMinusStroke) {
    ClassicSkin skin = loadFixture("Classic");
    // What the reader gives for a skin without nums_ex.bmp: numbers.bmp
    // (99 pixels: ten digits and a blank) under both names.
    QImage numbers = skin.pictures.value(QStringLiteral("nums_ex")).copy(0, 0, 99, 13);
    skin.pictures.insert(QStringLiteral("numbers"), numbers);
    skin.pictures.insert(QStringLiteral("nums_ex"), numbers);
    MainWindowState state = stoppedState();
    state.remaining = true;
    Canvas expected(sp::mainSize);
    expected.image() = expectedStopped(skin);
    // expectedStopped has put the blank cell here, so the background goes back first. The minus is
    // then a stroke 5 pixels wide and 1 high, cut from row 6 of the digit 2, whose cell begins at
    // x 18.
    expected.put(skin, "main", {36, 26, 9, 13}, {36, 26});
    expected.put(skin, "numbers", {20, 6, 5, 1}, {38, 32});
    EXPECT_EQ(firstDifference(paintMainWindow(skin, state), expected.image()).toStdString(), "");
}

TEST(ClassicMainPaint, Shaded_TitleBarAndItsButtons) {
    const ClassicSkin skin = loadFixture("Refugee");
    MainWindowState state = stoppedState();
    state.shaded = true;
    state.pressed = MainControl::Shade;
    // Starts from an empty canvas because the shaded window has its own size and shares nothing
    // below the title bar with the full one.
    Canvas expected(sp::shadedSize);
    expected.put(skin, "titlebar", {27, 29, 275, 14}, {0, 0});
    expected.put(skin, "titlebar", {0, 0, 9, 9}, {6, 3});
    expected.put(skin, "titlebar", {9, 0, 9, 9}, {244, 3});
    expected.put(skin, "titlebar", {9, 27, 9, 9}, {254, 3});
    expected.put(skin, "titlebar", {18, 0, 9, 9}, {264, 3});
    // The time on the bar: "  1" and "23"; stopped, no seek bar.
    putText(expected, skin, "  1", {130, 4, 15, 6});
    // The pairs are 2 pixels apart, 130 + 15 = 145 against 147, which leaves room for the colon
    // drawn on the bar.
    putText(expected, skin, "23", {147, 4, 10, 6});
    EXPECT_EQ(firstDifference(paintMainWindow(skin, state), expected.image()).toStdString(), "");

    // Playing half way: the small seek bar with its middle thumb at 1 + 6.
    state.playState = PlayState::Playing;
    state.position = 0.5;
    // Added to the same canvas, as the title bar, buttons and time stay as they were. The bar goes
    // before its thumb, which lies on it.
    expected.put(skin, "titlebar", {0, 36, 17, 7}, {226, 4});
    expected.put(skin, "titlebar", {20, 36, 3, 7}, {226 + 7, 4});
    EXPECT_EQ(firstDifference(paintMainWindow(skin, state), expected.image()).toStdString(), "");
}

TEST(ClassicPaint, DoubleSize_DoublesEveryPixelOfAllThreeWindows) {
    const ClassicSkin skin = loadFixture("Classic");
    const auto checkDoubled = [](const QImage& one, const QImage& two) {
        // The sizes are checked first so that the loop cannot read outside the smaller picture.
        // ASSERT leaves just this lambda, so a difference in one window reports a single pixel and
        // the other windows are still checked.
        ASSERT_EQ(two.size(), one.size() * 2);
        for (int y = 0; y < two.height(); ++y)
            for (int x = 0; x < two.width(); ++x)
                ASSERT_EQ(two.pixel(x, y), one.pixel(x / 2, y / 2)) << x << "," << y;
    };
    MainWindowState main = stoppedState();
    main.visualiser = VisualiserMode::Spectrum;
    main.visualiserData.fill(9);
    // At double size the clutterbar's D is lit; all else is the 1x picture.
    Canvas mainOne(sp::mainSize);
    mainOne.image() = paintMainWindow(skin, main);
    // The lit letter is put on the single-size picture before doubling, because that picture was
    // painted with doubleSize still false.
    mainOne.put(skin, "titlebar", {328, 69, 8, 8}, {10, 47});
    main.doubleSize = true;
    checkDoubled(mainOne.image(), paintMainWindow(skin, main));

    EqualizerWindowState eq;
    eq.bands = {0, 10, 20, 30, 40, 50, 40, 30, 20, 10};
    // The equalizer and the playlist need no such correction: their double-size pictures must be
    // the single-size ones enlarged and nothing else.
    const QImage eqOne = paintEqualizerWindow(skin, eq);
    eq.doubleSize = true;
    checkDoubled(eqOne, paintEqualizerWindow(skin, eq));

    PlaylistWindowState pl;
    pl.widthSteps = 1;
    pl.entries = {{1, QStringLiteral("One"), QStringLiteral("1:00")}};
    const QImage plOne = paintPlaylistWindow(skin, pl);
    pl.doubleSize = true;
    checkDoubled(plOne, paintPlaylistWindow(skin, pl));
}
