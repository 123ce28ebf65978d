// File facts: DOS dates, attribute bits, paths.
#include "filepermissions.h"
#include "platform/filefacts.h"
#include "testhome.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace vardeck::platform;

namespace {

// Month counts from 1 and the year is given in full, unlike in std::tm. mktime reads the fields in
// the machine's own zone.
std::time_t localTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // Minus one makes mktime work out for itself whether summer time applies. The zero left by t{}
    // would claim standard time and could move the July sample by an hour.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// Seconds are stored halved, so each sample has an even second and comes back unchanged, while t +
// 1 comes back as t.
TEST(DosDate, PacksLocalTimeAndRoundTripsIn2SecondSteps) {
    const std::time_t times[] = {
        localTime(1980, 1, 1, 0, 0, 0),      localTime(1999, 12, 31, 23, 59, 58),
        localTime(2000, 2, 29, 12, 30, 10),  localTime(2024, 7, 4, 6, 5, 4),
        localTime(2107, 12, 31, 23, 59, 58),
    };
    for (const std::time_t t : times) {
        SCOPED_TRACE(t);
        const int32_t dos = toDosDateTime(t);
        EXPECT_NE(dos, 0);
        EXPECT_EQ(fromDosDateTime(dos), t);
        EXPECT_EQ(fromDosDateTime(toDosDateTime(t + 1)), t); // odd seconds round down
    }
    // The year is 2024 - 1980 = 44 and the 4 seconds are stored as 2. The fields are compared
    // unsigned because from 2044 on the year, 64 << 25, reaches the sign bit of the int32_t.
    EXPECT_EQ(uint32_t(toDosDateTime(localTime(2024, 7, 4, 6, 5, 4))),
              (44u << 25 | 7u << 21 | 4u << 16 | 6u << 11 | 5u << 5 | 2u));
}

TEST(DosDate, OutOfRangeTimesClampAndBadValuesGiveZero) {
    EXPECT_EQ(toDosDateTime(localTime(1970, 1, 2, 0, 0, 0)),
              toDosDateTime(localTime(1980, 1, 1, 0, 0, 0)));
    // The year field has seven bits, so 1980 + 127 = 2107 is the last year, and 29 * 2 = 58 is the
    // last second a valid time can hold.
    EXPECT_EQ(fromDosDateTime(toDosDateTime(localTime(2200, 1, 1, 0, 0, 0))),
              localTime(2107, 12, 31, 23, 59, 58));
    // After the zero, each value has one bad field among good ones, so a failure points to one
    // check. mktime alone would not refuse them: it turns 30 February 1981 into 2 March.
    const uint32_t bad[] = {
        0,
        (1u << 25 | 0u << 21 | 1u << 16),             // month 0
        (1u << 25 | 13u << 21 | 1u << 16),            // month 13
        (1u << 25 | 2u << 21 | 30u << 16),            // 30 February
        (21u << 25 | 2u << 21 | 29u << 16),           // 29 February 2001
        (1u << 25 | 1u << 21 | 1u << 16 | 24u << 11), // hour 24
        (1u << 25 | 1u << 21 | 1u << 16 | 60u << 5),  // minute 60
        (1u << 25 | 1u << 21 | 1u << 16 | 30u),       // second 60
    };
    for (const uint32_t value : bad)
        EXPECT_EQ(fromDosDateTime(int32_t(value)), 0) << std::hex << value;
}

TEST(Attributes, ArchiveHiddenDirectoryReadOnly) {
    const auto dir = vardeck::test::makeTempDir("attr");
    std::ofstream(dir / "plain.mp3") << "x";
    std::ofstream(dir / ".hidden.mp3") << "x";
    const auto attributesOf = [](const std::filesystem::path& p) {
        struct stat st;
        stat(p.c_str(), &st);
        return fileAttributes(p.string(), st);
    };
    EXPECT_EQ(attributesOf(dir / "plain.mp3"), AttrArchive);
    EXPECT_EQ(attributesOf(dir / ".hidden.mp3"), AttrArchive | AttrHidden);
    EXPECT_EQ(attributesOf(dir), AttrDirectory);
    // Read-only means: this user may not write it.
    std::filesystem::permissions(dir / "plain.mp3", std::filesystem::perms::owner_read);
    // Root may write a file whatever its mode says, so the question goes through the helper
    // instead of straight to attributesOf.
    EXPECT_EQ(
        vardeck::test::runWithFilePermissions([&] { return attributesOf(dir / "plain.mp3"); }),
        AttrArchive | AttrReadOnly);
}

TEST(Paths, ExpandAndNamePart) {
    const auto cwd = std::filesystem::current_path().string();
    EXPECT_EQ(expandFileName("/a/./b/../c.mp3"), "/a/c.mp3");
    EXPECT_EQ(expandFileName("x.mp3"), cwd + "/x.mp3");
    EXPECT_EQ(expandFileName("/a/b/"), "/a/b");
    EXPECT_EQ(expandFileName(""), "");
    EXPECT_EQ(fileNamePart("/a/b/c.mp3"), "c.mp3");
    EXPECT_EQ(fileNamePart("c.mp3"), "c.mp3");
    EXPECT_FALSE(regularFileExists("/"));
    EXPECT_FALSE(regularFileExists(""));
}

} // namespace
