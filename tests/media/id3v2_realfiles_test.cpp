// ID3v2 tags as real files carry them: compressed and grouped frames,
// extended headers with unsynchronisation, tags appended after the audio,
// ReplayGain only in the LAME header, empty frames, several values, and
// large padding that must not be read.
#include "id3v2bytes.h"
#include "media/cover.h"
#include "media/id3v2write.h"
#include "media/mpegaudio.h"
#include "media/mpegscan.h"
#include "tagtools.h"
#include "testfiles.h"
#include "testhome.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <zlib.h>

using namespace vardeck::media;
using vardeck::test::runTool;
namespace fs = std::filesystem;

using vardeck::test::latin1;
using vardeck::test::readAll;
using vardeck::test::syncSafe;
using vardeck::test::tag;

namespace {

// The path is worked out on the first call and then shared; built() reads the song's bytes from
// it, and tagger() copies the file itself.
const fs::path& plainSong() {
    static const fs::path path = vardeck::test::fixtureDir() / "mpeg1_44k_128k_stereo_noinfo.mp3";
    return path;
}

// A small byte-level tag builder, for what no tagger installed here writes.
std::string bigEndian(uint32_t n) {
    // Most significant byte first: 10 becomes 00 00 00 0A. The shift binds tighter than the mask,
    // so each element is shifted and then cut to one byte.
    return {char(n >> 24), char(n >> 16 & 0xFF), char(n >> 8 & 0xFF), char(n & 0xFF)};
}
// A frame with the format flags `flags` (the second flag byte); `payload`
// holds whatever those flags add before the data.
std::string frame(const std::string& id, const std::string& payload, uint8_t version = 3,
                  uint8_t flags = 0) {
    // The size counts the whole payload, so a length or group byte put there by a format flag is
    // included. Version 2.4 stores it syncsafe, 2.3 as a plain number; the two agree only below
    // 128, so a longer frame with the wrong version would be misread.
    const auto size = uint32_t(payload.size());
    return id + (version == 4 ? syncSafe(size) : bigEndian(size)) + '\0' + char(flags) + payload;
}
std::string zlibbed(const std::string& bytes) {
    // compressBound gives the worst case, so the buffer cannot be too small. compress2 then
    // overwrites size with the length really used, and the resize below cuts off the unused zeros,
    // which would otherwise count as frame data.
    uLongf size = compressBound(uLong(bytes.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(bytes.data()), uLong(bytes.size()), 9);
    out.resize(size);
    return out;
}
// 2.3: the decompressed size, plain, before the zlib data.
std::string compressed23(const std::string& id, const std::string& data) {
    // In 2.3 the bit 0x80 marks a compressed frame. The number in front is the length after
    // inflating, while the frame's own size covers these four bytes and the zlib data.
    return frame(id, bigEndian(uint32_t(data.size())) + zlibbed(data), 3, 0x80);
}
// 2.4: compression with its data length indicator (syncsafe).
std::string compressed24(const std::string& id, const std::string& data) {
    // 0x08 marks compression and 0x01 says that a data length comes first. In 2.4 that length is
    // syncsafe like the frame size, unlike the plain one in compressed23().
    return frame(id, syncSafe(uint32_t(data.size())) + zlibbed(data), 4, 0x08 | 0x01);
}
// Puts a zero after an FF only where it is needed: FF E0 becomes FF 00 E0 and FF 00 becomes FF 00
// 00, but FF 41 stays as it is. An FF at the very end gets one too, because whatever follows could
// complete a sync pattern.
std::string unsynchronised(const std::string& bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out += bytes[i];
        if (uint8_t(bytes[i]) == 0xFF &&
            (i + 1 == bytes.size() || uint8_t(bytes[i + 1]) >= 0xE0 || bytes[i + 1] == 0))
            out += '\0';
    }
    return out;
}
// The flag 0x10 announces a footer, which repeats the header with the letters reversed so that the
// tag can be found from its end. Both sizes count the body alone, without the two ten-byte blocks.
// The explicit length 6 keeps the zero byte inside the literal.
std::string appended24(const std::string& body) {
    return std::string("ID3\x04\x00\x10", 6) + syncSafe(uint32_t(body.size())) + body +
           std::string("3DI\x04\x00\x10", 6) + syncSafe(uint32_t(body.size()));
}
// An APIC body: encoding 0, the MIME type with its terminator, the picture type, an empty
// description, then the image. The first literal is 1 + 9 + 1 = 11 bytes. Type 3 is a front cover;
// one case passes 0 and still expects the picture to be found.
std::string picture(const std::string& data, char type = 3) {
    return std::string("\0image/png\0", 11) + type + std::string(1, '\0') + data;
}

using Maker = std::function<bool(const fs::path&)>;

// The strings are captured by value because the maker runs long after the case table's temporaries
// are gone. The stream is a temporary as well, so the file is closed before the maker returns and
// the test opens it.
Maker built(std::string before, std::string after = {}) {
    return [before, after](const fs::path& file) {
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            << before << readAll(plainSong()) << after;
        return true;
    };
}
// Works on a fresh copy, so the fixture is never changed. The file name goes last, after all
// options, and the tool's success becomes the maker's result.
Maker tagger(const std::string& program, std::vector<std::string> args) {
    return [program, args](const fs::path& file) {
        fs::copy_file(plainSong(), file, fs::copy_options::overwrite_existing);
        std::vector<std::string> all = args;
        all.push_back(file.string());
        return runTool(program, all);
    };
}
// A -6 dBFS tone encoded by lame, which measures its ReplayGain (and with
// --replaygain-accurate its peak) into the LAME header; then `more` applied.
Maker lameTone(std::vector<std::string> lameOptions, Maker more = {}) {
    return [lameOptions, more](const fs::path& file) {
        const fs::path wav = file.string() + ".wav";
        // The input and output names must stay last and in this order, so the options of a case
        // are inserted between them and the fixed ones.
        std::vector<std::string> args = {"--quiet", "-b", "128"};
        args.insert(args.end(), lameOptions.begin(), lameOptions.end());
        args.push_back(wav.string());
        args.push_back(file.string());
        // If sox fails, lame is not started, and the false returned here stops the test at its
        // ASSERT_TRUE. Halving the full-scale sine gives the level of -6 dBFS and a peak of about
        // 0.5, which the accurate case expects.
        if (!runTool("sox", {"-n", "-r", "44100", "-c", "2", "-b", "16", wav.string(), "synth", "2",
                             "sine", "440", "vol", "0.5"}) ||
            !runTool("lame", args))
            return false;
        if (!more)
            return true;
        // The second step writes to a new name and only replaces the encoded file once it has
        // succeeded. The suffix must stay eight characters long, because the makers in the case
        // table cut off exactly that many to get back to the encoded file.
        const fs::path tagged = file.string() + ".tag.mp3";
        // rename returns nothing, so the comma expression supplies the true; a failing rename
        // throws instead.
        return more(tagged) && (fs::rename(tagged, file), true);
    };
}

struct RealFileCase {
    const char* name;
    Maker make;
    // The version of the ID3v2 tag that was read; 0 is expected where the file has only a LAME
    // header.
    int version;
    std::string title, artist, album, year, genre;
    // An empty value is an expectation too: the test then requires that the song reports no gain
    // or no peak at all.
    std::optional<double> trackGain = {}, trackPeak = {}; // within 1 dB and 0.05 of these
    // Only the length is compared, and 0 means that no cover may be found.
    std::size_t coverSize = 0;
};

// Each case pairs a maker with the values the reader must return. Nothing is written until the
// test calls the maker, so building the table runs no tool.
std::vector<RealFileCase> realFileCases() {
    const std::string cover(3000, 'c');
    // FF is the letter ÿ in Latin-1 and comes back as C3 BF. The n after it is no sync byte, so
    // unsynchronised() adds no zero here and the reader must leave this lone FF alone.
    const std::string sync = "Sy\xFFnc";
    // Order matters where flags combine. 0x0B is compression, unsynchronisation and a data length:
    // the data is packed first, so its zeros must come out before inflating, and syncSafe(6)
    // counts the encoding byte and five letters. 0xA0 is 2.3 compression plus grouping, with the
    // length before the group byte. In the CRC case the extended header claims 10 bytes, but three
    // zeros are inserted between the four FFs, so its end is only right once they are removed.
    return {
        {"2.3 frames compressed with zlib",
         built(tag(3, 0,
                   compressed23("TIT2", latin1("Packed")) + compressed23("TPE1", latin1("Zlib")) +
                       frame("TALB", latin1("Plain")))),
         3, "Packed", "Zlib", "Plain", "", ""},
        {"2.4 frames compressed, with a data length indicator",
         built(tag(4, 0,
                   compressed24("TIT2", latin1("Packed four")) +
                       compressed24("TPE1", latin1("Zlib four")))),
         4, "Packed four", "Zlib four", "", "", ""},
        {"a compressed frame that would inflate a thousandfold is left out",
         built(tag(3, 0,
                   compressed23("TIT2", latin1(std::string(4 << 20, 'z'))) +
                       frame("TPE1", latin1("Survivor")))),
         3, "", "Survivor", "", "", ""},
        {"2.4 frame unsynchronised and compressed",
         built(tag(4, 0,
                   frame("TIT2", syncSafe(6) + unsynchronised(zlibbed(latin1("\xFF\xE0\xFFx\xFF"))),
                         4, 0x0B) +
                       frame("TPE1", unsynchronised(latin1("\xFF\xE1")), 4, 0x02))),
         4, "\xC3\xBF\xC3\xA0\xC3\xBFx\xC3\xBF", "\xC3\xBF\xC3\xA1", "", "", ""},
        {"2.3 extended header and unsynchronisation together",
         built(
             tag(3, 0xC0,
                 unsynchronised(bigEndian(6) + std::string(6, '\0') + frame("TIT2", latin1(sync)) +
                                frame("TPE1", latin1("Both")) + std::string(100, '\0')))),
         3, "Sy\xC3\xBFnc", "Both", "", "", ""},
        {"2.3 extended header with CRC, unsynchronised",
         built(
             tag(3, 0xC0,
                 unsynchronised(bigEndian(10) + std::string("\x80\0\0\0\0\0\xFF\xFF\xFF\xFF", 10) +
                                frame("TIT2", latin1("Checked"))))),
         3, "Checked", "", "", "", ""},
        {"2.4 grouped frame",
         built(tag(4, 0,
                   frame("TIT2", "\x07" + latin1("Grouped"), 4, 0x40) +
                       frame("TPE1", latin1("Next"), 4))),
         4, "Grouped", "Next", "", "", ""},
        {"2.3 grouped and compressed frame",
         built(tag(3, 0,
                   frame("TIT2", bigEndian(8) + "\x09" + zlibbed(latin1("Grouped")), 3, 0xA0) +
                       frame("TPE1", latin1("Next")))),
         3, "Grouped", "Next", "", "", ""},
        {"2.4 appended after the audio, with a cover",
         built({},
               appended24(frame("TIT2", latin1("Appended"), 4) + frame("APIC", picture(cover), 4))),
         4,
         "Appended",
         "",
         "",
         "",
         "",
         {},
         {},
         cover.size()},
        {"2.4 appended before an ID3v1 tag, with a cover",
         built({},
               appended24(frame("APIC", picture(cover, 0), 4) + frame("TIT2", latin1("Tail"), 4)) +
                   "TAG" + std::string(125, '\0')),
         4,
         "Tail",
         "",
         "",
         "",
         "",
         {},
         {},
         cover.size()},
        {"ReplayGain only in the LAME header (lame --replaygain-accurate)",
         lameTone({"--replaygain-accurate"}), 0, "", "", "", "", "", -8.3, 0.5},
        {"LAME header gain beside a tag without one (lame, then mid3v2)",
         lameTone({},
                  [](const fs::path& file) {
                      // Dropping the eight characters of ".tag.mp3" gives the file lame wrote. The
                      // copy keeps its LAME header, and the tag added here holds only a title, so
                      // the gain of -8.3 can come from nowhere else.
                      return fs::copy_file(file.string().substr(0, file.string().size() - 8),
                                           file) &&
                             runTool("mid3v2", {"-t", "Tagged", file.string()});
                  }),
         4, "Tagged", "", "", "", "", -8.3},
        {"a tag's gain wins over the LAME header's",
         lameTone({},
                  [](const fs::path& file) {
                      // The header measures about -8.3 dB and the tag says +2.50 dB. With a
                      // tolerance of 1 dB the two cannot be confused, so the check shows which
                      // source was used.
                      return fs::copy_file(file.string().substr(0, file.string().size() - 8),
                                           file) &&
                             runTool("mid3v2",
                                     {"--TXXX", "REPLAYGAIN_TRACK_GAIN:+2.50 dB", file.string()});
                  }),
         4, "", "", "", "", "", 2.5},
        {"a frame of size 0 is read past",
         built(tag(3, 0,
                   frame("TIT2", "") + frame("TPE1", latin1("After")) +
                       frame("TALB", latin1("Empty title")))),
         3, "", "After", "Empty title", "", ""},
        {"2.4 frame of size 0 is read past",
         built(tag(4, 0, frame("TPE1", "", 4) + frame("TIT2", latin1("Still"), 4))), 4, "Still", "",
         "", "", ""},
        {"several values (mid3v2)", tagger("mid3v2", {"-a", "Alice", "-a", "Bob", "-t", "Duet"}), 4,
         "Duet", "Alice / Bob", "", "", ""},
        {"several genres, 2.4",
         built(tag(4, 0,
                   frame("TCON",
                         latin1(std::string("Rock\0"
                                            "17\0RX",
                                            10)),
                         4))),
         4, "", "", "", "", "Rock / Rock / Remix"},
        {"2.3 (RX)", built(tag(3, 0, frame("TCON", latin1("(RX)")))), 3, "", "", "", "", "Remix"},
        {"2.3 (CR)", built(tag(3, 0, frame("TCON", latin1("(CR)")))), 3, "", "", "", "", "Cover"},
        {"2.3 genre reference and refinement", built(tag(3, 0, frame("TCON", latin1("(17)(RX)")))),
         3, "", "", "", "", "Rock / Remix"},
        {"only a release time (mid3v2 --TDRL)", tagger("mid3v2", {"--TDRL", "2004-05-06"}), 4, "",
         "", "", "2004", ""},
        {"only an original release time", built(tag(4, 0, frame("TDOR", latin1("1971"), 4))), 4, "",
         "", "", "1971", ""},
        {"the recording time before the release time",
         built(tag(4, 0, frame("TDRL", latin1("2010"), 4) + frame("TDRC", latin1("1999-01"), 4))),
         4, "", "", "", "1999", ""},
    };
}

TEST(Id3v2RealFiles, TagsAsTaggersWriteThemReadBack) {
    const fs::path dir = vardeck::test::makeTempDir("id3v2real");
    int n = 0;
    for (const RealFileCase& c : realFileCases()) {
        SCOPED_TRACE(c.name);
        // The counter gives each case a file of its own, so no case reads what an earlier one
        // left.
        const fs::path file = dir / ("song" + std::to_string(n++) + ".mp3");
        // A maker that fails ends the whole test, not just this case, since the checks below would
        // mean nothing without the file.
        ASSERT_TRUE(c.make(file));
        TMPEGAudio song;
        song.OnOpenError = nullptr;
        song.SetFileName(file.string());
        EXPECT_TRUE(song.IsValid());
        EXPECT_EQ(song.Id3v2->version, c.version);
        EXPECT_EQ(song.Id3v2->title, c.title);
        EXPECT_EQ(song.Id3v2->artist, c.artist);
        EXPECT_EQ(song.Id3v2->album, c.album);
        // A full date is cut to its year: 2004-05-06 gives 2004. In the last case the release time
        // 2010 stands first in the tag, yet 1999 from the recording time must win.
        EXPECT_EQ(song.Id3v2->year, c.year);
        // Numbers and the codes RX and CR become names, and several values are joined with " / ".
        // Repeats stay: Rock, 17 and RX give "Rock / Rock / Remix".
        EXPECT_EQ(song.Id3v2->genre, c.genre);
        // Presence is compared first, so a gain that should not be there also fails. The condition
        // below then keeps an empty optional from being dereferenced.
        EXPECT_EQ(song.GetTrackGain().has_value(), c.trackGain.has_value());
        if (c.trackGain && song.GetTrackGain()) {
            EXPECT_NEAR(*song.GetTrackGain(), *c.trackGain, 1.0);
        }
        EXPECT_EQ(song.GetTrackPeak().has_value(), c.trackPeak.has_value());
        if (c.trackPeak && song.GetTrackPeak()) {
            EXPECT_NEAR(*song.GetTrackPeak(), *c.trackPeak, 0.05);
        }
        EXPECT_EQ(readFrontCover(file.string()).size(), c.coverSize);
    }
}

// A memory source that counts the bytes asked of it.
class CountingSource : public ByteSource {
public:
    // The span only points into the caller's string, so that string must outlive the source;
    // passing a temporary would leave it dangling.
    explicit CountingSource(const std::string& bytes)
        : m_memory(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) {}
    int64_t readAt(int64_t offset, void* buffer, std::size_t size) override {
        // Counts what was delivered, not what was requested, and ignores zero and negative
        // results. Bytes read twice count twice, so rereading uses up the limit as well.
        const int64_t got = m_memory.readAt(offset, buffer, size);
        if (got > 0)
            m_read += got;
        return got;
    }
    int64_t read() const { return m_read; }

private:
    MemorySource m_memory;
    int64_t m_read = 0;
};

TEST(Id3v2RealFiles, PaddingIsNotRead) {
    // 8 MiB of padding against a limit of 256 KiB per reader, which is 32 times less. The frames
    // come to little more than 5000 bytes, so the limit leaves ample room for them but not for
    // running through the padding.
    constexpr std::size_t padding = 8 << 20;
    const std::string cover(5000, 'p');
    const std::string frames = frame("TIT2", latin1("Padded")) + frame("APIC", picture(cover));
    const std::string audio = readAll(plainSong());
    struct Case {
        const char* name;
        std::string song;
    };
    const Case cases[] = {
        {"plain", tag(3, 0, frames + std::string(padding, '\0')) + audio},
        {"unsynchronised",
         tag(3, 0x80, unsynchronised(frames) + std::string(padding, '\0')) + audio},
        {"2.4 appended",
         audio + appended24(frame("TIT2", latin1("Padded"), 4) + frame("APIC", picture(cover), 4) +
                            std::string(padding, '\0'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingSource source(c.song);
        TMPEGAudioRecord record;
        resetRecord(record);
        record.FileName = "/music/song.mp3";
        int32_t firstFrame = 0;
        Id3v2Values values;
        SongFileFacts facts;
        // The scan gets the size from outside, so it has to match the string exactly; in the
        // appended case the tag is at that end.
        facts.size = int64_t(c.song.size());
        facts.date = 0x5A210000; // a song without a date is none
        EXPECT_EQ(scanSong(source, facts, 0, record, firstFrame, &values), 0);
        EXPECT_EQ(values.title, "Padded");
        EXPECT_LT(source.read(), 256 << 10);

        // A new source starts counting from zero, so the picture reader is held to the limit by
        // itself and not together with the scan.
        CountingSource pictureSource(c.song);
        EXPECT_EQ(readTagPicture(pictureSource, int64_t(c.song.size())), cover);
        EXPECT_LT(pictureSource.read(), 256 << 10);
    }
}

TEST(Id3v2RealFiles, EditingATagThatClaimsMoreThanTheFile_KeepsTheAudio) {
    // The library would take the whole file for the tag and write the new
    // one over the audio.
    const std::string cover(2000, 'c');
    std::string damaged = tag(
        3, 0, frame("TIT2", latin1("Old")) + frame("APIC", picture(cover)) + std::string(64, '\0'));
    // Bytes 6 to 9 of the header hold the tag size, after "ID3", two version bytes and the flags.
    // 0x0FFFFFFF is the largest value that 28 bits can carry, about 268 million bytes and far
    // beyond this file.
    damaged.replace(6, 4, syncSafe(0x0FFFFFFF));
    const std::string audio = readAll(plainSong());
    for (const bool longTitle : {false, true}) { // over the old room, and in a new file
        SCOPED_TRACE(longTitle);
        const fs::path file = vardeck::test::makeTempDir("id3v2real") / "damaged.mp3";
        std::ofstream(file, std::ios::binary) << damaged << audio;
        TMPEGAudio song;
        song.OnOpenError = nullptr;
        song.SetFileName(file.string());
        // A copy of the values, so the edit changes neither the loaded song nor the fields that
        // are meant to be written back as they were.
        Id3v2Values values = *song.Id3v2;
        // "New" is as long as "Old" and fits where the old tag was. 5000 letters exceed the old
        // frames of some 2000 bytes and their 64 bytes of padding, so the audio has to move.
        values.title = longTitle ? std::string(5000, 'n') : "New";
        ASSERT_EQ(writeId3v2Fields(file.string(), values), 0);
        const std::string written = readAll(file);
        // Without this check a file shorter than the audio would make the subtraction below wrap
        // around and substr throw.
        ASSERT_GE(written.size(), audio.size());
        EXPECT_EQ(written.substr(written.size() - audio.size()), audio);
        TMPEGAudio again;
        again.OnOpenError = nullptr;
        again.SetFileName(file.string());
        EXPECT_EQ(again.Id3v2->title, values.title);
        EXPECT_EQ(readFrontCover(file.string()), cover);
        // The first frame must start right where the new tag ends. That also shows that the
        // rewritten header has a true size again.
        EXPECT_EQ(again.FirstFramePos, int32_t(written.size() - audio.size()));
    }
}

} // namespace
