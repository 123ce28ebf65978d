// Skin files: keys and defaults, colours, names and the skin folder.
#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

#include "skinfixture.h"
#include "skins/skinfile.h"

using namespace vardeck::skins;
using vardeck::test::SkinFolderTest;

namespace {
// Only joins the two parts: the file need not exist, which the check of a missing skin below
// relies on.
std::string pathIn(const std::filesystem::path& folder, const char* name) {
    return (folder / name).string();
}
} // namespace

using SkinFile_ = SkinFolderTest;

TEST_F(SkinFile_, MissingFileOrKeys_GiveTheDefaults) {
    // Title is the one key present, so every other value checked in the loop has to come from the
    // defaults.
    writeSkin("onlytitle", "[Skin]\nTitle=Just a title\n");
    // No skin is ever written under the second name, so an absent file and a file without the keys
    // must give the same values.
    for (const char* name : {"onlytitle", "nosuchskin"}) {
        const SkinFile s = readSkinFile(pathIn(skins(), name));
        EXPECT_EQ(s.mainBitmap, "defaultmain.bmp");
        EXPECT_EQ(s.mainMinimizedBitmap, "minimized.bmp");
        // 12632256 is 0xC0C0C0, a light grey with 192 in each of its three bytes.
        EXPECT_EQ(s.scrollLabelBackground, 12632256);
        EXPECT_EQ(s.scrollLabelColor, 0);
        EXPECT_EQ(s.labelsFontName, "MS Sans Serif");
        EXPECT_EQ(s.labelsFontSize, 8);
        EXPECT_FALSE(s.stretch);
        EXPECT_EQ(s.mainHeight, 300);
        EXPECT_EQ(s.mainWidth, 500);
        EXPECT_EQ(s.volumeUp, "volup.bmp");
        EXPECT_EQ(s.volumeBk, "volbk.bmp");
        EXPECT_EQ(s.volumeDw, "voldw.bmp");
        EXPECT_EQ(s.volumeTh, "volth.bmp");
        EXPECT_EQ(s.sliderL, "slil.bmp");
        EXPECT_EQ(s.sliderBk, "slibk.bmp");
        EXPECT_EQ(s.sliderTh, "slith.bmp");
        EXPECT_EQ(s.sliderR, "slir.bmp");
        EXPECT_EQ(s.author, "no author");
        EXPECT_EQ(s.comment, "no comment");
        EXPECT_FALSE(s.useCaptionsInButtons);
        EXPECT_EQ(s.windowBevel, 0);
    }
    // Checked outside the loop because the title is the one value in which the two cases differ.
    EXPECT_EQ(readSkinFile(pathIn(skins(), "onlytitle")).title, "Just a title");
    EXPECT_EQ(readSkinFile(pathIn(skins(), "nosuchskin")).title, "no title");
}

TEST_F(SkinFile_, EveryKeyIsRead_HexadecimalToo) {
    // Each value here differs from its default, so a key that is not read makes its check fail.
    // The section name is in lower case, unlike in the other tests, so it must match in either
    // case. "Stetch" is the spelling of the key that sets `stretch`: correcting it here would
    // break the test.
    writeSkin("full", "[skin]\n"
                      "MainBitmap=a.bmp\nMainMinimizedBitmap=b.bmp\n"
                      "ScrollLabelBackground=0x40\nScrollLabelColor=$FF\n"
                      "LabelsFontName=Courier\nLabelsFontSize=12\n"
                      "Stetch=2\nMainHeight=200\nMainWidth=$190\n"
                      "VolumeUp=1.bmp\nVolumeBk=2.bmp\nVolumedw=3.bmp\nVolumeth=4.bmp\n"
                      "SliderL=5.bmp\nSliderBk=6.bmp\nSliderth=7.bmp\nSliderR=8.bmp\n"
                      "Title=T\nAuthor=A\nComment=C\nUseCaptionsInButtons=1\nWindowBevel=3\n");
    const SkinFile s = readSkinFile(pathIn(skins(), "full"));
    EXPECT_EQ(s.mainBitmap, "a.bmp");
    EXPECT_EQ(s.mainMinimizedBitmap, "b.bmp");
    // Both hexadecimal prefixes must work: 0x40 is 4 * 16 = 64, $FF is 255, and $190 for the width
    // below is 256 + 144 = 400.
    EXPECT_EQ(s.scrollLabelBackground, 64);
    EXPECT_EQ(s.scrollLabelColor, 255);
    EXPECT_EQ(s.labelsFontName, "Courier");
    EXPECT_EQ(s.labelsFontSize, 12);
    EXPECT_TRUE(s.stretch); // any non-zero value
    EXPECT_EQ(s.mainHeight, 200);
    EXPECT_EQ(s.mainWidth, 400);
    // The pictures are numbered in the order of this list, so two swapped keys show up as swapped
    // digits.
    EXPECT_EQ(
        QStringList({s.volumeUp, s.volumeBk, s.volumeDw, s.volumeTh, s.sliderL, s.sliderBk,
                     s.sliderTh, s.sliderR}),
        QStringList({"1.bmp", "2.bmp", "3.bmp", "4.bmp", "5.bmp", "6.bmp", "7.bmp", "8.bmp"}));
    EXPECT_EQ(s.title, "T");
    EXPECT_EQ(s.author, "A");
    EXPECT_EQ(s.comment, "C");
    EXPECT_TRUE(s.useCaptionsInButtons);
    EXPECT_EQ(s.windowBevel, 3);
}

