// Reading classic skins: Debian's skins as folders and as archives made from
// them, fall-backs, hostile archives and bitmaps of every depth.
#include "classicfixture.h"
#include "skins/classic/classicerror.h"
#include "skins/classic/classicpictures.h"
#include "skins/classic/classicskinreader.h"
#include "skins/classic/skinarchive.h"
#include "skins/classic/skinimage.h"
#include "testhome.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

using namespace vardeck::skins::classic;
using vardeck::test::ArchiveEntries;

namespace {

// Loads classic skins from folders and .wsz archives and checks pictures, colours, fall-backs and
// error texts. The helpers write an archive into a temporary folder, turn a thrown
// ClassicSkinError into its text, and make and compare test images. Most tests go through
// loadClassicSkin, whose second argument is a base skin to borrow missing pictures from, or
// nullptr. Archive limits and bitmap decoding are also checked directly through readSkinArchive
// and decodeSkinPicture. The tests on real skins need the installed audacious skins; the others
// build their own input.
QString tempPath(const QString& name) {
    return QString::fromStdString(vardeck::test::makeTempDir("classic").string()) + '/' + name;
}

// The file name matters: without its .wsz ending it becomes the skin's name and appears in the
// error messages.
QString writeArchive(const QString& name, const ArchiveEntries& entries) {
    const QString path = tempPath(name);
    vardeck::test::writeFile(path, vardeck::test::makeZip(entries));
    return path;
}

// Only ClassicSkinError is turned into text. Another exception passes through and fails the test,
// and an action that does not throw returns a text that matches no expected message.
QString errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ClassicSkinError& error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}

// Uses the first colours entries of the palette, at most 16; colours must be at least 1 because it
// is the divisor. The 3 * y term shifts each row against the one above for the 2, 4 and 16 colours
// used here. With 4 colours, pixel 1,1 gives (1 + 3) % 4 = 0, black.
QImage pattern(int width, int height, int colours) {
    static const QRgb palette[] = {0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00,
                                   0xFF0000FF, 0xFF808000, 0xFF008080, 0xFF800080,
                                   0xFF123456, 0xFF654321, 0xFFABCDEF, 0xFFFEDCBA,
                                   0xFF111111, 0xFF222222, 0xFF333333, 0xFF444444};
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, palette[(x + 3 * y) % std::min(colours, 16)]);
    return image;
}

// QImage counts images of different formats as unequal, and decoded pictures are premultiplied
// while the patterns are RGB32, so both are brought to one format first.
bool samePixels(const QImage& a, const QImage& b) {
    return a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Every classic skin Debian ships loads with every picture the face needs;
// where one lacks balance, the volume picture stands in.
TEST(ClassicSkinReader, DebianSkins_LoadWhole) {
    const QStringList names =
        QDir(vardeck::test::audaciousSkin({})).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Stops here when too few skins are found; with an empty list the loop below would check
    // nothing and pass.
    ASSERT_GE(names.size(), 8) << "audacious-plugins-data is not installed";
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const ClassicSkin skin = loadClassicSkin(vardeck::test::audaciousSkin(name), nullptr);
        EXPECT_EQ(skin.name, name);
        for (const ClassicPicture& picture : classicPictures()) {
            // An optional picture may be absent without making the skin incomplete.
            if (!picture.required)
                continue;
            const QImage& image = skin.picture(QString::fromLatin1(picture.name));
            ASSERT_FALSE(image.isNull()) << picture.name;
            EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied) << picture.name;
        }
        if (!QFileInfo::exists(vardeck::test::audaciousSkin(name) + "/balance.png") &&
            !QFileInfo::exists(vardeck::test::audaciousSkin(name) + "/balance.bmp")) {
            EXPECT_EQ(skin.picture("balance"), skin.picture("volume"));
        }
    }
    // One skin is compared with known values, which shows that its text files were read and the
    // defaults not merely kept. The first vis colour, 204,221,236, is the same colour as the
    // playlist background cc,dd,ec.
    const ClassicSkin debian = loadClassicSkin(vardeck::test::audaciousSkin("Debian"), nullptr);
    EXPECT_EQ(debian.playlist.normal, QColor(0x7b, 0xa7, 0xcd));
    EXPECT_EQ(debian.playlist.normalBackground, QColor(0xcc, 0xdd, 0xec));
    EXPECT_EQ(debian.playlist.font, "Helvetica");
    EXPECT_EQ(debian.visColors[0], QColor(204, 221, 236));
}

