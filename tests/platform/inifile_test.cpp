/*
 * Checks reading and writing of ini files on real files in temporary folders. makeIni writes the
 * exact bytes and returns the path, an IniFile works on that path, and slurp reads the bytes back
 * without going through the class. A write has to reach the disk within its own call, since slurp
 * looks while the IniFile is still alive and nothing flushes it. A write that cannot be done has
 * to throw IniWriteError and leave the old content alone.
 */
#include "platform/inifile.h"
#include "testhome.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using vardeck::platform::IniFile;
using vardeck::platform::IniWriteError;

namespace {

std::string makeIni(const std::string& content) {
    const auto path = (vardeck::test::makeTempDir("ini") / "test.ini").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the caller opens it.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(IniFile, Read_NamesIgnoreCaseAndBlanks_QuotesStripped_FirstDuplicateWins) {
    const IniFile ini(makeIni("; comment\r\n[options]\r\n  Skin = blue \r\nskin=red\r\n"
                              "Title=\"quoted text\"\r\n[Other]\r\nSkin=green\r\n"));
    EXPECT_EQ(ini.readString("OPTIONS", "SKIN", "x"), "blue");
    EXPECT_EQ(ini.readString("Options", "Title", "x"), "quoted text");
    EXPECT_EQ(ini.readString("other", "skin", "x"), "green");
    EXPECT_EQ(ini.readString("Options", "Missing", "fallback"), "fallback");
    EXPECT_EQ(ini.readString("Nope", "Skin", "fallback"), "fallback");
    // The duplicate key is listed once, in the spelling of its first line, and section names also
    // keep the file's spelling although lookups ignore case.
    EXPECT_EQ(ini.readSection("Options"), (std::vector<std::string>{"Skin", "Title"}));
    EXPECT_EQ(ini.readSections(), (std::vector<std::string>{"options", "Other"}));
}

TEST(IniFile, ReadInteger_DecimalHexAndFallbacks) {
    // The fallback is 7, which no text here spells, so a fallback cannot pass for a parsed value.
    // Hex may fill all 32 bits, so $FFFFFFFF wraps to -1, but a decimal too large for an int is
    // refused, as is a number with letters after it.
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"12", 12}, {"-1", -1}, {"0x40", 64}, {"0X1f", 31}, {"$40", 64},        {"$FFFFFFFF", -1},
        {"0x", 7},  {"", 7},    {"abc", 7},   {"12abc", 7}, {"99999999999", 7}, {"  5  ", 5},
    };
    for (const auto& c : cases) {
        const IniFile ini(makeIni(std::string("[Options]\nValue=") + c.text + "\n"));
        EXPECT_EQ(ini.readInteger("Options", "Value", 7), c.expected) << c.text;
    }
    // A bool is read as an integer, where anything but 0 is true. Off and Bad get true as the
    // fallback: Off must override it and Bad must return it.
    const IniFile ini(makeIni("[Options]\nOn=2\nOff=0\nBad=x\n"));
    EXPECT_TRUE(ini.readBool("Options", "On", false));
    EXPECT_FALSE(ini.readBool("Options", "Off", true));
    EXPECT_TRUE(ini.readBool("Options", "Bad", true));
    EXPECT_FALSE(ini.readBool("Options", "Missing", false));
}

TEST(IniFile, ReadString_CutTo1023Bytes) {
    const IniFile ini(makeIni("[Options]\nScrollQuery=" + std::string(2000, 'a') + "\n"));
    EXPECT_EQ(ini.readString("Options", "ScrollQuery", "").size(), 1023u);
}

TEST(IniFile, Write_ChangesOnlyItsKey_CreatesSectionsAndFile) {
    const auto path = makeIni("; keep me\r\n[Options]\r\nA=1\r\nB=2\r\n\r\n[Other]\r\nC=3\r\n");
    IniFile ini(path);
    ini.writeString("options", "b", "20");
    ini.writeInteger("Options", "D", 4);
    ini.writeBool("New", "E", true);
    // The changed line takes the caller's spelling of the key, so B becomes b. D goes after the
    // last key, before the blank line that ends the section, and the new section follows at the
    // end after a blank line of its own.
    EXPECT_EQ(slurp(path), "; keep me\r\n[Options]\r\nA=1\r\nb=20\r\nD=4\r\n\r\n[Other]\r\nC=3\r\n"
                           "\r\n[New]\r\nE=1\r\n");
    ini.deleteKey("Options", "A");
    ini.eraseSection("Other");
    EXPECT_EQ(ini.readString("Options", "A", "gone"), "gone");
    EXPECT_FALSE(ini.sectionExists("Other"));
    EXPECT_EQ(ini.readInteger("Options", "D", 0), 4);

    const auto fresh = (vardeck::test::makeTempDir("ini") / "fresh.ini").string();
    IniFile created(fresh);
    created.writeString("Options", "Skin", "default");
    EXPECT_EQ(created.readString("Options", "Skin", ""), "default");
}

TEST(IniFile, RefusedWrite_ThrowsWithPath_AndLeavesFileWhole) {
    const auto path = makeIni("[Options]\r\nA=1\r\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    IniFile ini(path);
    // EXPECT_THROW would check the type alone. Catching the exception here lets the message be
    // compared, which has to carry the full path.
    try {
        ini.writeString("Options", "A", "2");
        FAIL() << "write to a read-only file succeeded";
    } catch (const IniWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
    }
    EXPECT_EQ(slurp(path), "[Options]\r\nA=1\r\n");

    // Naming a file in a missing folder is no error in itself. Only the write throws, as the
    // constructor stands outside EXPECT_THROW.
    IniFile nowhere("/nonexistent-folder/x.ini");
    EXPECT_THROW(nowhere.writeString("Options", "A", "1"), IniWriteError);
    // No temporary files are left behind.
    EXPECT_EQ(std::distance(
                  std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()),
                  std::filesystem::directory_iterator()),
              1);
}
