// Playlist text without files: lines, paths, PLS keys.
#include "media/playlistfiles.h"

#include <gtest/gtest.h>

using namespace vardeck::media;

TEST(PlaylistText, SplitsAtEveryKindOfLineEnd) {
    // The literal is split after the byte order mark because a hex escape swallows every hex digit
    // behind it, so an "a" right after "\xBF" would become part of the number.
    const auto lines = splitPlaylistLines("\xEF\xBB\xBF"
                                          "a\r\nb\rc\n\nd\r\n\re");
    // "\r\n" is one line end, a lone "\r" or "\n" is one too: "\n\n" leaves the empty line after
    // c, "\r\n\r" the one after d.
    EXPECT_EQ(lines, (std::vector<std::string_view>{"a", "b", "c", "", "d", "", "e"}));
    EXPECT_TRUE(splitPlaylistLines("").empty());
    // A line end that closes the text opens no further, empty line.
    EXPECT_EQ(splitPlaylistLines("x\r\n").size(), 1u);
}

TEST(PlaylistText, ResolvesEntriesAgainstTheListFolder) {
    // Backslashes turn into slashes unless a drive letter leads. "\Music\a.mp3" has no drive and
    // lands below the list folder; "1:odd.mp3" is joined because a digit is no drive letter. A "#"
    // line is resolved like a name, so directives must be filtered before this call.
    struct Case {
        const char* line;
        const char* path;
    } const cases[] = {
        {"song.mp3", "/lists/song.mp3"},          {"Sub\\x.mp3", "/lists/Sub/x.mp3"},
        {"\\Music\\a.mp3", "/lists/Music/a.mp3"}, {"/abs/a.mp3", "/abs/a.mp3"},
        {"C:\\Music\\a.mp3", "C:\\Music\\a.mp3"}, {"c:relative.mp3", "c:relative.mp3"},
        {"1:odd.mp3", "/lists/1:odd.mp3"},        {"#EXTM3U", "/lists/#EXTM3U"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolvePlaylistEntry(c.line, "/lists/"), c.path) << c.line;
}

TEST(PlaylistText, PlsKeysFollowTheIniRules) {
    int count = -1;
    // Entries come back ordered by number, not by place: file3 is written first and returned last.
    // Key case is ignored, hex counts are read, quotes and outer blanks go, and a value is cut at
    // 1023 bytes. "File-1" and "File" carry no usable number and are dropped.
    const auto entries =
        parsePls("\xEF\xBB\xBF[playlist]\nNumberOfEntries = 0x3\nfile3=\"quoted name.mp3\"\n"
                 "; File1=commented.mp3\nFile1=  one.mp3  \nFile2=" +
                     std::string(2000, 'x') + "\nFile-1=neg.mp3\nFile=none.mp3\n",
                 &count);
    EXPECT_EQ(count, 3);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].number, 1);
    EXPECT_EQ(entries[0].value, "one.mp3");
    EXPECT_EQ(entries[1].value.size(), 1023u);
    EXPECT_EQ(entries[2].value, "quoted name.mp3");
    EXPECT_TRUE(parsePls("[playlist]\nNumberOfEntries=-5\nFile0=a\n").empty());
    // No count at all: every entry present, and the highest number as the count.
    count = -1;
    EXPECT_EQ(parsePls("[playlist]\nFile0=a\nFile4=b\n", &count).size(), 2u);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(parsePls("[playlist]\nNumberOfEntries=0\nFile0=a\nFile1=b\n").size(),
              1u); // counted: File0 only
}

TEST(PlaylistText, PlsSaveReplacesKeysInPlaceWhenAppending) {
    const std::string existing =
        "[playlist]\r\nfile1=a\r\nFILE3=stale\r\nNumberOfEntries=2\r\n[x]\r\ny=1\r\n";
    // Appending continues from the stored count of 2: index 0 becomes 0 + 1 + 2 = 3 and overwrites
    // the stale key where it stands, index 1 becomes 4 and goes to the end of its section, before
    // [x]. The new count is 2 + 2 = 4.
    EXPECT_EQ(
        formatPls(existing, true, {{0, "n1"}, {1, "n2"}}, 2),
        "[playlist]\r\nfile1=a\r\nfile3=n1\r\nNumberOfEntries=4\r\nfile4=n2\r\n[x]\r\ny=1\r\n");
    // Numbers come from the index, the count from the last argument, so one entry can stand beside
    // a count of 3.
    EXPECT_EQ(formatPls("", false, {{1, "b"}}, 3),
              "[playlist]\r\nfile2=b\r\nNumberOfEntries=3\r\n");
    // Without a title or length in the list, no "#EXTM3U" line is written even though the flag
    // permits it.
    EXPECT_EQ(formatM3U({{0, "a"}, {1, "b"}}, true), "a\r\nb\r\n");
}

TEST(PlaylistText, ExtInfLinesAndInternetAddresses) {
    struct Case {
        const char* line;
        bool isExtInf;
        int seconds;
        const char* title;
    } const cases[] = {
        {"#EXTINF:215,Artist - Title", true, 215, "Artist - Title"},
        {"#extinf:-1, Radio One ", true, -1, "Radio One"},
        {"#EXTINF:0 tvg-logo=\"a,b.png\" group-title=\"x\",Logo, with comma", true, 0,
         "Logo, with comma"},
        {"#EXTINF:abc,Broken length", true, -1, "Broken length"},
        {"#EXTINF:-7,Below minus one", true, -1, "Below minus one"},
        {"#EXTINF:12", true, 12, ""},
        {"#EXTM3U", false, -1, ""},
        {"song.mp3", false, -1, ""},
    };
    for (const auto& c : cases) {
        ExtInf info;
        ASSERT_EQ(parseExtInf(c.line, info), c.isExtInf) << c.line;
        if (!c.isExtInf)
            continue;
        // A length that is no number, or lies below -1, is read as -1. Commas inside quoted
        // attributes do not start the title.
        EXPECT_EQ(info.seconds, c.seconds) << c.line;
        EXPECT_EQ(info.title, c.title) << c.line;
    }
    for (const char* address : {"http://a/b", "HTTPS://a", "ftp://a/x.mp3", "Icy://a:8000"})
        EXPECT_TRUE(isInternetAddress(address)) << address;
    // The scheme has to stand at the very start and something must follow the slashes.
    for (const char* other :
         {"http://", "file:///a.mp3", "rtsp://a", "http:/a", "/music/http://x", "song.mp3"})
        EXPECT_FALSE(isInternetAddress(other)) << other;
}

TEST(PlaylistText, PlsTitlesAndLengthsComeWithTheirEntries) {
    const auto entries =
        parsePls("[playlist]\nNumberOfEntries=2\nFile1=http://a/live\nTitle1=Live\nLength1=-1\n"
                 "File2=b.mp3\nLength2=95\nTitle3=orphan\n");
    // Titles and lengths are matched by number, so Title3 without a File3 creates no entry.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].title, "Live");
    EXPECT_EQ(entries[0].seconds, -1);
    EXPECT_EQ(entries[1].title, "");
    EXPECT_EQ(entries[1].seconds, 95);
    EXPECT_EQ(formatM3U({{0, "a.mp3"}, {1, "http://x", "X FM", -1}}, true),
              "#EXTM3U\r\na.mp3\r\n#EXTINF:-1,X FM\r\nhttp://x\r\n");
    EXPECT_EQ(formatM3U({{1, "http://x", "X FM", 30}}, false), "#EXTINF:30,X FM\r\nhttp://x\r\n");
}
