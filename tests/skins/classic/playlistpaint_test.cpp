// The classic playlist window: its frame tiled from pledit.bmp, the list's
// background and text in the skin's colours, at two sizes, on three skins.
#include "paintfixture.h"
#include "skins/classic/classicpaint.h"
#include "skins/classic/sprites.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace vardeck::skins::classic;
using namespace vardeck::test::classic;

namespace {

// Paints the classic playlist window and compares it with pictures built from pledit.bmp and the
// skin's own colours. loadFixture and threeEntries supply the skin and a small list, and putFrame
// draws the frame for the two sizes in use. Frame, thumb, totals, menu and shaded bar are compared
// exactly; the list's text is in no sprite, so its rows are checked by colour and by the number of
// text pixels. A missing fixture folder is recorded as a failure, but loading goes on.
ClassicSkin loadFixture(const char* name) {
    const QString folder = QDir(classicSkinsDir()).filePath(QString::fromLatin1(name));
    EXPECT_TRUE(QDir(folder).exists()) << "classic skin fixture missing: " << folder.toStdString();
    return loadSkinFolder(folder);
}

PlaylistWindowState threeEntries(int widthSteps, int heightSteps) {
    PlaylistWindowState state;
    state.widthSteps = widthSteps;
    state.heightSteps = heightSteps;
    state.entries = {{1, QStringLiteral("First Song"), QStringLiteral("3:45")},
                     {2, QStringLiteral("Second Song"), QStringLiteral("10:02")},
                     {3, QStringLiteral("Third"), QStringLiteral("0:31")}};
    // An index from 0, as are the selected ones: the second entry plays and the third is selected,
    // although the entries carry the numbers 2 and 3.
    state.current = 1;
    state.selected = {2};
    state.totalTime = QStringLiteral("0:31/14:18");
    return state;
}

// The frame by hand for the two sizes the tests use: 275x116 (five top
// tiles, the odd one split 12 + 13; no bottom tiles) and 350x145 (eight top
// tiles; the bottom's visualiser background and no tiles).
void putFrame(Canvas& c, const ClassicSkin& k, int w, int h) {
    c.put(k, "pledit", {0, 0, 25, 20}, {0, 0});
    // At 275 wide the division gives 87, so the title covers 87 to 186. That leaves 62 pixels on
    // the left and 63 on the right: two whole tiles each, then 12 on one side and 13 on the other.
    c.put(k, "pledit", {26, 0, 100, 20}, {(w - 100) / 2, 0});
    c.put(k, "pledit", {153, 0, 25, 20}, {w - 25, 0});
    if (w == 275) {
        for (int x : {25, 50, 187, 212})
            c.put(k, "pledit", {127, 0, 25, 20}, {x, 0});
        c.put(k, "pledit", {127, 0, 12, 20}, {75, 0});
        c.put(k, "pledit", {127, 0, 13, 20}, {237, 0});
    } else {
        // Stops a new size from being drawn with tiles meant for 350. ASSERT leaves putFrame
        // alone, so the caller goes on with an unfinished frame.
        ASSERT_EQ(w, 350);
        for (int x : {25, 50, 75, 100, 225, 250, 275, 300})
            c.put(k, "pledit", {127, 0, 25, 20}, {x, 0});
        // The bottom corners are 125 and 150 wide and meet at 275. At 350 this piece fills the 75
        // pixels between them.
        c.put(k, "pledit", {205, 0, 75, 38}, {125, h - 38});
    }
    c.put(k, "pledit", {0, 72, 125, 38}, {0, h - 38});
    c.put(k, "pledit", {126, 72, 150, 38}, {w - 150, h - 38});
    // Whole tiles between the 20-pixel top and the 38-pixel bottom: at height 116 they start at 20
    // and 49, and at 145 there is a third at 78.
    for (int y = 20; y + 29 <= h - 38; y += 29) {
        c.put(k, "pledit", {0, 42, 12, 29}, {0, y});
        c.put(k, "pledit", {31, 42, 20, 29}, {w - 20, y});
    }
}

const char* const threeSkins[] = {"Classic", "Default", "Refugee"};

} // namespace

