// Code page conversions of tag texts.
#include "media/codepage.h"

#include <gtest/gtest.h>

using namespace vardeck::media;

namespace {

// No code page is named here, so these rows pin the default. Bytes 0x80 and 0x9F are where
// Windows-1252 departs from Latin-1, so a plain Latin-1 conversion would fail the second row.
TEST(CodePage, Windows1252_ToUtf8AndBack) {
    const struct {
        std::string bytes;
        std::string utf8;
    } cases[] = {
        {"Plain ASCII", "Plain ASCII"},
        {"Caf\xE9 \x80 \x9F", "Caf\xC3\xA9 \xE2\x82\xAC \xC5\xB8"}, // é € Ÿ
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toUtf8(c.bytes), c.utf8);
        EXPECT_EQ(fromUtf8(c.utf8), c.bytes);
    }
}

TEST(CodePage, UndefinedAndUnrepresentable_AreReplaced) {
    EXPECT_EQ(toUtf8("a\x81z"), "a\xEF\xBF\xBDz");               // 0x81 has no character
    // The three bytes of one character give a single question mark, not three.
    EXPECT_EQ(fromUtf8("a\xE6\x97\xA5z"), "a?z");                // 日 is not in Windows-1252
    EXPECT_EQ(fromUtf8("a\xC3z"), "a?z");                        // cut UTF-8
    EXPECT_EQ(toUtf8(std::string(5000, '\xE9')).size(), 10000u); // longer than one chunk
}

TEST(CodePage, OtherCodePages_AndUnknownNames) {
    EXPECT_EQ(toUtf8("\xC0\xE1", "WINDOWS-1251"), "\xD0\x90\xD0\xB1"); // А б
    EXPECT_EQ(fromUtf8("\xD0\x90\xD0\xB1", "WINDOWS-1251"), "\xC0\xE1");
    // An unknown name is no error: 0xE9 still becomes é, as the default page has it.
    EXPECT_EQ(toUtf8("\xE9", "NO-SUCH-CODEPAGE"), "\xC3\xA9");
}

TEST(CodePage, Utf8Validation) {
    EXPECT_TRUE(isValidUtf8("Caf\xC3\xA9"));
    EXPECT_FALSE(isValidUtf8("Caf\xC3"));
    EXPECT_FALSE(isValidUtf8("\xC0\x80"));     // overlong
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80")); // surrogate
    // Only the cut sequence is replaced; valid text, as in the next line, passes unchanged.
    EXPECT_EQ(sanitizeUtf8("ab\xC3"), "ab\xEF\xBF\xBD");
    EXPECT_EQ(sanitizeUtf8("\xE2\x82\xAC"), "\xE2\x82\xAC");
}

} // namespace
