// The text files of classic skins and their cursors: one table per reader.
#include "skins/classic/pleditlook.h"
#include "skins/classic/skincursor.h"
#include "skins/classic/skinregion.h"
#include "skins/classic/viscolor.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace vardeck::skins::classic;

// Feeds small texts and byte arrays to the readers for vis colours, the playlist look, regions and
// cursors, and compares what comes back. The text readers are driven by tables: a row holds an
// input and the values expected of it, and SCOPED_TRACE prints the input when a row fails. Faulty
// text is expected to end in defaults or an empty result, while a cursor that cannot be read gives
// a false result. Nothing is read from disk, and the cursor bytes are built in memory with Qt's
// ICO writer and then patched.
TEST(ClassicParsers, VisColors_Table) {
    const auto defaults = defaultVisColors();
    const struct {
        const char* text;
        int index;
        QColor expected;
    } cases[] = {
        {"1,2,3", 0, QColor(1, 2, 3)},
        {"1, 2 ,3 // background\r\n4,5,6 // dots", 1, QColor(4, 5, 6)},
        {"\n\n1,2,3\n\n4,5,6\n", 1, QColor(4, 5, 6)}, // blank lines skipped
        {"// only a remark\n7,8,9", 0, QColor(7, 8, 9)},
        {"300,1000,99999999999", 0, QColor(255, 255, 255)}, // clamped
        {"1,2\n3,4,5", 0, QColor(3, 4, 5)},                 // too few numbers: skipped
        {"10,20,30 bright red", 0, QColor(10, 20, 30)},     // a remark without //
        {"1,2,3", 5, defaults[5]},                          // lines missing: defaults
        {"", 23, defaults[23]},
        {"a,b,c\n", 0, defaults[0]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseVisColors(c.text)[size_t(c.index)], c.expected);
    }
    // A 25th line is ignored; the 24th is the peak dots.
    QByteArray full;
    // The red value of each line is its own index, so a shifted or overwritten entry shows at
    // once: if the line for i = 24 replaced the last colour, red would be 24 instead of 23.
    for (int i = 0; i < 25; ++i)
        full += QByteArray::number(i) + ",0,0\n";
    const auto colors = parseVisColors(full);
    EXPECT_EQ(colors[23], QColor(23, 0, 0));
}

