// Typed tag texts into code-page fields, and tag writes over many files.
#include "filepermissions.h"
#include "media/tagedit.h"
#include "testfiles.h"
#include "testhome.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

using namespace vardeck::media;
namespace fs = std::filesystem;

using vardeck::test::readAll;

namespace {

// A song without the open-error question, so that a missing file shows up as a result code. The
// handler is cleared by the delegated constructor, before the file name is set and the file is
// read.
struct QuietSong : TMPEGAudio {
    QuietSong() { OnOpenError = nullptr; }
    explicit QuietSong(const fs::path& path) : QuietSong() { SetFileName(path.string()); }
};

TEST(TagText, TypedTextBecomesCodePageBytesCutBetweenCharacters) {
    struct Case {
        const char* text;
        std::size_t room;
        const char* codepage;
        std::string bytes;
    };
    const std::string thirtyE(30, '\xE9');
    // The table below keeps a pointer into this string, so it must be finished before the table is
    // built and outlive it.
    std::string thirtyOneE;
    for (int i = 0; i < 31; ++i)
        thirtyOneE += "\xC3\xA9"; // é
    // The room counts bytes of the code page, not typed characters. Three two-byte letters in 5
    // bytes leave two of them, 4 bytes. Each character without a counterpart becomes one "?", and
    // so does each broken byte.
    const Case cases[] = {
        {"Caf\xC3\xA9 \xE2\x82\xAC", 30, DefaultCodePage,
         "Caf\xE9 \x80"}, // é, € are in Windows-1252
        {"\xE6\x97\xA5\xE6\x9C\xAC-x", 30, DefaultCodePage,
         "?"
         "?-x"},                                            // 日本 is not: one '?' each
        {thirtyOneE.c_str(), 30, DefaultCodePage, thirtyE}, // 31 characters, 62 UTF-8 bytes
        {"a\tb\x7F"
         "c",
         30, DefaultCodePage, "a?b?c"},              // control characters
        {"x\xFF\xC3y", 30, DefaultCodePage, "x??y"}, // broken UTF-8
        {"20245", 4, DefaultCodePage, "2024"},
        {"\xD0\x9F\xD0\xB8", 30, "WINDOWS-1251", "\xCF\xE8"},         // Пи
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 5, "UTF-8", "\xC3\xA9\xC3\xA9"}, // never half an é
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(tagFieldBytes(c.text, c.room, c.codepage), c.bytes);
    }
}

TEST(TagText, EditsChangeOnlyTheFieldsGiven) {
    QuietSong song(vardeck::test::fixtureDir() / "mpeg1_44k_128k_stereo_tagged.mp3");
    ASSERT_TRUE(song.HasTag());
    // Fields left unset mean "keep", which is what separates them from fields set to an empty
    // text.
    TagEdits edits;
    edits.title = std::string(40, 't');
    edits.genre = 125;
    applyTagEdits(song, edits);
    // 40 characters were given, and the title field takes 30.
    EXPECT_EQ(song.Data.Title, std::string(30, 't'));
    EXPECT_EQ(+song.Data.Genre, 125);
    EXPECT_EQ(song.Data.Artist, "Tagged Artist");
    EXPECT_EQ(song.Data.Year, "1999");
    EXPECT_EQ(+song.Data.Track, 7);
}

TEST(TagFiles, WriteManyFiles_FailuresReportedOthersWritten) {
    const auto dir = vardeck::test::makeTempDir("many");
    const auto tagged = dir / "tagged.mp3";
    const auto plain = dir / "plain.mp3";
    const auto locked = dir / "locked.mp3";
    const auto missing = dir / "missing.mp3";
    fs::copy_file(vardeck::test::fixtureDir() / "mpeg1_44k_128k_stereo_tagged.mp3", tagged);
    fs::copy_file(vardeck::test::fixtureDir() / "mpeg1_44k_128k_stereo.mp3", plain);
    fs::copy_file(vardeck::test::fixtureDir() / "mpeg1_44k_128k_stereo.mp3", locked);
    // Replaces the whole mode, so the file can be read but not written.
    fs::permissions(locked, fs::perms::owner_read);
    const std::string lockedBefore = readAll(locked);

    TagEdits edits;
    edits.title = "Gr\xC3\xBC\xC3\x9F"
                  "e"; // Grüße
    const int failures = vardeck::test::runWithFilePermissions([&] {
        QuietSong song;
        // The failing files stand between the good ones. That "plain" is tagged afterwards shows
        // that the run goes on after a failure.
        const auto result = writeTags(
            song, {tagged.string(), missing.string(), locked.string(), plain.string()}, edits);
        // The result lists failures only, in the order of the paths. A missing file is reported as
        // -1, a refused one with the system's error number.
        const bool expected = result.size() == 2 && result[0].path == missing.string() &&
                              result[0].result == -1 && result[1].path == locked.string() &&
                              result[1].result == EACCES;
        return expected ? 0 : 1;
    });
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(readAll(locked), lockedBefore);
    EXPECT_FALSE(fs::exists(missing));
    QuietSong readBack(tagged);
    // ü and ß are single bytes in Windows-1252. The literal is split because the "e" would be
    // taken as a further hex digit.
    EXPECT_EQ(readBack.Data.Title, "Gr\xFC\xDF"
                                   "e");
    EXPECT_EQ(readBack.Data.Artist, "Tagged Artist");
    // The same object is pointed at another file, which replaces the data read from the first.
    readBack.SetFileName(plain.string());
    EXPECT_TRUE(readBack.HasTag());
    EXPECT_EQ(readBack.Data.Title, "Gr\xFC\xDF"
                                   "e");

    QuietSong song;
    const auto removed = removeTags(song, {tagged.string(), plain.string(), missing.string()});
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].result, -1);
    EXPECT_EQ(tagResultText(removed[0].result), "File not found");
    // Writing and then removing a tag has to give back the original file byte for byte.
    EXPECT_EQ(readAll(plain), readAll(vardeck::test::fixtureDir() / "mpeg1_44k_128k_stereo.mp3"));
}

TEST(TagFiles, WriteInPlace_KeepsTheFileItselfItsModeAndLinks) {
    const auto dir = vardeck::test::makeTempDir("inplace");
    const auto path = dir / "song.mp3";
    fs::copy_file(vardeck::test::fixtureDir() / "mpeg1_44k_128k_stereo.mp3", path);
    // A second name for the same file. Had the tag been written to a new file that is then
    // renamed, the link would keep the old content.
    fs::create_hard_link(path, dir / "link.mp3");
    chmod(path.c_str(), 0640);
    struct stat before;
    ASSERT_EQ(stat(path.c_str(), &before), 0);

    QuietSong song(path);
    song.SetTitle("Linked");
    ASSERT_EQ(song.WriteTag(), 0);
    struct stat after;
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    // An equal inode number proves that the file was changed in place and not replaced.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(readAll(dir / "link.mp3"), readAll(path)); // both names see the tag

    // Removed after the analysis: nothing is written, nothing is created.
    fs::remove(path);
    // The object still holds its data from the analysis, so the write must notice by itself that
    // the file has gone.
    song.SetTitle("Again");
    EXPECT_EQ(song.WriteTag(), -1);
    EXPECT_EQ(song.RemoveTag(), -1);
    EXPECT_FALSE(fs::exists(path));
}

} // namespace
