// File names between bytes and UTF-16 without loss.
#include "platform/filenametext.h"

#include <gtest/gtest.h>

using namespace vardeck::platform;

TEST(FileNameText, ValidUtf8ReadsAsText_OtherBytesAsEscapes_EveryNameComesBackWhole) {
    const struct {
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {"/music/a b.mp3", u"/music/a b.mp3"},
        {"caf\xC3\xA9", u"caf\u00E9"},
        {"\xF0\x9F\x8E\xB5", u"\U0001F3B5"},               // beyond the basic plane: a pair
        {"na\xEFve", u"na\xDCEFve"},                       // Latin-1
        {"\xC0\xAF", u"\xDCC0\xDCAF"},                     // overlong '/'
        {"\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},           // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80"}, // beyond U+10FFFF
        {"x\xE2\x82", u"x\xDCE2\xDC82"},                   // cut short
        {"\xE2\x82\xAC\x80", u"\u20AC\xDC80"},             // valid, then a stray byte
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fileNameToUtf16(c.bytes), c.text) << c.bytes;
        EXPECT_EQ(fileNameFromUtf16(c.text), c.bytes) << c.bytes;
    }
    // Every byte value, alone and after a lead byte.
    for (int b = 0; b < 256; ++b) {
        const std::string alone(1, char(b)), paired = std::string("\xC3") + char(b);
        EXPECT_EQ(fileNameFromUtf16(fileNameToUtf16(alone)), alone) << b;
        EXPECT_EQ(fileNameFromUtf16(fileNameToUtf16(paired)), paired) << b;
    }
    // A lone surrogate that is no escape cannot be a name's byte.
    EXPECT_EQ(fileNameFromUtf16(u"a\xD800z"), "a\xEF\xBF\xBDz");
}