TEST(ClassicParsers, PlaylistLook_Table) {
    // Colours a row does not set are expected to equal those of a default-constructed look, so
    // changing a default colour needs no edit here. The default font is spelled out as Arial in
    // the rows and does need one.
    const PlaylistLook defaults;
    const struct {
        const char* text;
        QColor normal, current, normalBg, selectedBg;
        const char* font;
    } cases[] = {
        {"[Text]\nNormal=#112233\nCurrent=#445566\nNormalBG=#778899\nSelectedBG=#AABBCC\nFont="
         "Tahoma",
         QColor(0x11, 0x22, 0x33), QColor(0x44, 0x55, 0x66), QColor(0x77, 0x88, 0x99),
         QColor(0xAA, 0xBB, 0xCC), "Tahoma"},
        {"[text]\r\nnormal = 112233 \r\nfont =  Arial Black  ", QColor(0x11, 0x22, 0x33),
         defaults.current, defaults.normalBackground, defaults.selectedBackground, "Arial Black"},
        {"[Text]\nNormal=#12345\nCurrent=#GGGGGG\nFont=", defaults.normal, defaults.current,
         defaults.normalBackground, defaults.selectedBackground, "Arial"},
        {"[Other]\nNormal=#112233", defaults.normal, defaults.current, defaults.normalBackground,
         defaults.selectedBackground, "Arial"},
        {"Normal=#112233\n[Text]\nCurrent=#00FF00FF extra", defaults.normal, QColor(0, 0xFF, 0),
         defaults.normalBackground, defaults.selectedBackground, "Arial"},
        {"", defaults.normal, defaults.current, defaults.normalBackground,
         defaults.selectedBackground, "Arial"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Two rows need a closer look. A Normal key above the [Text] header belongs to no section
        // and is ignored. In #00FF00FF only the first six digits count, giving green; read as Qt's
        // alpha-first form it would be a transparent magenta.
        const PlaylistLook look = parsePlaylistLook(c.text);
        EXPECT_EQ(look.normal, c.normal);
        EXPECT_EQ(look.current, c.current);
        EXPECT_EQ(look.normalBackground, c.normalBg);
        EXPECT_EQ(look.selectedBackground, c.selectedBg);
        EXPECT_EQ(look.font, QString::fromLatin1(c.font));
    }
    // A name of 400 characters is cut to 255 rather than refused.
    EXPECT_EQ(parsePlaylistLook("[Text]\nFont=" + QByteArray(400, 'x')).font.size(), 255);
    // The single byte E9 is é in Latin-1 but would be an incomplete sequence in UTF-8, so the
    // check fails if the reader decodes the text as UTF-8.
    EXPECT_EQ(parsePlaylistLook("[Text]\nFont=Caf\xe9").font,
              QString::fromUtf8("Caf\xc3\xa9")); // Latin-1
}

TEST(ClassicParsers, Regions_Table) {
    // Points are compared exactly as written in the text, so the square's far corner is 275,116
    // and not the last pixel inside it.
    const QPolygon square({QPoint(0, 0), QPoint(275, 0), QPoint(275, 116), QPoint(0, 116)});
    const QPolygon triangle({QPoint(1, 1), QPoint(5, 1), QPoint(3, 4)});
    const struct {
        const char* text;
        const char* section;
        Region expected;
    } cases[] = {
        {"[Normal]\nNumPoints=4\nPointList=0,0, 275,0, 275,116, 0,116", "Normal", {square}},
        {"[normal]\nnumpoints = 4, 3\npointlist = 0 0 275 0 275 116 0 116  1,1 5,1 3,4",
         "Normal",
         {square, triangle}},
        {"[Equalizer]\nNumPoints=4,3\nPointList=0,0,275,0,275,116,0,116,1,1",
         "Equalizer",
         {square}}, // short list
        {"[WindowShade]\nNumPoints=2,3\nPointList=0,0,1,1,1,1,5,1,3,4",
         "WindowShade",
         {triangle}},                                                             // a line dropped
        {"[EqualizerWS]\nNumPoints=3\nPointList=1,1,5,x,3,4", "EqualizerWS", {}}, // bad number
        {"[Normal]\nNumPoints=-3,3\nPointList=1,1,5,1,3,4", "Normal", {}},
        {"[Normal]\nNumPoints=99999999\nPointList=1,1,5,1,3,4", "Normal", {}},
        {"[Normal]\nPointList=1,1,5,1,3,4", "Normal", {}},
        {"[Other]\nNumPoints=3\nPointList=1,1,5,1,3,4", "Normal", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // NumPoints says how many points each polygon takes from the one shared list. With 4,3 and
        // ten numbers there are five points: four make the square, and the one left cannot make a
        // triangle. With 2,3 the two-point polygon is dropped but still uses up its points, so the
        // triangle starts at the third point.
        const auto regions = parseRegions(c.text);
        // A section that was not read yields an empty Region from value(), so the rows expecting
        // {} do not tell a missing section from one without polygons.
        EXPECT_EQ(regions.value(QString::fromLatin1(c.section)), c.expected);
    }
    // A region.txt beyond the limit is not split into millions of numbers.
    QByteArray huge = "[Normal]\nNumPoints=3\nPointList=1,1,5,1,3,4";
    // The text before the padding is a well-formed triangle and spaces add no numbers, so only the
    // length can be the reason for the empty result.
    huge += QByteArray(MaxRegionTextBytes, ' ');
    EXPECT_TRUE(parseRegions(huge).isEmpty());
}

// A .cur file as Windows writes one: the hot spot from its directory, the
// picture (a 32-bit DIB) through Qt's ICO reader.
TEST(ClassicParsers, Cursor_HotSpotAndPicture) {
    QImage arrow(16, 16, QImage::Format_ARGB32);
    arrow.fill(Qt::transparent);
    // Only the diagonal is opaque, so pixel 3,3 proves the colour and its neighbour 3,4 proves
    // that transparency survives.
    for (int i = 0; i < 16; ++i)
        arrow.setPixel(i, i, 0xFFFF0000);
    QByteArray ico;
    QBuffer buffer(&ico);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(arrow.save(&buffer, "ICO"));
    // Patching a copy keeps the icon bytes intact for the refusal check further down.
    QByteArray cur = ico;
    // Byte 2 is the low byte of the type word, 1 for an icon and 2 for a cursor. The first
    // directory entry starts at byte 6, and its words at 10 and 12 hold planes and bit depth in an
    // icon but the hot spot in a cursor, low byte first.
    cur[2] = 2;               // cursor
    cur[10] = 5, cur[11] = 0; // hot spot x
    cur[12] = 7, cur[13] = 0; // hot spot y
    const auto cursor = parseCursorFile(cur);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->hotSpot, QPoint(5, 7));
    EXPECT_EQ(cursor->image.size(), QSize(16, 16));
    EXPECT_EQ(cursor->image.pixel(3, 3), 0xFFFF0000u);
    EXPECT_EQ(qAlpha(cursor->image.pixel(3, 4)), 0);

    EXPECT_FALSE(parseCursorFile(ico)) << "an icon is no cursor";
    // Thirty bytes hold the 6-byte header, the 16-byte directory entry and only 8 bytes of the
    // picture, so the hot spot is readable but the image is not.
    EXPECT_FALSE(parseCursorFile(cur.left(30)));
    EXPECT_FALSE(parseCursorFile(QByteArray()));
}
