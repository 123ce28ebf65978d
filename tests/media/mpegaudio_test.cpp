// TMPEGAudio on real files: fixtures by lame and twolame, bad input, the
// error handler, texts and file-name parsing.
#include "filepermissions.h"
#include "fixturetable.h"
#include "media/mpegaudio.h"
#include "platform/filefacts.h"
#include "platform/volumes.h"
#include "testhome.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vardeck::media;
namespace fs = std::filesystem;

namespace {

// A song that reports raw results instead of asking a handler.
struct Song : TMPEGAudio {
    // With no handler, Analyze returns its own result, such as -1 for a missing file or a system
    // error code, instead of a handler's answer. AutoAnalyze must be off before SetFileName, which
    // would otherwise analyse at once and leave the tests nothing to time or count.
    explicit Song(const std::string& path) {
        OnOpenError = nullptr;
        AutoAnalyze = false;
        SetFileName(path);
    }
};

fs::path fixture(const std::string& name) {
    return vardeck::test::fixtureDir() / name;
}

fs::path copyOf(const std::string& fixtureName, const std::string& newName) {
    // Each copy gets a temporary folder, so a test can change its times, size or permissions
    // without touching the shared fixture.
    const auto target = vardeck::test::makeTempDir("song") / newName;
    fs::copy_file(fixture(fixtureName), target);
    return target;
}

TEST(Analyze, Fixtures_AgreeWithWhatTheEncodersWrote) {
    for (const auto& e : vardeck::test::fixtureExpectations) {
        SCOPED_TRACE(e.file);
        Song song(fixture(e.file));
        const auto size = fs::file_size(fixture(e.file));
        EXPECT_EQ(song.Analyze(), e.analyze);
        const auto& d = song.Data;
        // The unary plus hands the macro a promoted copy of the field, so a byte-sized value is
        // printed as a number in a failure message and not as a character.
        EXPECT_EQ(+d.Version, e.version);
        EXPECT_EQ(+d.Layer, e.layer);
        EXPECT_EQ(+d.SampleRate, e.sampleRate);
        EXPECT_EQ(+d.BitRate, e.bitRate);
        EXPECT_EQ(+d.Mode, e.mode);
        EXPECT_EQ(bool(d.ErrorProt), e.errorProt);
        EXPECT_EQ(bool(d.Copyright), e.copyright);
        EXPECT_EQ(+d.Duration, e.duration);
        // In the table, -2 stands for one past the end of the file, which cannot be written there
        // as a constant because it depends on the size: a file of 100 bytes gives 101.
        EXPECT_EQ(song.FirstFramePos, e.firstFramePos == -2 ? int32_t(size + 1) : e.firstFramePos);
        // Files of 5 bytes or fewer report a length of 0, not their real size.
        EXPECT_EQ(+d.FileLength, size > 5 ? int32_t(size) : 0);
        EXPECT_EQ(song.IsValid(), e.version != 0);
        EXPECT_EQ(d.FileName, fixture(e.file).string());
    }
}

TEST(Analyze, TaggedFixture_ReadsEveryTagField) {
    Song song(fixture("mpeg1_44k_128k_stereo_tagged.mp3"));
    ASSERT_EQ(song.Analyze(), 0);
    EXPECT_TRUE(song.HasTag());
    EXPECT_EQ(song.Data.Title, "Tagged Title");
    EXPECT_EQ(song.Data.Artist, "Tagged Artist");
    EXPECT_EQ(song.Data.Album, "Tagged Album");
    EXPECT_EQ(song.Data.Year, "1999");
    EXPECT_EQ(song.Data.Comment, "Tagged Comment");
    EXPECT_EQ(+song.Data.Genre, 17);
    EXPECT_EQ(+song.Data.Track, 7);
    EXPECT_EQ(song.GetGenreName(), "Rock");
}

TEST(Analyze, FileFacts_DateAttributesAndLength) {
    const auto path = copyOf("mpeg1_44k_128k_stereo.mp3", ".hidden song.mp3");
    std::tm local{};
    local.tm_year = 2003 - 1900;
    local.tm_mon = 6;
    local.tm_mday = 14;
    local.tm_hour = 21;
    local.tm_min = 7;
    // An odd second on purpose: DOS time keeps 32 for it, which is why the time read back below is
    // one second less than the time written. The -1 for tm_isdst lets mktime work out whether
    // summer time applies.
    local.tm_sec = 33;
    local.tm_isdst = -1;
    const std::time_t written = std::mktime(&local);
    const timespec times[2] = {{written, 0}, {written, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

    Song song(path);
    ASSERT_EQ(song.Analyze(), 0);
    EXPECT_EQ(song.GetFileDateTime(), written - 1); // DOS time counts in 2 s steps
    // The upper half of a DOS date-time is the date: years since 1980 from bit 9, the month from
    // bit 5, then the day. 2003 gives 23, and tm_mon 6 is July, hence 7.
    EXPECT_EQ(uint32_t(song.Data.FileDate) >> 16, (23u << 9) | (7u << 5) | 14u);
    EXPECT_EQ(song.Data.FileAttr & 0x02, 0x02); // hidden: the name starts with "."
    EXPECT_EQ(song.Data.FileAttr & 0x20, 0x20); // archive: a regular file
    EXPECT_EQ(song.Data.FileAttr & 0x10, 0);
}

TEST(Analyze, MissingFile_GivesNotFoundTitleAndAsksTheHandler) {
    const auto dir = vardeck::test::makeTempDir("missing");
    TMPEGAudio song;
    song.AutoAnalyze = false;
    std::string seenName;
    // The handler gets the record with the file's name already in it, and its answer becomes
    // Analyze's result.
    song.OnOpenError = [&](TMPEGAudioRecord& record) {
        seenName = record.FileName.str();
        return int(AnswerIgnore);
    };
    song.SetFileName((dir / "a rather long missing song name.mp3").string());
    EXPECT_EQ(song.Analyze(), AnswerIgnore);
    EXPECT_EQ(seenName, (dir / "a rather long missing song name.mp3").string());
    // The title field holds 30 characters: "[not found: " takes 12, which leaves 18 for the name
    // and none for the closing bracket.
    EXPECT_EQ(song.Data.Title, "[not found: a rather long miss");
    EXPECT_EQ(song.Data.Artist, "[notag]");
    EXPECT_FALSE(song.IsValid());

    song.OnOpenError = nullptr;
    EXPECT_EQ(song.Analyze(), -1);
}

TEST(Analyze, HandlerAnswerRetry_RepeatsTheAttempt) {
    const auto path = vardeck::test::makeTempDir("retry") / "later.mp3";
    TMPEGAudio song;
    song.AutoAnalyze = false;
    int asked = 0;
    // The file appears while the handler runs, so the second attempt succeeds and no further
    // question is asked. A second call would fail at copy_file, whose target would then exist.
    song.OnOpenError = [&](TMPEGAudioRecord&) {
        ++asked;
        fs::copy_file(fixture("mpeg1_44k_128k_stereo.mp3"), path); // the user fixes it
        return int(AnswerRetry);
    };
    song.SetFileName(path.string());
    EXPECT_EQ(song.Analyze(), 0);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(+song.Data.BitRate, 128);
}

TEST(Analyze, StandardHandler_IsTheOneInstalledAtTheTimeOfTheError) {
    TMPEGAudio song; // made before the handler is installed
    song.AutoAnalyze = false;
    song.SetFileName("/nonexistent/song.mp3");
    EXPECT_EQ(song.Analyze(), AnswerIgnore); // the default standard handler
    // The song was made before this call and still uses the new handler, so a new object looks up
    // the standard handler when the error happens instead of keeping a copy of it.
    setStandardOpenErrorHandler([](TMPEGAudioRecord&) { return int(AnswerCancel); });
    EXPECT_EQ(song.Analyze(), AnswerCancel);
    // The standard handler is shared by the whole process. Left in place, it would answer Cancel
    // for songs in later tests.
    setStandardOpenErrorHandler(nullptr);
}

TEST(Analyze, NotAFile_IsTreatedAsMissingWithoutBlocking) {
    const auto dir = vardeck::test::makeTempDir("special");
    const auto fifo = dir / "pipe.mp3";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir / "folder.mp3");
    // Opening a pipe that has no writer blocks, and /dev/zero never ends, so the kind of file has
    // to be checked before it is opened and read.
    for (const auto& path : {fifo, dir / "folder.mp3", fs::path("/dev/zero")}) {
        SCOPED_TRACE(path);
        Song song(path);
        EXPECT_EQ(song.Analyze(), -1);
        EXPECT_EQ(song.Data.Title, "[not found: " + path.filename().string() + "]");
    }
}

TEST(Analyze, UnreadableFile_GivesTheSystemErrorCode) {
    const auto path = copyOf("mpeg1_44k_128k_stereo.mp3", "locked.mp3");
    fs::permissions(path, fs::perms::none);
    // The permission bits do not stop root, so the attempt goes through runWithFilePermissions.
    // The result is the positive system code, distinct from the -1 of a missing file.
    EXPECT_EQ(vardeck::test::runWithFilePermissions([&] { return Song(path).Analyze(); }), EACCES);
}

TEST(Analyze, SparseFileOver4GiB_ClampsLengthAndDuration) {
    const auto path = copyOf("mpeg1_44k_128k_stereo_noinfo.mp3", "huge.mp3");
    // Extends the copy to 5 GiB without writing the data. off_t is needed because 5 << 30 does not
    // fit an int. At 128 kbit/s that would be some 335,000 seconds, well past the 65535 at which
    // the duration stops.
    ASSERT_EQ(truncate(path.c_str(), off_t(5) << 30), 0);
    Song song(path);
    EXPECT_EQ(song.Analyze(), 0);
    EXPECT_EQ(+song.Data.FileLength, INT32_MAX);
    EXPECT_EQ(+song.Data.Duration, 65535);
    EXPECT_EQ(+song.Data.BitRate, 128);
    EXPECT_EQ(song.Data.Title, "huge.mp3");
}

TEST(Analyze, RelativeName_IsExpandedAgainstTheCurrentFolder) {
    const auto path = copyOf("mpeg1_44k_128k_stereo.mp3", "relative.mp3");
    const auto previous = fs::current_path();
    fs::current_path(path.parent_path() / "..");
    // "sub" does not exist, so the system would refuse this path as it stands. It works because
    // "sub/.." is removed from the text of the name first.
    Song song("./" + path.parent_path().filename().string() + "/sub/../relative.mp3");
    EXPECT_EQ(song.Analyze(), 0);
    // The current folder belongs to the whole process, so it is put back before the checks.
    fs::current_path(previous);
    EXPECT_EQ(song.FileName(), path.string());
    EXPECT_EQ(song.GetShortFileName(), path.string());
}

TEST(Analyze, MessagePump_RunsWhileScanningAFile) {
    int pumped = 0;
    // The pump is global too, and this one refers to a local variable, so it has to be removed
    // before the test returns.
    setMessagePump([&] { ++pumped; });
    Song song(fixture("junk1000_mpeg1_44k_128k_stereo.mp3"));
    song.Analyze();
    setMessagePump(nullptr);
    EXPECT_EQ(pumped, 3); // at 300, 600 and 900
}

TEST(Song, NewObject_HasDefaultsAndAnAllZeroRecord) {
    TMPEGAudio song;
    // A new object holds zeros, not the "BAD" and "[notag]" values that ResetData writes.
    // Comparing the raw bytes covers the whole record without naming its fields.
    const TMPEGAudioRecord zero{};
    EXPECT_EQ(std::memcmp(&song.Data, &zero, sizeof zero), 0);
    EXPECT_EQ(song.UnknownArtist, "Unknown Artist");
    EXPECT_EQ(song.UnknownTitle, "Unknown Title");
    EXPECT_TRUE(song.AutoAnalyze);
    // 30 is 2 + 4 + 8 + 16. The 8 stands for CD-ROM drives, as the volume search further down
    // shows.
    EXPECT_EQ(song.DriveTypeMask, 30);
    EXPECT_EQ(song.ScanLimit, 0);
    EXPECT_TRUE(bool(song.OnOpenError));
}

TEST(Song, SetFileName_AnalysesWhenAutoAnalyzeAndCutsTo255) {
    TMPEGAudio song;
    song.SetFileName(fixture("mpeg1_44k_128k_stereo.mp3").string());
    EXPECT_EQ(+song.Data.BitRate, 128);

    TMPEGAudio manual;
    manual.AutoAnalyze = false;
    // The name has 301 characters. The record keeps the first 255, while FileName() gives back the
    // whole.
    manual.SetFileName("/" + std::string(300, 'x'));
    EXPECT_EQ(manual.Data.FileName.length, 255);
    EXPECT_EQ(+manual.Data.BitRate, 0);
    EXPECT_EQ(manual.FileName(), "/" + std::string(300, 'x'));
}

TEST(Song, PathLongerThanTheRecord_StillAnalysesAndKeepsTheWholeName) {
    // Deep folders with multi-byte names pass 255 bytes easily.
    fs::path folder = vardeck::test::makeTempDir("long");
    // Six folder names of 50 letters with their separators come to 306 characters, past the
    // record's 255 whatever the temporary folder is called.
    for (int i = 0; i < 6; ++i)
        folder /= std::string(50, static_cast<char>('a' + i));
    fs::create_directories(folder);
    const fs::path song = folder / "Artist - Title.mp3";
    fs::copy_file(fixture("mpeg1_44k_128k_stereo.mp3"), song);
    ASSERT_GT(song.string().size(), 255u);

    // Opening the file by the record's cut name would fail, so a result of 0 shows that the whole
    // name is used. The title, too, is parsed from the part beyond the cut.
    Song analysed(song.string());
    EXPECT_EQ(analysed.Analyze(), 0);
    EXPECT_EQ(analysed.FileName(), song.string());
    EXPECT_EQ(+analysed.Data.BitRate, 128);
    EXPECT_EQ(analysed.GetExtractedTitle(), "Title");

    // The whole name is kept apart from the record, so ResetData has to clear both.
    analysed.ResetData();
    EXPECT_EQ(analysed.FileName(), "");
}

TEST(Song, ResetData_GivesTheResetValues) {
    Song song(fixture("mpeg1_44k_128k_stereo_tagged.mp3"));
    // Analysing first fills the fields from the tag, so the values below can come only from the
    // reset.
    song.Analyze();
    song.ResetData();
    const auto& d = song.Data;
    EXPECT_EQ(d.TagId, "BAD");
    for (const auto* text : {&d.Title, &d.Artist, &d.Album, &d.Comment})
        EXPECT_EQ(*text, "[notag]");
    EXPECT_EQ(d.Year, "    ");
    EXPECT_EQ(+d.Genre, 255);
    EXPECT_TRUE(d.FileName.empty());
    EXPECT_EQ(+d.FileLength, 0);
    EXPECT_EQ(+d.FileDate, 0);
    EXPECT_FALSE(song.IsValid());
}

TEST(Song, SetTexts_StoreIntoTheRecordCut) {
    TMPEGAudio song;
    // Each text is cut to the width of its field: 40 letters to 30, the year to 4.
    song.SetTitle(std::string(40, 't'));
    song.SetYear("19999");
    song.SetGenre(3);
    song.SetTrack(12);
    EXPECT_EQ(song.Data.Title, std::string(30, 't'));
    EXPECT_EQ(song.Data.Year, "1999");
    EXPECT_EQ(+song.Data.Genre, 3);
    EXPECT_EQ(+song.Data.Track, 12);
}

TEST(Song, NameTables) {
    TMPEGAudio song;
    const char* versions[] = {"Unknown", "1.0", "2.0", "2.5"};
    const char* layers[] = {"Unknown", "I", "II", "III"};
    const char* modes[] = {"Stereo", "Joint-Stereo", "Dual-Channel", "Single-Channel"};
    for (uint8_t i = 0; i < 4; ++i) {
        song.Data.Version = song.Data.Layer = song.Data.Mode = i;
        EXPECT_EQ(song.GetVersionName(), versions[i]);
        EXPECT_EQ(song.GetLayerName(), layers[i]);
        EXPECT_EQ(song.GetModeName(), modes[i]);
    }
    // An index past the end of a name table gives "Unknown" instead of reading beyond it.
    song.Data.Version = song.Data.Layer = song.Data.Mode = 200; // a damaged record
    EXPECT_EQ(song.GetVersionName(), "Unknown");
    EXPECT_EQ(song.GetModeName(), "Unknown");
}

TEST(Song, FileNameParsing) {
    struct Case {
        const char* name;
        const char* extractedArtist;
        const char* extractedTitle;
        const char* guessedArtist;
        const char* guessedTitle;
    };
    // The name is split at its first dash, so "C - D" stays whole. Blanks around that dash and at
    // the start are dropped, but one before the extension stays. The extension starts at the last
    // dot: "Song.Live.mp2" gives "Song.Live". A missing half is empty when extracted and the
    // unknown text when guessed.
    const Case cases[] = {
        {"Artist - Title.mp3", "Artist", "Title", "Artist", "Title"},
        {"Title.mp3", "", "", "Unknown Artist", "Unknown Title"},
        {"  A B  -  C - D .mp3", "A B", "C - D ", "A B", "C - D "},
        {"Band-Song.Live.mp2", "Band", "Song.Live", "Band", "Song.Live"},
        {"Band - NoExtension", "Band", "NoExtension", "Band", "NoExtension"},
        {"- Title Only.mp3", "", "Title Only", "Unknown Artist", "Title Only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TMPEGAudio song;
        song.AutoAnalyze = false;
        // The dashes in the folder must not count: only the last part of the path is parsed.
        song.SetFileName(std::string("/music/folder-with-dash/") + c.name); // no tag
        EXPECT_EQ(song.GetExtractedArtist(), c.extractedArtist);
        EXPECT_EQ(song.GetExtractedTitle(), c.extractedTitle);
        EXPECT_EQ(song.GetGuessedArtist(), c.guessedArtist);
        EXPECT_EQ(song.GetGuessedTitle(), c.guessedTitle);
    }
}

TEST(Song, TitleAndArtist_UseTheUnknownTextsOnlyWithoutTag) {
    Song tagged(fixture("mpeg1_44k_128k_stereo_tagged.mp3"));
    tagged.Analyze();
    EXPECT_EQ(tagged.GetTitle(), "Tagged Title");
    EXPECT_EQ(tagged.GetGuessedArtist(), "Tagged Artist");

    const auto path = copyOf("mpeg1_44k_128k_stereo.mp3", "Some Band - Some Song.mp3");
    Song untagged(path);
    untagged.Analyze();
    EXPECT_EQ(untagged.GetTitle(), "Unknown Title");
    EXPECT_EQ(untagged.GetArtist(), "Unknown Artist");
    EXPECT_EQ(untagged.GetGuessedArtist(), "Some Band");
    // Analysis puts the file name into the title of a song without a tag. With no unknown text to
    // show instead, GetTitle gives that name; the playlist relies on this for its entries.
    untagged.UnknownTitle = "";
    EXPECT_EQ(untagged.GetTitle(), "Some Band - Some Song.mp3");
}

TEST(Song, FullPath_ReLocatesAMissingFileByVolumeLabel) {
    // Lines in the format of Linux's mountinfo, with a function that supplies the labels, so the
    // test needs neither drives nor discs. Only the second CD-ROM drive is labelled "DISC".
    const vardeck::platform::MountInfoVolumeTable volumes(
        "27 1 254:0 / / rw - ext4 /dev/vda rw\n"
        "41 27 11:0 / /media/cdrom ro - iso9660 /dev/sr0 ro\n"
        "42 27 11:1 / /media/cdrom1 ro - iso9660 /dev/sr1 ro\n",
        [](const vardeck::platform::MountEntry& e) { return e.source == "/dev/sr1" ? "DISC" : ""; },
        nullptr);
    TMPEGAudio song;
    song.AutoAnalyze = false;
    song.SetFileName("/media/cdrom/music/a.mp3");
    song.Data.VolumeLabel = "DISC";
    // Nothing exists at the stored path, so the label decides: the mount point "/media/cdrom" is
    // replaced by "/media/cdrom1", and the rest of the path is kept.
    EXPECT_EQ(song.GetFullPath(volumes), "/media/cdrom1/music/a.mp3");
    song.DriveTypeMask = 30 & ~8; // CD-ROM drives not searched
    EXPECT_EQ(song.GetFullPath(volumes), "/media/cdrom/music/a.mp3");

    const auto existing = fixture("mpeg1_44k_128k_stereo.mp3").string();
    // A file that is there is returned as it is, so no volume table has to be passed.
    song.SetFileName(existing);
    EXPECT_EQ(song.GetFullPath(), existing);
}

TEST(Song, FileDateTime_IsZeroForNoOrInvalidDates) {
    TMPEGAudio song;
    EXPECT_EQ(song.GetFileDateTime(), 0);
    // The date sits in the upper half: year 1 (1981), month 13, day 1. It must give 0 and not roll
    // over into January of the next year.
    song.Data.FileDate = int32_t((1u << 9 | 13u << 5 | 1u) << 16); // month 13
    EXPECT_EQ(song.GetFileDateTime(), 0);
}

} // namespace
