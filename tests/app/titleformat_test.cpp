// The "%1" ... "%10" title templates, expanded without any window.
#include "app/titleformat.h"

#include <gtest/gtest.h>

using namespace vardeck::core;

namespace {

// Almost every field has its own value, so a wrong placeholder shows up in the expanded text. The
// duration of 225 seconds prints as 00:03:45, and the path serves two placeholders: its folder for
// %9 and its bare file name for %10.
TitleValues sample() {
    TitleValues v;
    v.artist = "A";
    v.title = "B";
    v.album = "Album";
    v.year = "1999";
    v.comment = "Note";
    v.genre = "Rock";
    v.duration = 225;
    v.number = 1;
    v.path = "/music/some folder/Song.mp3";
    return v;
}

} // namespace

TEST(TitleFormat, ExpandsPlaceholders_OneScanLeftToRight) {
    struct Case {
        const char* tmpl;
        const char* expected;
    };
    // The two-digit placeholder wins over the one-digit one, so "%100" is %10 followed by a plain
    // 0. A percent sign that starts no known placeholder is copied as it stands: in "%%1" the
    // first one stays and the scan goes on with %1, giving "%A".
    const Case cases[] = {
        {"%8 [%7] %1 %2", "1 [00:03:45] A B"},
        {"%3|%4|%5|%6", "Album|1999|Note|Rock"},
        {"%9", "/music/some folder/"},
        {"%10", "Song"}, // never the artist followed by "0"
        {"%100", "Song0"},
        {"%1%2%1", "ABA"},
        {"no placeholders here", "no placeholders here"},
        {"%0 %x %% % 100%", "%0 %x %% % 100%"},
        {"%%1", "%A"},
        {"%", "%"},
        {"%1", "A"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(expandTitleTemplate(c.tmpl, sample()), c.expected) << c.tmpl;
}

TEST(TitleFormat, DefaultScrollTemplate_BeginsWithNumberAndName) {
    TitleValues v = sample();
    v.number = 5;
    EXPECT_TRUE(expandTitleTemplate("(%8) - %10 - [%7] %1 %2", v).startsWith("(5) - Song - ["));
}

// Replacing one placeholder after another over the whole string would fail here: the artist "%8",
// once inserted for %1, would turn into the track number.
TEST(TitleFormat, InsertedTextIsNeverExpandedAgain) {
    TitleValues v = sample();
    v.title = "%2 and %1 and %10";
    v.artist = "%8";
    EXPECT_EQ(expandTitleTemplate("%1 %2", v), "%8 %2 and %1 and %10");
}

TEST(TitleFormat, FileNameParts) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    };
    // The folder runs up to and including the last slash. The name loses its last four characters
    // whatever they are, so "song.flac" leaves "song.".
    const Case cases[] = {
        {"/music/Song.mp3", "/music/", "Song"},
        {"Song.mp3", "", "Song"},
        {"/music/a.mp3", "/music/", "a"},
        {"/music/.mp3", "/music/", ""}, // four characters: nothing
        {"/music/abc", "/music/", ""},  // fewer than four
        {"/music/", "/music/", ""},
        {"/music/song.flac", "/music/", "song."}, // always the last four go
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(folderOf(c.path), c.folder) << c.path;
        EXPECT_EQ(nameWithoutExtension(c.path), c.name) << c.path;
    }
}

TEST(TitleFormat, DayTime_HoursWithinADay) {
    struct Case {
        long long seconds;
        const char* text;
    };
    // Whole days drop out: 90000 is 86400 + 3600 and shows one hour. A negative time shows zero
    // instead of wrapping back to the evening before.
    const Case cases[] = {
        {0, "00:00:00"},     {59, "00:00:59"},    {225, "00:03:45"},   {3600, "01:00:00"},
        {86399, "23:59:59"}, {86400, "00:00:00"}, {90000, "01:00:00"}, {-5, "00:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vardeck::app::clockText(c.seconds), c.text) << c.seconds;
}

TEST(TitleFormat, RecordText_CodePageBytes) {
    EXPECT_EQ(fromRecordText("Plain"), "Plain");
    // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so it tells
    // the two decodings apart.
    EXPECT_EQ(fromRecordText("Caf\xE9 \x80"), QString::fromUtf8("Café €")); // Windows-1252
    EXPECT_EQ(fromRecordText(""), "");
}
