// ID3v1 tags: reading blocks, writing and removing them in files, genres.
#include "filepermissions.h"
#include "media/genres.h"
#include "media/id3v1.h"
#include "media/mpegscan.h"
#include "testfiles.h"
#include "testhome.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/resource.h>

using namespace vardeck::media;
namespace fs = std::filesystem;

using vardeck::test::readAll;

namespace {

// Gives each test a copy it may write to, leaving the fixture untouched. The name `as` matters to
// the tests, because a song without a tag shows its file name as its title. A failed copy throws
// and so fails the test.
fs::path copyOfFixture(const std::string& name, const std::string& as = "song.mp3") {
    const auto target = vardeck::test::makeTempDir("tag") / as;
    fs::copy_file(vardeck::test::fixtureDir() / name, target);
    return target;
}

// Clears the error handler before naming the file, because setting the name already analyses it.
// Tests can therefore read Data and HasTag right after construction.
struct Song : TMPEGAudio {
    explicit Song(const fs::path& path) {
        OnOpenError = nullptr;
        SetFileName(path.string());
    }
};

// Builds a tag by hand, independently of buildTagBlock, so that reading is not tested against the
// code that writes. Title starts at offset 3 and comment at 97, each cut to 30 bytes; all else
// stays zero. A full comment reaches offset 126, the byte the track number also uses.
TagBlock blockOf(const std::string& title, const std::string& comment = "") {
    TagBlock block{};
    std::memcpy(block.data(), "TAG", 3);
    std::memcpy(block.data() + 3, title.data(), std::min<std::size_t>(title.size(), 30));
    std::memcpy(block.data() + 97, comment.data(), std::min<std::size_t>(comment.size(), 30));
    return block;
}

TEST(Id3v1, ReadBlock_StripsTrailingBlanksAndZerosKeepsLeadingOnes) {
    struct Case {
        TagBlock block;
        const char* title;
    };
    // The length 15 keeps the zero inside the third title, where a bare literal would end at it;
    // the text behind that zero must not show up. The row of 30 x's fills its field and leaves no
    // room for a terminator.
    const Case cases[] = {
        {blockOf("Song" + std::string(26, ' ')), "Song"},
        {blockOf("  Song  "), "  Song"},
        {blockOf(std::string("Song\0after zero", 15)), "Song"},
        {blockOf(std::string(30, 'x')), "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
        {blockOf(std::string(30, ' ')), ""},
    };
    for (const auto& c : cases) {
        TMPEGAudioRecord record{};
        ASSERT_TRUE(readTagBlock(c.block, record));
        EXPECT_EQ(record.TagId, "TAG");
        EXPECT_EQ(record.Title, c.title);
    }
}

TEST(Id3v1, ReadBlock_YearTrackGenreAndTheSharedTrackByte) {
    TagBlock block = blockOf("t", std::string(30, 'c'));
    std::memcpy(block.data() + 93, "19 \0", 4);
    block[127] = 42;
    TMPEGAudioRecord record{};
    ASSERT_TRUE(readTagBlock(block, record));
    EXPECT_EQ(record.Year, "19 "); // up to the zero, not stripped
    EXPECT_EQ(+record.Track, 'c'); // a 30-character comment's last byte
    EXPECT_EQ(record.Comment, std::string(30, 'c'));
    EXPECT_EQ(+record.Genre, 42);

    // A zero at 125 ends the comment after offsets 97 to 124, which is 28 characters, and leaves
    // 126 to the track alone.
    block[125] = 0;
    block[126] = 9;
    ASSERT_TRUE(readTagBlock(block, record));
    EXPECT_EQ(record.Comment, std::string(28, 'c'));
    EXPECT_EQ(+record.Track, 9);

    // The mark is compared with its case: "tAG" is no tag.
    TagBlock lowerCase = block;
    lowerCase[0] = 't';
    EXPECT_FALSE(readTagBlock(lowerCase, record));
}

TEST(Id3v1, BuildBlock_LaysOutTheFieldsAndTrackReplacesComment30) {
    TMPEGAudioRecord record{};
    resetRecord(record);
    record.Title = "Title";
    record.Artist = "Artist";
    record.Album = "Album";
    record.Year = "2001";
    record.Comment = std::string(30, 'c');
    record.Track = 5;
    record.Genre = 13;
    const TagBlock block = buildTagBlock(record);
    EXPECT_EQ(std::string(block.begin(), block.begin() + 8), std::string("TAGTitle"));
    // The title ends at 3 + 5 = 8, and the rest of its field is filled with zeros, not blanks.
    EXPECT_EQ(block[8], 0);
    EXPECT_EQ(std::string(block.begin() + 33, block.begin() + 39), "Artist");
    EXPECT_EQ(std::string(block.begin() + 63, block.begin() + 68), "Album");
    EXPECT_EQ(std::string(block.begin() + 93, block.begin() + 97), "2001");
    // Just the thirtieth comment byte gives way to the track; the twenty-ninth, at 125, is still
    // there.
    EXPECT_EQ(block[125], 'c');
    EXPECT_EQ(block[126], 5);
    EXPECT_EQ(block[127], 13);
}

TEST(TagFile, WriteRewriteRemove_KeepTheAudioBytes) {
    const auto path = copyOfFixture("mpeg1_44k_128k_stereo.mp3");
    const std::string audio = readAll(path);
    Song song(path);
    ASSERT_FALSE(song.HasTag());

    song.SetTitle("New Title");
    song.SetArtist("New Artist");
    song.SetAlbum("New Album");
    song.SetYear("2024");
    song.SetComment("Comment");
    song.SetGenre(125);
    song.SetTrack(3);
    EXPECT_EQ(song.WriteTag(), 0);
    EXPECT_EQ(fs::file_size(path), audio.size() + 128);
    EXPECT_TRUE(song.HasTag()); // analysed again
    EXPECT_EQ(song.Data.Title, "New Title");
    EXPECT_EQ(+song.Data.Track, 3);
    EXPECT_EQ(song.GetGenreName(), "Dance Hall");
    // The tag goes behind the audio, so the file must still begin with the same bytes.
    EXPECT_EQ(readAll(path).substr(0, audio.size()), audio);

    // Only the title is set this time. The artist checked below comes from the record that was
    // read back after the first write.
    song.SetTitle("Second Title");
    EXPECT_EQ(song.WriteTag(), 0);
    EXPECT_EQ(fs::file_size(path), audio.size() + 128); // replaced, not added
    EXPECT_EQ(song.Data.Title, "Second Title");
    EXPECT_EQ(song.Data.Artist, "New Artist");

    EXPECT_EQ(song.RemoveTag(), 0);
    EXPECT_EQ(readAll(path), audio);
    EXPECT_FALSE(song.HasTag());
    // With the tag gone, the title falls back to the file's name.
    EXPECT_EQ(song.Data.Title, "song.mp3");

    EXPECT_EQ(song.RemoveTag(), 0); // nothing to remove
    EXPECT_EQ(readAll(path), audio);
}

TEST(TagFile, UntaggedSongWrittenUnchanged_GetsTheResetTexts) {
    const auto path = copyOfFixture("mpeg1_44k_128k_stereo.mp3", "Plain.mp3");
    Song song(path);
    // No field was set, so the placeholder texts of an untagged song are what gets written and
    // then read back as a real tag.
    ASSERT_EQ(song.WriteTag(), 0);
    EXPECT_EQ(song.Data.Title, "Plain.mp3");
    EXPECT_EQ(song.Data.Album, "[notag]");
    EXPECT_EQ(song.Data.Comment, "[notag]");
    EXPECT_EQ(song.Data.Year, "    ");
    EXPECT_EQ(+song.Data.Genre, 255);
    EXPECT_EQ(song.GetGenreName(), "Unknown");
}

TEST(TagFile, FileOfExactlyTagSize_IsNeverCut) {
    const auto path = vardeck::test::makeTempDir("tag") / "tiny.mp3";
    const TagBlock block = blockOf("Only a tag");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(block.data()), 128);
    Song song(path);
    // All 128 bytes form a valid block, yet it is not taken as a tag: the title is the
    // placeholder, not "Only a tag". RemoveTag then succeeds without cutting the file down to
    // nothing.
    EXPECT_EQ(song.Data.Title, "[notag]");
    EXPECT_EQ(song.RemoveTag(), 0);
    EXPECT_EQ(fs::file_size(path), 128u);
}

TEST(TagFile, MissingFile_ReturnsMinusOne) {
    TMPEGAudio song;
    // Keeps SetFileName from analysing the missing file, so both results come from the tag calls
    // themselves.
    song.AutoAnalyze = false;
    song.SetFileName((vardeck::test::makeTempDir("tag") / "gone.mp3").string());
    EXPECT_EQ(song.WriteTag(), -1);
    EXPECT_EQ(song.RemoveTag(), -1);
}

TEST(TagFile, ReadOnlyFile_ReturnsTheSystemErrorAndChangesNothing) {
    const auto path = copyOfFixture("mpeg1_44k_128k_stereo_tagged.mp3");
    const std::string before = readAll(path);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const int results = vardeck::test::runWithFilePermissions([&] {
        Song song(path);
        song.SetTitle("Changed");
        // Packs both results into the one int the callback returns. On Linux EACCES is 13, which
        // fits in four bits: 13 << 4 | 13 = 221.
        return song.WriteTag() << 4 | song.RemoveTag();
    });
    EXPECT_EQ(results, EACCES << 4 | EACCES);
    EXPECT_EQ(readAll(path), before);
}

TEST(TagFile, WriteThatRunsOutOfSpace_LeavesTheFileAsItWas) {
    // A file-size limit makes the append fail half-way, like a full disk.
    for (const char* fixtureName :
         {"mpeg1_44k_128k_stereo.mp3", "mpeg1_44k_128k_stereo_tagged.mp3"}) {
        SCOPED_TRACE(fixtureName);
        const auto path = copyOfFixture(fixtureName);
        const std::string before = readAll(path);
        const int result = vardeck::test::runWithFilePermissions([&] {
            // By default this signal ends the process. Ignored, it lets the write fail with EFBIG,
            // which WriteTag can then report.
            std::signal(SIGXFSZ, SIG_IGN);
            // Leaves room for 50 of the tag's 128 bytes, so an append starts but cannot finish.
            const rlimit limit{rlim_t(before.size() + 50), RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &limit);
            Song song(path);
            song.SetTitle("Changed");
            return song.WriteTag();
        });
        if (std::string(fixtureName).find("tagged") != std::string::npos) {
            EXPECT_EQ(result, 0); // the tag is rewritten in place: no growth
            EXPECT_EQ(readAll(path).size(), before.size());
        } else {
            EXPECT_EQ(result, EFBIG);
            // Any bytes that did get appended must have been cut off again.
            EXPECT_EQ(readAll(path), before);
        }
    }
}

TEST(Genres, TableAndUnknownNumbers) {
    // Numbers 0 to 125 have names, so 126 is the first unknown one. The spellings below are
    // expected exactly as the table has them; changing one there breaks this test.
    EXPECT_EQ(GenreNames.size(), 126u);
    const std::pair<int, const char*> names[] = {
        {0, "Blues"},       {17, "Rock"},        {67, "Psychadelic"}, {92, "Progessive Rock"},
        {123, "A capella"}, {125, "Dance Hall"}, {126, "Unknown"},    {255, "Unknown"},
    };
    for (const auto& [number, name] : names)
        EXPECT_EQ(genreName(uint8_t(number)), name);
}

} // namespace