TEST_F(SkinFile_, LongFontName_IsCutTo255) {
    // 400 characters go in, well above the limit; the name is shortened, not replaced by the
    // default font.
    writeSkin("longfont", "[Skin]\nLabelsFontName=" + QString(400, 'x') + "\n");
    EXPECT_EQ(readSkinFile(pathIn(skins(), "longfont")).labelsFontName.size(), 255);
}

TEST(SkinColor, ValuesAreBlueGreenRed) {
    // Grey and black read the same in either byte order; the single-channel values after them
    // settle which end is red.
    EXPECT_EQ(skinColor(12632256), QColor(192, 192, 192));
    EXPECT_EQ(skinColor(0), QColor(0, 0, 0));
    EXPECT_EQ(skinColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(skinColor(0x00FF00), QColor(0, 255, 0));
    EXPECT_EQ(skinColor(0xFF0000), QColor(0, 0, 255));
    // Three different bytes reveal any swap: the lowest, 0x56, is red, 0x34 is green and the
    // highest, 0x12, is blue.
    EXPECT_EQ(skinColor(0x123456), QColor(0x56, 0x34, 0x12));
    // A system colour (button face, as written by Windows colour choosers).
    EXPECT_EQ(skinColor(int(0x8000000Fu)), QGuiApplication::palette().color(QPalette::Button));
}

TEST(SkinNames, PlainNamesOnly) {
    for (const char* good : {"default", "Blue Steel", "x"})
        EXPECT_TRUE(isPlainSkinName(good)) << good;
    // Both kinds of slash are refused, although a backslash is an ordinary file name character on
    // Linux.
    for (const char* bad : {"", ".", "..", "../default", "a/b", "a\\b"})
        EXPECT_FALSE(isPlainSkinName(bad)) << bad;
}

TEST_F(SkinFile_, SkinList_FilesWithoutExtensionSortedIgnoringCase) {
    // The skins are written in the reverse of the expected order, so a list in order of creation
    // would fail.
    writeSkin("default", "[Skin]\n");
    writeSkin("beta", "[Skin]\n");
    writeSkin("Alpha", "[Skin]\n");
    writeSkin("readme.txt", "no skin");
    writeBitmap("defaultmain.bmp", 4, 4);
    // A directory without an extension: its name alone looks like a skin, so the listing also has
    // to check that an entry is a file.
    std::filesystem::create_directory(skins() / "folder");
    EXPECT_EQ(skinNames(), QStringList({"Alpha", "beta", "default"}));
}

TEST_F(SkinFile_, FilePath_StaysInTheSkinFolder) {
    writeBitmap("face.bmp", 4, 4);
    const std::string inFolder = (skins() / "face.bmp").string();
    EXPECT_EQ(skinFilePath("face.bmp"), inFolder);
    // A directory part is dropped, not refused: what follows the last slash or backslash is looked
    // up in the skin folder, so all three foreign paths end at the same file.
    EXPECT_EQ(skinFilePath("../face.bmp"), inFolder);
    EXPECT_EQ(skinFilePath("C:\\skins\\face.bmp"), inFolder);
    EXPECT_EQ(skinFilePath("/etc/face.bmp"), inFolder);
    // Names that are no file name at all name the folder, never its parent.
    for (const char* name : {"..", ".", "a\\..", "x/."})
        EXPECT_EQ(std::filesystem::path(skinFilePath(name)).filename(), "") << name;
}