// A .wsz as users have them: the files in a sub-folder, names in mixed case
// and stored with backslashes, reads the same pictures as the folder.
TEST(ClassicSkinReader, ArchiveWithSubFolderMixedCaseAndBackslashes_MatchesFolder) {
    const QString folder = vardeck::test::audaciousSkin("Ivory");
    ArchiveEntries entries;
    // Flips after every entry, so one archive mixes both styles: a main.png is stored as
    // Ivory/Main.png or as Ivory\MAIN.PNG, depending on its turn.
    bool upper = false;
    for (auto& [name, bytes] : vardeck::test::folderEntries(folder)) {
        const QString stored = (upper ? name.toUpper() : name.left(1).toUpper() + name.mid(1));
        entries.emplace_back((upper ? "Ivory\\" : "Ivory/") + stored, bytes);
        upper = !upper;
    }
    const QString path = writeArchive("Ivory.wsz", entries);
    // Both loads go without a base skin, so a picture lost from the archive cannot be hidden by a
    // borrowed one.
    const ClassicSkin fromArchive = loadClassicSkin(path, nullptr);
    const ClassicSkin fromFolder = loadClassicSkin(folder, nullptr);
    EXPECT_EQ(fromArchive.name, "Ivory");
    // The loop below walks the folder's names only; equal counts rule out extra pictures in the
    // archive's skin.
    ASSERT_EQ(fromArchive.pictures.keys().size(), fromFolder.pictures.keys().size());
    for (const QString& name : fromFolder.pictures.keys())
        EXPECT_TRUE(samePixels(fromArchive.picture(name), fromFolder.picture(name)))
            << name.toStdString();
    EXPECT_EQ(fromArchive.visColors, fromFolder.visColors);
    EXPECT_EQ(fromArchive.playlist.normal, fromFolder.playlist.normal);
}

// A skin of three pictures: balance comes from volume, nums_ex from
// numbers, everything else from the base skin.
TEST(ClassicSkinReader, MissingSprites_UseFallbacksThenBase) {
    const QString source = vardeck::test::audaciousSkin("Osmosis");
    ArchiveEntries entries;
    // Keeps three files and stores nums_ex.png as NUMBERS.PNG. The archive then has numbers but no
    // nums_ex, which is the gap the fall-back has to fill.
    for (auto& [name, bytes] : vardeck::test::folderEntries(source))
        if (name == "main.png" || name == "volume.png" || name == "nums_ex.png")
            entries.emplace_back(name == "nums_ex.png" ? QStringLiteral("NUMBERS.PNG") : name,
                                 bytes);
    // The base is a different skin, so that a borrowed picture can be told from the archive's own.
    const ClassicSkin base = loadClassicSkin(vardeck::test::audaciousSkin("Classic"), nullptr);
    const ClassicSkin skin = loadClassicSkin(writeArchive("sparse.wsz", entries), &base);
    EXPECT_EQ(skin.picture("balance"), skin.picture("volume"));
    EXPECT_EQ(skin.picture("nums_ex"), skin.picture("numbers"));
    // Together with the balance check above, this shows that balance came from the archive's own
    // volume: a fall-back inside the skin goes before the base.
    EXPECT_NE(skin.picture("volume"), base.picture("volume"));
    for (const char* fromBase :
         {"cbuttons", "titlebar", "text", "posbar", "eqmain", "pledit", "shufrep"})
        EXPECT_EQ(skin.picture(fromBase), base.picture(fromBase)) << fromBase;
    // The archive holds no text files, so the vis colours have to come from the base too.
    EXPECT_EQ(skin.visColors, base.visColors);
    // Without a base, the missing pictures are blank at their classic sizes.
    const ClassicSkin alone = loadClassicSkin(writeArchive("sparse2.wsz", entries), nullptr);
    EXPECT_EQ(alone.picture("cbuttons").size(), QSize(136, 36));
}

