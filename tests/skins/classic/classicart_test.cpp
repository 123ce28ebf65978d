// Our own classic skin as the build paints it into Skins/.
#include "platform/programfolder.h"
#include "skins/classic/classicglyphs.h"
#include "skins/classic/classicpictures.h"
#include "skins/classic/classicskinreader.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace vardeck::skins::classic;

namespace {

const QString Layout = QStringLiteral(
    "abcdefghijklmnopqrstuvwxyz\"@0123456789\u2026.:()-'!_+\\/[]^&%,=$#\u00e5\u00f6\u00e4?*");

QString builtSkin() {
    return QString::fromStdString((vardeck::test::programDir() / "Skins").string()) + '/' +
           BaseClassicSkinName + ".wsz";
}

} // namespace

// Every picture at its classic size, read back by our own reader; every
// character of text.bmp's layout drawn in its own cell.
TEST(ClassicArt, BuiltSkin_LoadsAtClassicSizesWithItsFont) {
    const ClassicSkin skin = loadClassicSkin(builtSkin(), nullptr);
    for (const ClassicPicture& picture : classicPictures()) {
        if (picture.required) {
            EXPECT_EQ(skin.picture(QString::fromLatin1(picture.name)).size(), picture.size)
                << picture.name;
        }
    }
    const QImage& text = skin.picture("text");
    const QRgb background = text.pixel(text.width() - 1, text.height() - 1);
    for (const QChar c : Layout) {
        const QPoint cell = textCell(c);
        const auto rows = glyphRows(c);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(text.pixel(cell.x() * 5 + x, cell.y() * 6 + y) != background,
                          bool(rows[size_t(y)] & (8 >> x)))
                    << QString(c).toStdString() << " at " << x << "," << y;
        }
    }
    EXPECT_NE(skin.visColors[2], skin.visColors[17]);
    EXPECT_EQ(skin.playlist.normal, QColor(0x56, 0xD6, 0xFF));
}

// The glyphs are legible as distinct characters: none empty, no two alike,
// the letters' cells in the classic order.
TEST(ClassicArt, Glyphs_DistinctAndInTheClassicCells) {
    QList<std::array<quint8, 5>> seen;
    for (const QChar c : Layout) {
        const auto rows = glyphRows(c);
        EXPECT_NE(rows, (std::array<quint8, 5>{})) << QString(c).toStdString();
        EXPECT_FALSE(seen.contains(rows)) << QString(c).toStdString();
        seen.append(rows);
    }
    EXPECT_EQ(textCell('a'), QPoint(0, 0));
    EXPECT_EQ(textCell('Z'), QPoint(25, 0));
    EXPECT_EQ(textCell('@'), QPoint(27, 0));
    EXPECT_EQ(textCell(' '), QPoint(30, 0));
    EXPECT_EQ(textCell('0'), QPoint(0, 1));
    EXPECT_EQ(textCell('#'), QPoint(30, 1));
    EXPECT_EQ(textCell('*'), QPoint(4, 2));
    EXPECT_EQ(textCell(u'\u00e9'), QPoint(-1, -1));
}

// The base skin is found in the program folder's Skins/; without it, the
// base is blank pictures at the classic sizes, never a failure.
TEST(ClassicArt, BaseSkin_FromTheProgramFolderElseBlank) {
    const auto home = vardeck::test::makeTempDir("base");
    vardeck::platform::setProgramFolderOverride(home.string());
    const ClassicSkin blank = loadBaseClassicSkin();
    EXPECT_EQ(blank.picture("cbuttons").size(), QSize(136, 36));
    EXPECT_EQ(blank.picture("cbuttons").pixel(5, 5), 0xFF000000u);

    QDir().mkpath(QString::fromStdString((home / "Skins").string()));
    ASSERT_TRUE(QFile::copy(builtSkin(), QString::fromStdString((home / "Skins").string()) + '/' +
                                             BaseClassicSkinName + ".wsz"));
    const ClassicSkin base = loadBaseClassicSkin();
    vardeck::platform::setProgramFolderOverride("");
    EXPECT_EQ(base.name, BaseClassicSkinName);
    EXPECT_NE(base.picture("cbuttons"), blank.picture("cbuttons"));
}