TEST(ClassicPlaylistPaint, ThreeEntries_FrameBackgroundAndTextInTheSkinsColours) {
    struct Size {
        // A width step adds 25 pixels and a height step 29, the size of one tile: 275 + 3 * 25 =
        // 350 and 116 + 29 = 145.
        int widthSteps, heightSteps, width, height;
    } sizes[] = {{0, 0, 275, 116}, {3, 1, 350, 145}};
    for (const char* name : threeSkins)
        for (const Size& size : sizes) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(size.width));
            const ClassicSkin skin = loadFixture(name);
            const PlaylistWindowState state = threeEntries(size.widthSteps, size.heightSteps);
            const QImage painted = paintPlaylistWindow(skin, state);
            // The loops below read painted up to w and h, so a wrong size has to end the test
            // here.
            ASSERT_EQ(painted.size(), QSize(size.width, size.height));

            const int w = size.width, h = size.height;
            // What the frame leaves free: 12 pixels at the left and 20 at the right make 32, 20 at
            // the top and 38 at the bottom make 58.
            const QRect list(12, 20, w - 32, h - 58);
            Canvas expected(QSize(w, h));
            expected.fill(list, skin.playlist.normalBackground.rgb());
            // The third entry is selected.
            expected.fill(QRect(12, 20 + 2 * 13, w - 32, 13),
                          skin.playlist.selectedBackground.rgb());
            // Goes before the thumb and the totals, which lie on the frame's right side and
            // bottom.
            putFrame(expected, skin, w, h);
            // The scroll thumb at the top: all three entries fit.
            expected.put(skin, "pledit", {52, 53, 8, 18}, {w - 15, 20});
            // The totals in text.bmp: "0:31/14:18" from w-143, h-28.
            const QRect textCells[] = {{0, 6, 5, 6},   {60, 6, 5, 6}, {15, 6, 5, 6}, {5, 6, 5, 6},
                                       {105, 6, 5, 6}, {5, 6, 5, 6},  {20, 6, 5, 6}, {60, 6, 5, 6},
                                       {5, 6, 5, 6},   {40, 6, 5, 6}};
            // The totals' field is 18 cells wide, 90 pixels. The text fills ten of them and blank
            // cells cover the other eight.
            for (int i = 0; i < 18; ++i)
                expected.put(skin, "text", i < 10 ? textCells[i] : QRect(150, 0, 5, 6),
                             {w - 143 + 5 * i, h - 28});
            const QImage& e = expected.image();

            // Outside the three text rows every pixel is the expected one.
            const QRect rows(12, 20, w - 32, 3 * 13);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (!rows.contains(x, y) && painted.pixel(x, y) != e.pixel(x, y)) {
                        ADD_FAILURE() << "pixel " << x << "," << y;
                        // Ends the outer loop as well, so a shifted frame reports one pixel and
                        // not thousands.
                        y = h;
                        break;
                    }
            // In each row: its background, or text in its colour (the second
            // entry plays: Current; the others Normal), on both halves.
            const QRgb colours[] = {skin.playlist.normal.rgb(), skin.playlist.current.rgb(),
                                    skin.playlist.normal.rgb()};
            for (int r = 0; r < 3; ++r) {
                int textPixels = 0, rightHalf = 0;
                for (int y = 20 + r * 13; y < 20 + (r + 1) * 13; ++y)
                    for (int x = 12; x < w - 20; ++x) {
                        const QRgb got = painted.pixel(x, y);
                        // The canvas holds the row's background without text, so a pixel that
                        // differs from it is taken as text. It must then have exactly the text
                        // colour, which also rules out smoothed edges.
                        if (got == e.pixel(x, y))
                            continue;
                        EXPECT_EQ(QColor(got), QColor(colours[r]))
                            << "row " << r << " " << x << "," << y;
                        ++textPixels;
                        // Counts the last quarter of the row, where the length stands: at 275 wide
                        // that is x above 12 + 182 = 194. A row with a title but no length would
                        // pass the first count and fail this one.
                        if (x > 12 + (w - 32) * 3 / 4)
                            ++rightHalf;
                    }
                EXPECT_GT(textPixels, 20) << "row " << r;
                EXPECT_GT(rightHalf, 5) << "row " << r << ": the length at the right";
            }
        }
}