// Each broken or hostile archive gives its own message, naming the skin.
TEST(ClassicSkinReader, HostileArchives_GiveTheirMessage) {
    const QByteArray main = vardeck::test::makeBmp(pattern(275, 116, 4), 24);
    QByteArray truncated = main;
    // A row of 275 pixels takes 825 bytes, padded to 828, so 500 bytes less leaves the headers
    // whole and the last stored row incomplete.
    truncated.chop(500);
    QByteArray absurd = vardeck::test::makeBmp(pattern(4, 4, 2), 24);
    // Width and height are 4-byte little-endian numbers from byte 18: 40 9c 00 00 is 0x9c40,
    // 40000. The file still holds only 4 x 4 pixels, so the size must be judged before the length,
    // or the message would speak of truncation.
    absurd.replace(18, 8, QByteArray::fromHex("409c0000409c0000")); // 40000 x 40000
    // The data ends after the PNG header chunk, which gives both sides as 0x000186a0, 100000. The
    // size has to be taken from the header, as there are no pixels to decode.
    QByteArray absurdPng =
        QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000186a0000186a008060000001f15c489");
    // Four pictures each within bounds, 2048x2048 declared: too much together.
    QByteArray big = vardeck::test::makeBmp(pattern(4, 4, 2), 24);
    // The bytes 00 08 00 00 read as 0x0800, 2048. The pixel data is far too short for that, so the
    // message about the total can appear only if declared sizes are added up before the pixels are
    // checked.
    big.replace(18, 8, QByteArray::fromHex("0008000000080000"));
    const ArchiveEntries heavy = {
        {"main.bmp", big}, {"cbuttons.bmp", big}, {"titlebar.bmp", big}, {"text.bmp", big}};
    ArchiveEntries many;
    // None of these entries is a main.bmp, so the expected message also shows that the count is
    // checked before the search for that picture.
    for (int i = 0; i < 1500; ++i)
        many.emplace_back(QStringLiteral("f%1.txt").arg(i), QByteArray("x"));
    // A row gives either entries to pack or raw bytes to write unchanged. Several rows have more
    // than one flaw, so the messages also fix which check comes first.
    const struct {
        const char* name;
        ArchiveEntries entries;
        QByteArray raw; // a file that is no zip at all, when set
        const char* message;
    } cases[] = {
        {"bomb",
         {{"main.bmp", main}, {"pledit.bmp", QByteArray(20 * 1024 * 1024, '\0')}},
         {},
         "Cannot read the skin bomb: the file pledit.bmp unpacks far beyond its packed size"},
        {"ratio",
         {{"main.bmp", main}, {"text.bmp", QByteArray(3 * 1024 * 1024, '\0')}},
         {},
         "Cannot read the skin ratio: the file text.bmp unpacks far beyond its packed size"},
        {"dotdot",
         {{"main.bmp", main}, {"../../evil.bmp", main}},
         {},
         "Cannot read the skin dotdot: the archive holds an unsafe file name (../../evil.bmp)"},
        {"backdotdot",
         {{"skin\\..\\..\\main.bmp", main}},
         {},
         "Cannot read the skin backdotdot: the archive holds an unsafe file name "
         "(skin\\..\\..\\main.bmp)"},
        {"absolute",
         {{"/etc/main.bmp", main}},
         {},
         "Cannot read the skin absolute: the archive holds an unsafe file name (/etc/main.bmp)"},
        {"absurd",
         {{"main.bmp", absurd}},
         {},
         "Cannot read the skin absurd: the picture main.bmp is too large (40000x40000)"},
        {"absurdpng",
         {{"main.bmp", main}, {"posbar.png", absurdPng}},
         {},
         "Cannot read the skin absurdpng: the picture posbar.png is too large (100000x100000)"},
        {"heavy",
         heavy,
         {},
         "Cannot read the skin heavy: the skin's pictures are too large together"},
        {"truncated",
         {{"main.bmp", truncated}},
         {},
         "Cannot read the skin truncated: the picture main.bmp is truncated"},
        {"notapicture",
         {{"main.bmp", QByteArray("GIF89a not a bitmap")}},
         {},
         "Cannot read the skin notapicture: the picture main.bmp is neither a BMP nor a PNG"},
        {"nomain",
         {{"cbuttons.bmp", main}},
         {},
         "Cannot read the skin nomain: the skin has no main.bmp"},
        {"many", many, {}, "Cannot read the skin many: the archive holds too many files (1500)"},
        {"notazip",
         {},
         QByteArray("PK\x03\x04 cut short"),
         "Cannot read the skin notazip: the file is not a readable zip archive (Not a zip "
         "archive)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = tempPath(QString::fromLatin1(c.name) + ".wsz");
        // Empty raw bytes mean that the row's entries are packed; only the row that is no zip sets
        // them.
        vardeck::test::writeFile(path, c.raw.isEmpty() ? vardeck::test::makeZip(c.entries) : c.raw);
        // The loader puts "Cannot read the skin", the name and a colon before the cause. The
        // limits test below calls readSkinArchive itself and gets the bare cause.
        EXPECT_EQ(errorOf([&] { loadClassicSkin(path, nullptr); }).toStdString(), c.message);
    }
}

// The size limits hold for what is inflated, also where the packing is
// too poor for the ratio to show it.
TEST(ClassicSkinReader, ArchiveSizeLimits_CountInflatedBytes) {
    QByteArray noise(100 * 1024, '\0');
    // The fixed seed gives the same noise on each run. The arithmetic wraps at 32 bits, and the
    // top byte is taken because the low bits of such a generator repeat after short periods. Noise
    // hardly packs at all, so the ratio check stays quiet.
    quint32 state = 1;
    for (char& byte : noise)
        byte = char((state = state * 1103515245 + 12345) >> 24);
    const QByteArray zip = vardeck::test::makeZip({{"main.bmp", noise}, {"text.bmp", noise}});
    ArchiveLimits limits;
    // Each file is 100 KiB, so 64 KiB already stops the first one, main.bmp.
    limits.maxFileBytes = 64 * 1024;
    EXPECT_EQ(errorOf([&] { readSkinArchive(zip, limits); }), "the file main.bmp is too large");
    // Without going back to the defaults, the 64 KiB limit would still hold and its message would
    // come first.
    limits = {};
    // One file of 100 KiB fits into 150 KiB; the second brings the sum to 200 KiB and goes over.
    limits.maxTotalBytes = 150 * 1024;
    EXPECT_EQ(errorOf([&] { readSkinArchive(zip, limits); }),
              "the archive unpacks to too much data");
    // With the default limits the same archive is read, and the bytes come back unchanged.
    EXPECT_EQ(readSkinArchive(zip).value("text.bmp"), noise);
}

// BMPs at 1, 4, 8 and 24 bits, and RLE at 4 and 8 bits, decode to the
// pixels they hold.
TEST(ClassicSkinReader, BitmapDepths_DecodeExactly) {
    // Thirteen pixels do not fill whole 4-byte units at any of these depths: a row takes 2, 7, 13
    // or 39 bytes and is padded to 4, 8, 16 or 40. A decoder that forgets the padding shifts the
    // rows.
    for (const int bits : {1, 4, 8, 24}) {
        SCOPED_TRACE(bits);
        // One bit can tell only two colours apart; the other depths have room for all 16.
        const QImage expected = pattern(13, 5, bits == 1 ? 2 : 16);
        const QImage decoded = decodeSkinPicture(vardeck::test::makeBmp(expected, bits), "x.bmp");
        EXPECT_EQ(decoded.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_TRUE(samePixels(decoded, expected));
    }
    // RLE8 (compression 1) of a 4x2 picture: the top row blue, the bottom
    // row red, red, blue, blue; rows stored bottom-up, palette blue, red.
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.setPixel(0, 1, 0xFFFF0000);
    image.setPixel(1, 1, 0xFFFF0000);
    QByteArray rle = vardeck::test::makeBmp(image, 8);
    // Keeps the 14-byte file header, the 40-byte info header and 256 palette entries of 4 bytes,
    // 1078 bytes in all, and drops the plain pixels so that packed ones can follow.
    rle.truncate(14 + 40 + 4 * 256);
    // Byte 30 is the low byte of the compression field, 16 bytes into the info header.
    rle[30] = 1;
    // The bytes go in pairs of count and palette index: 02 01 is two red pixels, 02 00 two blue
    // ones, 00 00 ends the row, 04 00 is four blue pixels and 00 01 ends the picture.
    rle.append(QByteArray::fromHex("020102000000"
                                   "04000001"));
    EXPECT_TRUE(samePixels(decodeSkinPicture(rle, "rle.bmp"), image));
    // The same picture in RLE4 (compression 2): nibbles pick the colours.
    QByteArray rle4 = vardeck::test::makeBmp(image, 4);
    // The 4-bit palette has 16 entries, so the pixels start at byte 118.
    rle4.truncate(14 + 40 + 4 * 16);
    rle4[30] = 2;
    // The second byte of a pair now holds two indices used in turn: 02 11 gives indices 1 and 1,
    // two red pixels. The rest reads as in RLE8.
    rle4.append(QByteArray::fromHex("021102000000"
                                    "04000001"));
    EXPECT_TRUE(samePixels(decodeSkinPicture(rle4, "rle4.bmp"), image));
}

// A skin folder with names in upper case reads as one in lower case.
TEST(ClassicSkinReader, FolderNamesInAnyCase_Read) {
    const QString folder = tempPath("Upper");
    QDir().mkpath(folder);
    // An 8-bit picture is enough, since the pattern uses only four colours.
    vardeck::test::writeFile(folder + "/MAIN.BMP", vardeck::test::makeBmp(pattern(275, 116, 4), 8));
    vardeck::test::writeFile(folder + "/VisColor.TXT", "1,2,3\n");
    vardeck::test::writeFile(folder + "/Region.txt",
                             "[Normal]\nNumPoints=3\nPointList=0,0,275,0,0,116\n");
    // A cursor: an icon written by Qt with the cursor type and a hot spot.
    QImage arrow(8, 8, QImage::Format_ARGB32);
    arrow.fill(Qt::white);
    QByteArray cursor;
    QBuffer buffer(&cursor);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(arrow.save(&buffer, "ICO"));
    // Only low bytes are patched. The high bytes at 11 and 13 belong to the icon's plane count and
    // bit depth, both below 256, so they are already zero.
    cursor[2] = 2;
    cursor[10] = 3;
    cursor[12] = 6;
    vardeck::test::writeFile(folder + "/Close.CUR", cursor);
    const ClassicSkin skin = loadClassicSkin(folder, nullptr);
    EXPECT_EQ(skin.name, "Upper");
    EXPECT_TRUE(samePixels(skin.picture("main"), pattern(275, 116, 4)));
    EXPECT_EQ(skin.visColors[0], QColor(1, 2, 3));
    EXPECT_EQ(skin.regions.value("Normal").size(), 1);
    // Cursors are kept under the lower-case file name without its ending, so Close.CUR is found as
    // close.
    ASSERT_TRUE(skin.cursors.contains("close"));
    EXPECT_EQ(skin.cursors.value("close").hotSpot(), QPoint(3, 6));
}
