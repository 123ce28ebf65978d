// ID3v2 tags as today's taggers write them, and the tag choice of the getters.
#include "id3v2bytes.h"
#include "media/codepage.h"
#include "media/mpegaudio.h"
#include "tagtools.h"
#include "testfiles.h"
#include "testhome.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>

using namespace vardeck::media;
using vardeck::test::runTool;
namespace fs = std::filesystem;

using vardeck::test::latin1;
using vardeck::test::readAll;
using vardeck::test::syncSafe;
using vardeck::test::tag;

namespace {

void writeAll(const fs::path& path, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file can be read right afterwards.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

const std::string& audio() {
    // Read from disk once and kept for the whole run, so the returned reference stays valid and
    // each built file gets the same audio.
    static const std::string bytes =
        readAll(vardeck::test::fixtureDir() / "mpeg1_44k_128k_stereo.mp3");
    return bytes;
}

struct QuietSong : TMPEGAudio {
    // The handler and the tag choice are set before SetFileName, so both are already in place when
    // the file is opened. The tests then only need to construct a song to have it read.
    explicit QuietSong(const fs::path& path, TagChoice choice = TagChoice::Id3v2First) {
        OnOpenError = nullptr;
        ShownTag = choice;
        SetFileName(path.string());
    }
};

// Hand-built tags, for what no tagger installed here writes: version 2.2,
// unsynchronisation, extended headers, appended tags, damaged frames.
std::string bigEndian(uint32_t n, int bytes) {
    // Emits the lowest `bytes` bytes, highest first: 17 in three bytes is 00 00 11. Higher bits
    // are dropped, so the value has to fit.
    std::string out;
    for (int i = bytes - 1; i >= 0; --i)
        out += char(n >> (8 * i) & 0xFF);
    return out;
}
std::string frame(const std::string& id, const std::string& payload, uint8_t version = 3) {
    // Version 2.2 frames have a three-letter id, a three-byte size and no flag bytes. The later
    // versions have four letters, four size bytes and two flags, which are zero here; only 2.4
    // stores the size syncsafe.
    if (version == 2)
        return id + bigEndian(uint32_t(payload.size()), 3) + payload;
    return id +
           (version == 4 ? syncSafe(uint32_t(payload.size()))
                         : bigEndian(uint32_t(payload.size()), 4)) +
           std::string(2, '\0') + payload;
}
// Adds a zero after every FF, whatever follows. That is more than the format demands but is undone
// in the same way: FF E0 78 becomes FF 00 E0 78 and reads back as it was.
std::string unsynchronised(const std::string& bytes) {
    std::string out;
    for (char c : bytes) {
        out += c;
        if (uint8_t(c) == 0xFF)
            out += '\0';
    }
    return out;
}

// One song to make and the values its tag must give back. Empty strings and track 0 are checked
// like the others, so a field that is not in the tag has to come back empty.
struct TagCase {
    const char* name;
    // Makes the song file at the path (a copy of the plain fixture).
    std::function<bool(const fs::path&)> make;
    int version;
    std::string title, artist, album, year, genre;
    unsigned track;
};

// A copy of the plain fixture tagged by `program` with `args`.
std::function<bool(const fs::path&)> tagger(const std::string& program,
                                            std::vector<std::string> args) {
    // Program and arguments are captured by value, since the maker is called after the table that
    // created it has been built.
    return [program, args](const fs::path& file) {
        fs::copy_file(vardeck::test::fixtureDir() / "mpeg1_44k_128k_stereo.mp3", file,
                      fs::copy_options::overwrite_existing);
        std::vector<std::string> all = args;
        all.push_back(file.string());
        return runTool(program, all);
    };
}

// The plain fixture with `before` in front and `after` at its end.
std::function<bool(const fs::path&)> built(std::string before, std::string after = {}) {
    return [before, after](const fs::path& file) {
        writeAll(file, before + audio() + after);
        return true;
    };
}

const std::string cyrillic = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"; // Привет
const std::string japanese = "\xE6\x97\xA5\xE6\x9C\xAC\xE3\x81\xAE\xE6\xAD\x8C"; // 日本の歌
const std::string cafe = "Caf\xC3\xA9";                                          // Café
// 52 bytes long, so a title taken from an ID3v1 field would be cut at 30 and fail the comparison.
const std::string longTitle = "A title far longer than the thirty bytes ID3v1 holds";

std::vector<TagCase> tagCases() {
    // Kept in a variable because the appended tag needs it three times: as the body itself and for
    // the equal sizes in header and footer.
    const std::string appendedBody =
        frame("TIT2", latin1("Appended"), 4) + frame("TPE1", latin1("Tail"), 4);
    // The damaged cases set how far the reader must still get. An artist frame claiming 0x40000000
    // bytes, one gigabyte, is dropped while the title before it survives. A tag size of 0x0FFFFFFF
    // still gives the title, and the audio after it must be found. In the unsynchronised case FF
    // E0 x is stored as FF 00 E0 x and must come back as ÿàx.
    return {
        {"eyeD3 2.3 Latin-1",
         tagger("eyeD3", {"--to-v2.3", "--encoding", "latin1", "-t", cafe, "-a", "Zo\xC3\xAB", "-A",
                          "Album", "--recording-date", "1999", "-G", "Rock", "-n", "7"}),
         3, cafe, "Zo\xC3\xAB", "Album", "1999", "Rock", 7},
        {"eyeD3 2.3 UTF-16 with BOM",
         tagger("eyeD3", {"--to-v2.3", "--encoding", "utf16", "-t", cyrillic, "-a", japanese}), 3,
         cyrillic, japanese, "", "", "", 0},
        {"eyeD3 2.4 UTF-16BE",
         tagger("eyeD3", {"--to-v2.4", "--encoding", "utf16-be", "-t", japanese, "-a", cyrillic}),
         4, japanese, cyrillic, "", "", "", 0},
        {"eyeD3 2.4 UTF-8, long title",
         tagger("eyeD3", {"--to-v2.4", "--encoding", "utf8", "-t", longTitle}), 4, longTitle, "",
         "", "", "", 0},
        {"mid3v2 2.4",
         tagger("mid3v2", {"-t", cyrillic, "-a", "Artist", "-A", japanese, "-y", "2021", "-g", "17",
                           "-T", "3/12"}),
         4, cyrillic, "Artist", japanese, "2021", "Rock", 3},
        {"id3v2 (id3lib) 2.3 with genre reference, and ID3v1",
         tagger("id3v2", {"-t", "Both", "-a", "Tags", "-g", "17", "-T", "5", "-y", "1987"}), 3,
         "Both", "Tags", "", "1987", "Rock", 5},
        {"2.2 by hand",
         built(tag(2, 0,
                   frame("TT2", latin1("Old"), 2) + frame("TP1", latin1("Format"), 2) +
                       frame("TCO", latin1("(17)"), 2) + std::string(64, '\0'))),
         2, "Old", "Format", "", "", "Rock", 0},
        {"2.3 unsynchronised",
         built(tag(
             3, 0x80,
             unsynchronised(frame("TIT2", latin1("\xFF\xE0x")) + frame("TPE1", latin1("Sync"))))),
         3, "\xC3\xBF\xC3\xA0x", "Sync", "", "", "", 0},
        {"2.3 extended header",
         built(tag(3, 0x40,
                   bigEndian(6, 4) + std::string(6, '\0') + frame("TIT2", latin1("Extended")))),
         3, "Extended", "", "", "", "", 0},
        {"2.4 appended",
         built({}, std::string("ID3\x04\x00\x10", 6) + syncSafe(uint32_t(appendedBody.size())) +
                       appendedBody + std::string("3DI\x04\x00\x10", 6) +
                       syncSafe(uint32_t(appendedBody.size()))),
         4, "Appended", "Tail", "", "", "", 0},
        {"damaged frame: artist claims a gigabyte",
         built(tag(3, 0,
                   frame("TIT2", latin1("Survivor")) + "TPE1" + bigEndian(0x40000000, 4) +
                       std::string(2, '\0') + latin1("lost"))),
         3, "Survivor", "", "", "", "", 0},
        {"damaged size: tag claims more than the file",
         built(tag(3, 0, frame("TIT2", latin1("Short"))).replace(6, 4, syncSafe(0x0FFFFFFF))), 3,
         "Short", "", "", "", "", 0},
    };
}

TEST(Id3v2, RealTaggersAndHandBuiltTagsReadBack) {
    const fs::path dir = vardeck::test::makeTempDir("id3v2");
    int n = 0;
    for (const TagCase& c : tagCases()) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / ("song" + std::to_string(n++) + ".mp3");
        ASSERT_TRUE(c.make(file));
        QuietSong song(file);
        song.UnknownArtist = "";
        EXPECT_EQ(song.Id3v2->version, c.version);
        EXPECT_EQ(song.GetTitle(), c.title);
        EXPECT_EQ(song.Id3v2->artist, c.artist);
        EXPECT_EQ(song.Id3v2->album, c.album);
        EXPECT_EQ(song.Id3v2->year, c.year);
        // Genre references are shown by name: "17" from mid3v2 and "(17)" in the 2.2 tag both give
        // Rock.
        EXPECT_EQ(song.Id3v2->genre, c.genre);
        // Only the number before the slash counts, so "3/12" gives 3.
        EXPECT_EQ(song.Id3v2->track, c.track);
        // The audio is found behind (or before) every tag, damaged or not.
        EXPECT_TRUE(song.IsValid());
        // These belong to the fixture's audio. Other values would mean that the frame search had
        // stopped inside a tag.
        EXPECT_EQ(song.Data.SampleRate, 44100);
        EXPECT_EQ(song.Data.BitRate, 128);
        // A copy (the browser's, a list's) keeps values of its own.
        vardeck::media::TMPEGAudio copy = song;
        // Id3v2 is reached through a pointer, so a copy that merely shared it would change the
        // original's title as well; the next two checks rule that out.
        copy.SetTitle("Changed");
        EXPECT_EQ(song.GetTitle(), c.title);
        EXPECT_EQ(copy.Id3v2->title, "Changed");
    }
}

TEST(Id3v2, FrontTagIsSkippedByTheFrameSearch) {
    // A cover full of sync-like bytes must not be taken for audio.
    const std::string cover(20000, '\xFF');
    // The APIC prefix is 14 bytes: encoding, "image/jpeg" with its terminator, type 3 and an empty
    // description. The 20000 FF bytes follow without unsynchronisation, so the tag really does
    // contain sync-like data.
    const std::string body = frame("TIT2", latin1("Cover")) +
                             frame("APIC", std::string("\0image/jpeg\0\x03\0", 14) + cover);
    const std::string front = tag(3, 0, body);
    const fs::path file = vardeck::test::makeTempDir("id3v2") / "cover.mp3";
    writeAll(file, front + audio());
    QuietSong song(file);
    // The fixture starts with its first frame, so the right position is exactly the length of the
    // tag. A smaller one would lie inside the cover.
    EXPECT_EQ(song.FirstFramePos, int32_t(front.size()));
    EXPECT_EQ(song.GetTitle(), "Cover");
}

TEST(Id3v2, TheChoiceSelectsTheTagEveryGetterShows) {
    const fs::path dir = vardeck::test::makeTempDir("id3v2");
    const fs::path file = dir / "both.mp3";
    // mid3v2 would update an ID3v1 tag with its values: it goes first.
    ASSERT_TRUE(tagger("mid3v2", {"-t", longTitle, "-A", japanese, "-g", "Darkwave"})(file));
    // The option -1 limits id3v2 to the ID3v1 tag, so the values mid3v2 wrote stay. Each field now
    // differs between the two tags, and the result shows which one was read.
    ASSERT_TRUE(runTool("id3v2", {"-1", "-t", "Version one", "-a", "V1 artist", "-A", "V1 album",
                                  "-g", "8", file.string()}));

    const QuietSong v2(file);
    EXPECT_EQ(v2.GetTitle(), longTitle);    // full length
    EXPECT_EQ(v2.GetArtist(), "V1 artist"); // no TPE1: ID3v1 fills in
    EXPECT_EQ(v2.GetAlbum(), japanese);
    EXPECT_EQ(v2.GetGenreName(), "Darkwave");
    // The ID3v2 tag holds only the name Darkwave. 50 is its place in the ID3v1 genre list, so the
    // number is derived from the name and not taken from the 8 in the other tag.
    EXPECT_EQ(v2.GetGenre(), 50);

    // The same file again, with only the choice changed. All values now come from ID3v1, although
    // the ID3v2 tag has longer ones.
    const QuietSong v1(file, TagChoice::Id3v1Only);
    EXPECT_EQ(v1.GetTitle(), "Version one");
    EXPECT_EQ(v1.GetAlbum(), "V1 album");
    EXPECT_EQ(v1.GetGenreName(), "Jazz");
    EXPECT_EQ(v1.GetGenre(), 8);

    // Without any ID3v1 tag the ID3v1 choice is today's untagged song.
    const fs::path only2 = dir / "only2.mp3";
    // mid3v2 does not create an ID3v1 tag where there is none, so this file has an ID3v2 tag and
    // nothing else.
    ASSERT_TRUE(tagger("mid3v2", {"-t", "Two"})(only2));
    QuietSong untagged(only2, TagChoice::Id3v1Only);
    EXPECT_EQ(untagged.GetTitle(), "Unknown Title");
    EXPECT_FALSE(untagged.HasShownTag());
    EXPECT_EQ(QuietSong(only2).GetGuessedTitle(), "Two");
    // Fields the ID3v2 tag lacks are empty, not the untagged record's stand-ins.
    const QuietSong shown2(only2);
    EXPECT_EQ(shown2.GetComment(), "");
    EXPECT_EQ(shown2.GetYear(), "");
    EXPECT_EQ(shown2.GetAlbum(), "");
}

TEST(Id3v2, Utf8InId3v1IsShownAsUtf8) {
    struct Case {
        std::string bytes, shown;
    };
    // The text is judged as a whole. In the third case the final E9 begins a sequence that never
    // ends, so even the valid pair C3 A9 is read as two Windows-1252 letters, Ã and ©, and the
    // result is "Ã©té".
    const Case cases[] = {
        {"Caf\xC3\xA9", "Caf\xC3\xA9"},                 // a tagger wrote UTF-8
        {"Caf\xE9", "Caf\xC3\xA9"},                     // Windows-1252
        {"\xC3\xA9t\xE9", "\xC3\x83\xC2\xA9t\xC3\xA9"}, // not valid UTF-8 as a whole: the code page
        {"plain", "plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(tagTextUtf8(c.bytes), c.shown);
    }
    // And through a real ID3v1 tag written in UTF-8.
    const fs::path file = vardeck::test::makeTempDir("id3v2") / "utf8v1.mp3";
    ASSERT_TRUE(tagger("id3v2", {"-1", "-t", cafe})(file));
    // The getter returns the bytes as stored; the conversion is a separate step and must leave
    // valid UTF-8 unchanged. Read as Windows-1252, the last two bytes would show as "Ã©".
    EXPECT_EQ(tagTextUtf8(QuietSong(file).GetTitle()), cafe);
}

} // namespace