TEST(ClassicPlaylistPaint, ScrolledList_ThumbAndRowsFollowTheFirstShown) {
    const ClassicSkin skin = loadFixture("Classic");
    PlaylistWindowState state;
    for (int i = 0; i < 20; ++i)
        state.entries.push_back(
            {i + 1, QStringLiteral("Song %1").arg(i + 1), QStringLiteral("1:00")});
    // The list is 58 pixels high, room for four rows of 13. With 20 entries the last possible
    // first row is then 20 - 4 = 16, the value set below.
    ASSERT_EQ(playlistVisibleRows(0), 4);
    state.firstShown = 16; // the last four: the thumb at the bottom of its travel
    const QImage painted = paintPlaylistWindow(skin, state);
    Canvas thumb(QSize(8, 18));
    thumb.put(skin, "pledit", {52, 53, 8, 18}, {0, 0});
    // List height less the thumb's 18 pixels and one more: 58 - 18 - 1 = 39, so the thumb's top is
    // expected at 59.
    const int travel = (116 - 58) - 18 - 1;
    EXPECT_EQ(
        firstDifference(painted.copy(275 - 15, 20 + travel, 8, 18), thumb.image()).toStdString(),
        "");
}

TEST(ClassicPlaylistPaint, OpenMenu_ItemsUpwardsWithTheHighlightedOne) {
    const ClassicSkin skin = loadFixture("Default");
    PlaylistWindowState state = threeEntries(0, 0);
    state.openMenu = PlaylistControl::AddMenu;
    state.highlightedItem = 1;
    const QImage painted = paintPlaylistWindow(skin, state);
    // The 3-pixel bar and the 22-pixel items side by side, three items of 18 pixels high. In
    // pledit.bmp the items lie 19 apart, at 111, 130 and 149, and the highlighted one comes from
    // the column at x 23 instead of 0.
    Canvas expected(QSize(3 + 22, 54));
    expected.put(skin, "pledit", {48, 111, 3, 54}, {0, 0});
    expected.put(skin, "pledit", {0, 111, 22, 18}, {3, 0});
    expected.put(skin, "pledit", {23, 130, 22, 18}, {3, 18});
    expected.put(skin, "pledit", {0, 149, 22, 18}, {3, 36});
    // The lowest item on the button (14, h-30), the bar left of them.
    EXPECT_EQ(
        firstDifference(painted.copy(11, 116 - 12 - 54, 25, 54), expected.image()).toStdString(),
        "");
}

TEST(ClassicPlaylistPaint, Shaded_BarTiledWithItsPressedButton) {
    const ClassicSkin skin = loadFixture("Refugee");
    // Three height steps are given on purpose beside a 14-pixel canvas: shaded, the height must
    // not depend on them.
    PlaylistWindowState state = threeEntries(2, 3); // 325 wide
    state.shaded = true;
    state.active = false;
    state.pressed = PlaylistControl::Shade;
    Canvas expected(QSize(325, 14));
    expected.put(skin, "pledit", {72, 42, 25, 14}, {0, 0});
    // Ten tiles, from 25 to 250, fill the bar up to the 50-pixel right end at 275.
    for (int x = 25; x + 25 <= 325 - 50; x += 25)
        expected.put(skin, "pledit", {72, 57, 25, 14}, {x, 0});
    expected.put(skin, "pledit", {99, 57, 50, 14}, {275, 0});
    // Put last because the button lies on the right end: 325 - 21 = 304.
    expected.put(skin, "pledit", {150, 42, 9, 9}, {325 - 21, 3});
    EXPECT_EQ(firstDifference(paintPlaylistWindow(skin, state), expected.image()).toStdString(),
              "");
}
