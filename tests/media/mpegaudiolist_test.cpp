// The playlist: adding, file types, M3U and PLS loading and saving.
#include "filepermissions.h"
#include "media/mpegaudiolist.h"
#include "testhome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

using namespace vardeck::media;
namespace fs = std::filesystem;

namespace {

const std::string Untagged = "mpeg1_44k_128k_stereo.mp3";
const std::string Tagged = "mpeg1_44k_128k_stereo_tagged.mp3";
const std::string LayerII = "mpeg1_44k_192k_stereo.mp2";

// Reads the bytes unchanged, so the tests can check line ends exactly. A file that cannot be
// opened gives an empty string.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void spit(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the next call reads it. Earlier content is replaced.
    std::ofstream(path, std::ios::binary) << text;
}

// A copy of a fixture at `target`.
std::string song(const fs::path& target, const std::string& fixture = Untagged) {
    // Overwriting lets a test ask for the same song twice, as the adding test does with "a.mp3".
    // The returned path can go straight to AddFile or into a list's text.
    fs::create_directories(target.parent_path());
    fs::copy_file(vardeck::test::fixtureDir() / fixture, target,
                  fs::copy_options::overwrite_existing);
    return target.string();
}

// `path` as a "file://" address spells it: every byte but unreserved ones
// and '/' as "%XX".
std::string percentEncoded(const std::string& path) {
    std::string out;
    // unsigned char matters twice: std::isalnum must not get a negative value, and a byte such as
    // 0xC3 has to print as "%C3" without sign extension.
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for '%', two hexadecimal digits and the closing NUL.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::vector<std::string> fileNames(const TMPEGAudioList& list) {
    std::vector<std::string> names;
    // FileName() and not Data.FileName, because the record cuts names at 255 bytes.
    for (int i = 0; i < list.Count(); ++i)
        names.push_back(list[i].FileName());
    return names;
}

// A list whose song handler answers `answer` and counts the questions.
struct CountingList {
    TMPEGAudioList list;
    int asked = 0;
    explicit CountingList(int answer = AnswerIgnore) {
        // The handler keeps a pointer to this object. A copy of a CountingList would go on
        // counting in the original, so the tests use it in place or by reference.
        list.OnFileOpenError = [this, answer](TMPEGAudioRecord&) {
            ++asked;
            return answer;
        };
    }
};

} // namespace

TEST(PlaylistAdd, AddFile_AppendsAnalysedSongs_SkipsOrStopsOnFailures) {
    const auto dir = vardeck::test::makeTempDir("add");
    CountingList ignoring;
    auto& list = ignoring.list;
    // AddFile returns the index of the new song, -1 for one that was skipped and -2 when adding is
    // to stop. Callers that load many songs rely on telling the last two apart.
    EXPECT_EQ(list.AddFile(song(dir / "a.mp3")), 0);
    EXPECT_EQ(list.AddFile(song(dir / "b.mp3", Tagged)), 1);
    EXPECT_EQ(list.AddFile((dir / "missing.mp3").string()), -1);
    EXPECT_EQ(ignoring.asked, 1);
    ASSERT_EQ(list.Count(), 2);
    // Playlist entries have empty placeholder texts.
    EXPECT_EQ(list[0].GetTitle(), "a.mp3");
    EXPECT_EQ(list[0].GetArtist(), "[notag]");
    EXPECT_EQ(list[1].GetTitle(), "Tagged Title");

    // Cancel leaves the list as empty as Ignore does; just the result differs.
    CountingList cancelling(AnswerCancel);
    EXPECT_EQ(cancelling.list.AddFile((dir / "missing.mp3").string()), -2);
    EXPECT_EQ(cancelling.list.Count(), 0);

    // Retry asks again; the second answer decides.
    TMPEGAudioList retrying;
    int answers = 0;
    retrying.OnFileOpenError = [&](TMPEGAudioRecord&) {
        return ++answers == 1 ? int(AnswerRetry) : int(AnswerIgnore);
    };
    EXPECT_EQ(retrying.AddFile((dir / "missing.mp3").string()), -1);
    EXPECT_EQ(answers, 2);

    TMPEGAudioList stopping;
    // Progress is reported after the song has been added, so returning false gives -2 and yet
    // leaves the song in the list. For a single file the name is the song's own and the count is 1
    // of 1.
    stopping.OnAddProgress = [](TMPEGAudio& item, const std::string& name, int number, int total) {
        EXPECT_EQ(name, item.FileName());
        EXPECT_EQ(number, 1);
        EXPECT_EQ(total, 1);
        return false;
    };
    EXPECT_EQ(stopping.AddFile(song(dir / "a.mp3")), -2);
    EXPECT_EQ(stopping.Count(), 1);

    // Deleting closes the gap: the tagged song moves from index 1 to 0.
    list.Delete(0);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0].GetTitle(), "Tagged Title");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(PlaylistFileType, ContentBeforeExtension) {
    const auto dir = vardeck::test::makeTempDir("type");
    spit(dir / "list.m3u", "a.mp3\r\n");
    spit(dir / "list.PLS", "[playlist]\r\n");
    spit(dir / "notes.txt", "hello there\n");
    spit(dir / "lower.bin", "mp3data and then some");
    spit(dir / "tiny.m3u", "");
    fs::create_directories(dir / "folder.m3u");
    // The first row is a real song named "song.m3u": its content wins over its extension. The
    // extension decides, in either letter case, when the content says nothing, as with the empty
    // "tiny.m3u". The text "mp3data" at the start marks song data even in a ".bin", and a folder
    // counts as missing whatever its name.
    struct Case {
        std::string path;
        int type;
    } const cases[] = {
        {song(dir / "song.m3u"), FileTypeMPEGAudio},
        {song(dir / "song.mp2", LayerII), FileTypeMPEGAudio},
        {song(dir / "single.mp1", "mpeg1_48k_128k_single_frame.mp1"), FileTypeUnknown},
        {(dir / "list.m3u").string(), FileTypeM3U},
        {(dir / "list.PLS").string(), FileTypePLS},
        {(dir / "tiny.m3u").string(), FileTypeM3U},
        {(dir / "notes.txt").string(), FileTypeUnknown},
        {(dir / "lower.bin").string(), FileTypeSongData},
        {(dir / "missing.m3u").string(), FileTypeMissing},
        {(dir / "folder.m3u").string(), FileTypeMissing},
    };
    const TMPEGAudioList list;
    for (const auto& c : cases)
        EXPECT_EQ(list.GetFileType(c.path), c.type) << c.path;
}

TEST(PlaylistM3U, LinesResolveAgainstTheListFolder) {
    const auto dir = vardeck::test::makeTempDir("m3u");
    const auto elsewhere = vardeck::test::makeTempDir("elsewhere");
    song(dir / "song.mp3");
    song(dir / "Sub" / "x.mp3", Tagged);
    const auto absolute = song(elsewhere / "abs.mp3");
    // A byte-order mark, Windows line ends, a blank line, a backslash, a
    // directive (no such file: skipped without a question), a lone CR.
    spit(dir / "list.m3u", "\xEF\xBB\xBFsong.mp3\r\n\r\n" + absolute +
                               "\r\nSub\\x.mp3\r\n#EXTM3U\rC:\\Music\\a.mp3\n");

    CountingList counting;
    auto& list = counting.list;
    std::vector<std::tuple<std::string, int, int>> progress;
    // A song from a list is reported twice, first by AddFile under the song's own name and then by
    // the loader under the list's name. The comparison keeps the loader's reports.
    list.OnAddProgress = [&](TMPEGAudio& item, const std::string& listName, int number, int total) {
        if (listName != item.FileName()) // AddFile's own report names the song
            progress.emplace_back(item.FileName(), number, total);
        return true;
    };
    // Loading returns the result for the last entry, not a count: -1 here although three songs
    // were added.
    EXPECT_EQ(list.LoadM3U((dir / "list.m3u").string()), -1); // the last line fails
    EXPECT_EQ(fileNames(list), (std::vector<std::string>{(dir / "song.mp3").string(), absolute,
                                                         (dir / "Sub/x.mp3").string()}));
    EXPECT_EQ(counting.asked, 1); // the drive-letter line
    // The number is the line's place in the list and the total is its line count. The blank line
    // counts, so the second song is reported as 3 of 6, but neither it nor the directive is
    // reported itself.
    EXPECT_EQ(progress, (std::vector<std::tuple<std::string, int, int>>{
                            {(dir / "song.mp3").string(), 1, 6},
                            {absolute, 3, 6},
                            {(dir / "Sub/x.mp3").string(), 4, 6}}));
}

TEST(PlaylistM3U, ExtendedLists_DirectivesSkippedSilently_HashNamesAFileOnlyWhenItExists) {
    const auto dir = vardeck::test::makeTempDir("extm3u");
    // This name starts like a directive. It loads because the file exists; the other "#" lines
    // name no file and are passed over.
    const auto hashed = song(dir / "#1 hit.mp3");
    const auto plain = song(dir / "plain.mp3");
    // The tvg-name value has a comma inside quotes, which must not end the attributes: the title
    // is "Radio One", not "b\",Radio One". Addresses are known by their scheme in either letter
    // case and keep their spelling.
    spit(dir / "ext.m3u", "#EXTM3U\r\n#EXTINF:200,Artist - Plain\r\nplain.mp3\r\n# a comment\r\n"
                          "#EXTINF:-1 tvg-name=\"a,b\",Radio One\r\nhttp://radio.example/one\r\n"
                          "#1 "
                          "hit.mp3\r\n#EXTINF:123,Unnamed\r\nHTTPS://radio.example/two.mp3\r\nicy:/"
                          "/radio.example/3\r\n"
                          "ftp://files.example/x.mp3\r\n#EXTVLCOPT:network-caching=1000\r\n");
    CountingList counting;
    auto& list = counting.list;
    int reported = 0;
    list.OnAddProgress = [&](TMPEGAudio&, const std::string&, int, int) {
        return ++reported, true;
    };
    // LoadFromFile picks the loader by the file's type, where LoadM3U and LoadPLS name it
    // outright.
    list.LoadFromFile((dir / "ext.m3u").string());
    EXPECT_EQ(counting.asked, 0);
    EXPECT_EQ(fileNames(list),
              (std::vector<std::string>{plain, "http://radio.example/one", hashed,
                                        "HTTPS://radio.example/two.mp3", "icy://radio.example/3",
                                        "ftp://files.example/x.mp3"}));
    EXPECT_EQ(reported, 2 + 6); // AddFile's own reports of the files, then one per entry
    // A song that analyses keeps its own facts; an internet entry keeps what
    // its list said about it, and is never analysed.
    EXPECT_FALSE(list[0].IsInternet());
    EXPECT_TRUE(list[0].ListedTitle.empty());
    // What #EXTINF says belongs to the next entry alone, so the last two have no title. A length
    // of -1, used for streams without an end, is stored as 0, while 123 is kept.
    const struct {
        int index;
        const char* title;
        int duration;
    } internet[] = {{1, "Radio One", 0}, {3, "Unnamed", 123}, {4, "", 0}, {5, "", 0}};
    for (const auto& e : internet) {
        EXPECT_TRUE(list[e.index].IsInternet()) << e.index;
        EXPECT_EQ(list[e.index].ListedTitle, e.title) << e.index;
        EXPECT_EQ(list[e.index].Data.Duration, e.duration) << e.index;
        // -1 comes back without a question to the handler, as the count of 0 at the end confirms.
        EXPECT_EQ(list[e.index].Analyze(), -1);
        EXPECT_EQ(list[e.index].GetFullPath(), list[e.index].FileName());
    }
    EXPECT_EQ(counting.asked, 0);
}

TEST(PlaylistSave, InternetEntries_SavedAsTheyWere_InM3UAndPLS) {
    const auto dir = vardeck::test::makeTempDir("radio");
    const auto local = song(dir / "local.mp3");
    // The keys are numbered from 1, and just the first entry has a title. "local.mp3" is relative
    // and must resolve against the folder of this list, while the addresses around it must not.
    spit(dir / "radio.pls",
         "[playlist]\nNumberOfEntries=3\nFile1=http://radio.example:8000/live\nTitle1=Live FM\n"
         "Length1=-1\nFile2=local.mp3\nFile3=https://radio.example/aac\n");
    CountingList counting;
    auto& list = counting.list;
    list.LoadFromFile((dir / "radio.pls").string());
    ASSERT_EQ(fileNames(list), (std::vector<std::string>{"http://radio.example:8000/live", local,
                                                         "https://radio.example/aac"}));
    EXPECT_EQ(list[0].ListedTitle, "Live FM");
    EXPECT_EQ(counting.asked, 0);

    // Relative and valid-only: the addresses stay as they were.
    ASSERT_EQ(list.SaveM3U((dir / "out.m3u").string(), false, true, true, false), 0);
    // The "#EXTM3U" line appears because an entry has a title to save; lists without titles are
    // written without it. The unknown length, held as 0, goes out as -1, and entries without a
    // title get no #EXTINF line.
    EXPECT_EQ(slurp(dir / "out.m3u"),
              "#EXTM3U\r\n#EXTINF:-1,Live FM\r\nhttp://radio.example:8000/live\r\n"
              "local.mp3\r\nhttps://radio.example/aac\r\n");
    // The four flags are, in order: append, relative paths, valid songs only, selected songs only.
    // An internet entry passes the valid-only flag although it is never analysed.
    ASSERT_EQ(list.SavePLS((dir / "out.pls").string(), false, true, true, false), 0);
    EXPECT_EQ(slurp(dir / "out.pls"),
              "[playlist]\r\nfile1=http://radio.example:8000/live\r\nTitle1=Live FM\r\n"
              "Length1=-1\r\nfile2=local.mp3\r\nfile3=https://radio.example/aac\r\n"
              "NumberOfEntries=3\r\n");
    // What was saved loads back the same, titles included; a shuffle keeps
    // the internet entries.
    for (const char* saved : {"out.m3u", "out.pls"}) {
        // Each saved list goes into a new TMPEGAudioList, so names and titles can come only from
        // the file.
        TMPEGAudioList again;
        again.LoadFromFile((dir / saved).string());
        EXPECT_EQ(fileNames(again), fileNames(list)) << saved;
        EXPECT_EQ(again[0].ListedTitle, "Live FM") << saved;
    }
    // A picker that returns 0 each time makes the outcome repeatable: the order stays as it was,
    // and the check is that titles and addresses survive the sorting.
    list.RandomSort([](int) { return 0; });
    EXPECT_EQ(fileNames(list), (std::vector<std::string>{"http://radio.example:8000/live", local,
                                                         "https://radio.example/aac"}));
    EXPECT_EQ(list[0].ListedTitle, "Live FM");
}

TEST(PlaylistM3U, LinesInTheCodePageOrInTheFileSystemsBytes) {
    const auto dir = vardeck::test::makeTempDir("codepage");
    const auto utf8Name = song(dir / "caf\xC3\xA9.mp3");
    const auto latin1Name = song(dir / "na\xEFve.mp3"); // not UTF-8 on disk
    // Each line is matched both ways. "caf\xE9" names no file by its bytes, but read in the code
    // page it becomes the UTF-8 name on disk. "na\xEFve" matches the bytes on disk directly.
    spit(dir / "list.m3u", "caf\xE9.mp3\r\nna\xEFve.mp3\r\n");
    TMPEGAudioList list;
    // The result is the index of the last song added, so 1 means two songs.
    EXPECT_EQ(list.LoadM3U((dir / "list.m3u").string()), 1);
    EXPECT_EQ(fileNames(list), (std::vector<std::string>{utf8Name, latin1Name}));
}

TEST(PlaylistM3U, ListThatCannotBeRead_AsksTheListHandler) {
    const std::string missing = (vardeck::test::makeTempDir("nolist") / "none.m3u").string();
    // Retry tries the list again and asks again if it still fails, so the third row takes three
    // questions before Cancel gives -2. Ignore gives -1.
    struct Case {
        std::vector<int> answers;
        int result;
    } const cases[] = {
        {{AnswerCancel}, -2}, {{AnswerIgnore}, -1}, {{AnswerRetry, AnswerRetry, AnswerCancel}, -2}};
    for (const auto& c : cases) {
        TMPEGAudioList list;
        std::size_t asked = 0;
        list.OnListOpenError = [&](const std::string& name) {
            EXPECT_EQ(name, missing);
            // The index wraps so that LoadPLS gets the same answers from the start after LoadM3U
            // has used them up. That is why the expected count is twice the number of answers.
            return c.answers[asked++ % c.answers.size()];
        };
        EXPECT_EQ(list.LoadM3U(missing), c.result);
        EXPECT_EQ(list.LoadPLS(missing), c.result);
        EXPECT_EQ(asked, 2 * c.answers.size());
    }
    TMPEGAudioList unhandled;
    // Without a handler a list that cannot be read counts as ignored.
    unhandled.OnListOpenError = nullptr;
    EXPECT_EQ(unhandled.LoadM3U(missing), -1);
}

TEST(PlaylistM3U, StopsWhenProgressSaysSo_AndOnCancel) {
    const auto dir = vardeck::test::makeTempDir("stop");
    spit(dir / "list.m3u",
         song(dir / "a.mp3") + "\n" + "missing.mp3\n" + song(dir / "b.mp3") + "\n");
    // The second line fails and Cancel ends the load there, so "b.mp3" on the third line is never
    // reached.
    CountingList cancelling(AnswerCancel);
    EXPECT_EQ(cancelling.list.LoadM3U((dir / "list.m3u").string()), -2);
    EXPECT_EQ(cancelling.list.Count(), 1); // songs already added stay

    TMPEGAudioList stopping;
    int calls = 0;
    // The first call is AddFile's report on "a.mp3", the second the loader's report on the same
    // song. False at the second call therefore stops the load with one song in the list.
    stopping.OnAddProgress = [&](TMPEGAudio&, const std::string&, int, int) { return ++calls < 2; };
    EXPECT_EQ(stopping.LoadM3U((dir / "list.m3u").string()), -2);
    EXPECT_EQ(stopping.Count(), 1);
}

TEST(PlaylistM3U, BadListsLoadWhatTheyCan) {
    const auto dir = vardeck::test::makeTempDir("bad");
    const auto good = song(dir / "good.mp3");
    // A repeatable pattern instead of random bytes. 7919 is odd, so each run of 256 steps produces
    // each byte value once, NUL and both line-end characters included.
    std::string garbage;
    for (int i = 0; i < 4096; ++i)
        garbage += char((i * 7919 + 13) % 256);
    // A bad line must not cost the good ones after it: the line of 100,000 characters is longer
    // than a Linux path may be, and the song on the next line still loads. The row with the NUL
    // gives its length, since a plain literal would stop there.
    struct Case {
        const char* what;
        std::string text;
        int count;
    } const cases[] = {
        {"binary garbage", garbage, 0},
        {"a line of 100,000 characters", std::string(100000, 'x') + "\n" + good + "\n", 1},
        {"nothing but line ends", "\r\n\n\r\r\n", 0},
        {"NUL bytes", std::string("go\0od.mp3\n", 10) + good, 1},
        {"backslashes only", "\\\\\\\n", 0},
    };
    for (const auto& c : cases) {
        spit(dir / "bad.m3u", c.text);
        TMPEGAudioList list;
        list.LoadM3U((dir / "bad.m3u").string());
        EXPECT_EQ(list.Count(), c.count) << c.what;
    }
}

TEST(PlaylistPLS, FileKeysFromZeroToNumberOfEntries) {
    const auto dir = vardeck::test::makeTempDir("pls");
    song(dir / "zero.mp3");
    song(dir / "one.mp3");
    song(dir / "three.mp3");
    song(dir / "four.mp3");
    song(dir / "sub" / "x.mp3");
    // Only the [playlist] section counts, in either letter case. Of two File1 keys the first wins,
    // "File01" is not File1, and the empty File2 is skipped. NumberOfEntries=4 means keys 0 to 4,
    // so File4 loads and File5 does not.
    spit(dir / "list.pls", "[Other]\r\nFile1=ignored.mp3\r\n[PlayList]\r\nfile3=three.mp3\r\nFile0="
                           "zero.mp3\r\nFILE1 = one.mp3\r\n"
                           "File1=dup.mp3\r\nFile01=leading-zero.mp3\r\nFile2=\r\nFile4=four."
                           "mp3\r\nFile5=sub\\x.mp3\r\n"
                           "NumberOfEntries=4\r\n");
    CountingList counting;
    std::vector<std::pair<int, int>> progress;
    counting.list.OnAddProgress = [&](TMPEGAudio& item, const std::string& listName, int number,
                                      int total) {
        if (listName != item.FileName())
            progress.emplace_back(number, total);
        return true;
    };
    // 3 is the index of the last song added, not the number of keys read.
    EXPECT_EQ(counting.list.LoadPLS((dir / "list.pls").string()), 3);
    EXPECT_EQ(
        fileNames(counting.list),
        (std::vector<std::string>{(dir / "zero.mp3").string(), (dir / "one.mp3").string(),
                                  (dir / "three.mp3").string(), (dir / "four.mp3").string()}));
    // The number reported is the key plus one, while the total is NumberOfEntries. Starting at
    // File0 therefore makes the last report 5 of 4, and the empty File2 leaves out number 3.
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 4}, {2, 4}, {4, 4}, {5, 4}}));
    EXPECT_EQ(counting.asked, 0);

    // A huge count costs only the keys present.
    spit(dir / "huge.pls", "[playlist]\nNumberOfEntries=2147483647\nFile5=sub/x.mp3\n");
    // Trying each key up to 2147483647 in turn would take far too long, so the loader has to go by
    // the keys that are in the file.
    TMPEGAudioList huge;
    EXPECT_EQ(huge.LoadPLS((dir / "huge.pls").string()), 0);
    EXPECT_EQ(huge.Count(), 1);

    spit(dir / "none.pls", "no ini at all \x01\x02\xFF");
    TMPEGAudioList none;
    // Text without a playlist section adds nothing and gives -1 without an exception.
    EXPECT_EQ(none.LoadPLS((dir / "none.pls").string()), -1);
    EXPECT_EQ(none.Count(), 0);
}

TEST(PlaylistLinux, M3u8AndFileAddressesLoad) {
    const auto dir = vardeck::test::makeTempDir("linuxlists");
    const auto spaced = song(dir / "a b\xC3\xA9.mp3");
    const auto plain = song(dir / "sub" / "x.mp3");
    const auto latin1 = song(dir / "na\xEFve.mp3");
    const auto utf8 = song(dir / "caf\xC3\xA9.mp3");
    // An address may name this machine as "localhost" or leave the host out, and its scheme may be
    // in capitals. One that names another host must not be taken for a local file, even though the
    // path in it exists here.
    const std::string body = "file://" + percentEncoded(spaced) + "\n#EXTM3U\nFILE://localhost" +
                             percentEncoded(plain) + "\nfile://elsewhere" + plain +
                             "\nna\xEFve.mp3\ncaf\xE9.mp3\n";
    spit(dir / "list.m3u8", body);
    spit(dir / "list.m3u", body);

    CountingList m3u8;
    EXPECT_EQ(m3u8.list.GetFileType((dir / "list.m3u8").string()), FileTypeM3U);
    m3u8.list.LoadFromFile((dir / "list.m3u8").string());
    // UTF-8 by its name: the Latin-1 line names the file with those bytes,
    // and is not read in the code page.
    EXPECT_EQ(fileNames(m3u8.list), (std::vector<std::string>{spaced, plain, latin1}));
    EXPECT_EQ(m3u8.asked, 2); // another machine's file, "caf\xE9"

    // The same lines in an ".m3u" read the code page as before.
    CountingList m3u;
    m3u.list.LoadFromFile((dir / "list.m3u").string());
    // The line "caf\xE9.mp3" makes the difference: in an ".m3u" the code page turns it into the
    // UTF-8 name, which gives the fourth song.
    EXPECT_EQ(fileNames(m3u.list), (std::vector<std::string>{spaced, plain, latin1, utf8}));
}

TEST(PlaylistLinux, PlsWithoutNumberOfEntries_ReadsTheEntriesPresent) {
    const auto dir = vardeck::test::makeTempDir("plsnocount");
    const auto zero = song(dir / "zero.mp3");
    const auto two = song(dir / "two.mp3");
    const auto nine = song(dir / "nine.mp3");
    // The keys are out of order on purpose: entries load by number, not by their place in the
    // file, and the empty File3 is skipped.
    spit(dir / "list.pls", "[playlist]\nFile9=nine.mp3\nFile0=zero.mp3\nFile2=two.mp3\nFile3=\n");
    std::vector<std::pair<int, int>> progress;
    TMPEGAudioList list;
    list.OnAddProgress = [&](TMPEGAudio& item, const std::string& listName, int number, int total) {
        if (listName != item.FileName())
            progress.emplace_back(number, total);
        return true;
    };
    EXPECT_EQ(list.LoadPLS((dir / "list.pls").string()), 2);
    EXPECT_EQ(fileNames(list), (std::vector<std::string>{zero, two, nine}));
    // With no NumberOfEntries the highest key, 9, serves as the total. The number is again the key
    // plus one, so File9 is reported as 10.
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 9}, {3, 9}, {10, 9}}));
}

TEST(PlaylistLinux, WindowsListsFindFilesDifferingOnlyInLetterCase) {
    const auto dir = vardeck::test::makeTempDir("lettercase");
    const auto deep = song(dir / "Music" / "Album One" / "Track.MP3");
    const auto twinUpper = song(dir / "Twin.mp3");
    song(dir / "twin.mp3");
    const auto exact = song(dir / "Same.mp3");
    song(dir / "same.mp3");
    // Folder names are matched without regard to letter case at each level, as well as the file's
    // name. An exact match is taken first. If there is none, a single match is needed: "TWIN.MP3"
    // fits both "Twin.mp3" and "twin.mp3", so neither loads.
    const struct {
        std::string line;
        std::string expected; // empty: not found
    } cases[] = {
        {"MUSIC\\album one\\track.mp3", deep},
        {(dir / "music/ALBUM ONE/Track.mp3").string(), deep},
        {"TWIN.MP3", ""},        // two files match: neither is taken
        {"Twin.mp3", twinUpper}, // written exactly: taken as it is
        {"Same.mp3", exact},
        {"music\\nothing.mp3", ""},
    };
    for (const auto& c : cases) {
        // The list is written anew for each row, so its one line alone decides the result.
        spit(dir / "list.m3u", c.line + "\r\n");
        CountingList counting;
        counting.list.LoadM3U((dir / "list.m3u").string());
        EXPECT_EQ(fileNames(counting.list), c.expected.empty()
                                                ? std::vector<std::string>{}
                                                : std::vector<std::string>{c.expected})
            << c.line;
    }
}

TEST(PlaylistSave, M3U_RelativeAndAbsolute_RoundTrip) {
    const auto dir = vardeck::test::makeTempDir("save");
    const auto other = vardeck::test::makeTempDir("other");
    TMPEGAudioList list;
    list.AddFile(song(dir / "Lists" / "a.mp3"));
    list.AddFile(song(dir / "Lists" / "Sub" / "b.mp3"));
    list.AddFile(song(other / "c.mp3"));
    list.AddFile(song(dir / "lists" / "d.mp3")); // another folder on a case-sensitive system
    const auto m3u = dir / "Lists" / "out.m3u";

    ASSERT_EQ(list.SaveM3U(m3u.string(), false, true, false, false), 0);
    // A song in the list's folder or below it is written relative to that folder. Others keep
    // their absolute paths, among them the one in "lists", which differs from "Lists" by its first
    // letter.
    EXPECT_EQ(slurp(m3u), "a.mp3\r\nSub/b.mp3\r\n" + (other / "c.mp3").string() + "\r\n" +
                              (dir / "lists" / "d.mp3").string() + "\r\n");
    TMPEGAudioList loaded;
    loaded.LoadFromFile(m3u.string());
    // Relative lines resolve against the folder the list is loaded from, so both kinds lead back
    // to the same files.
    EXPECT_EQ(fileNames(loaded), fileNames(list));

    ASSERT_EQ(list.SaveM3U(m3u.string(), false, false, false, false), 0);
    EXPECT_EQ(slurp(m3u).substr(0, (dir / "Lists/a.mp3").string().size()),
              (dir / "Lists/a.mp3").string());
}

TEST(PlaylistSave, ValidOnlySelectedOnlyAndProgress) {
    const auto dir = vardeck::test::makeTempDir("flags");
    TMPEGAudioList list;
    list.AddFile(song(dir / "a.mp3"));
    // A zeroed record has version 0 and is therefore not valid. AddData puts it into the list
    // although its file does not exist, where AddFile would have asked the handler and added
    // nothing.
    TMPEGAudioRecord invalid{};
    invalid.FileName = (dir / "nothing.mp3").string();
    list.AddData(invalid);
    list.AddFile(song(dir / "c.mp3"));
    list[2].Data.Selected = 1;

    const auto m3u = dir / "x.m3u";
    const auto pls = dir / "x.pls";
    EXPECT_EQ(list.SaveM3U(m3u.string(), false, true, true, false), 0);
    EXPECT_EQ(slurp(m3u), "a.mp3\r\nc.mp3\r\n");
    EXPECT_EQ(list.SavePLS(pls.string(), false, true, true, false), 0);
    // An entry keeps its place in the list as its key, so leaving out the second gives file1 and
    // file3. NumberOfEntries is the size of the whole list, which lets a loader reach file3.
    EXPECT_EQ(slurp(pls), "[playlist]\r\nfile1=a.mp3\r\nfile3=c.mp3\r\nNumberOfEntries=3\r\n");
    EXPECT_EQ(list.SaveM3U(m3u.string(), false, true, false, true), 0);
    EXPECT_EQ(slurp(m3u), "c.mp3\r\n");

    std::vector<int> numbers;
    // The report comes before the entry is written: false at number 2 leaves the second entry out.
    // The save returns -2, but what was written before the stop is still put in place, and the PLS
    // gets its closing NumberOfEntries.
    list.OnSaveProgress = [&](TMPEGAudio&, int number) {
        numbers.push_back(number);
        return number < 2;
    };
    EXPECT_EQ(list.SaveM3U(m3u.string(), false, true, false, false), -2);
    EXPECT_EQ(slurp(m3u), "a.mp3\r\n");
    EXPECT_EQ(list.SavePLS(pls.string(), false, true, false, false), -2);
    EXPECT_EQ(slurp(pls), "[playlist]\r\nfile1=a.mp3\r\nNumberOfEntries=3\r\n");
    // Both saves stop at the second entry, so each of them reports 1 and 2.
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 1, 2}));
}

TEST(PlaylistSave, PLS_FreshAppendAndOtherSections) {
    const auto dir = vardeck::test::makeTempDir("plsave");
    const auto other = vardeck::test::makeTempDir("plother");
    TMPEGAudioList list;
    list.AddFile(song(dir / "Song one.mp3"));
    list.AddFile(song(other / "Song two.mp3"));
    const auto pls = dir / "a.pls";
    ASSERT_EQ(list.SavePLS(pls.string(), false, true, false, false), 0);
    EXPECT_EQ(slurp(pls), "[playlist]\r\nfile1=Song one.mp3\r\nfile2=" +
                              (other / "Song two.mp3").string() + "\r\nNumberOfEntries=2\r\n");

    // Appending continues the numbering: the same two songs become file3 and file4 and the count
    // rises to 4. The loaded list then ends at index 3.
    ASSERT_EQ(list.SavePLS(pls.string(), true, true, false, false), 0);
    TMPEGAudioList loaded;
    EXPECT_EQ(loaded.LoadFromFile(pls.string()), 3);
    EXPECT_EQ(loaded.Count(), 4);
    EXPECT_EQ(loaded[3].FileName(), (other / "Song two.mp3").string());

    // Without append the playlist section is written anew; others stay.
    spit(pls, "[Extra]\r\nKeep=1\r\n[playlist]\r\nfile9=old.mp3\r\nNumberOfEntries=9\r\n[Tail]"
              "\r\nx=y\r\n");
    ASSERT_EQ(list.SavePLS(pls.string(), false, true, false, false), 0);
    // The old section, file9 included, is taken out from between the other two and the new one
    // goes to the end after a blank line. If old keys stayed, songs no longer in the list would
    // load again.
    EXPECT_EQ(
        slurp(pls),
        "[Extra]\r\nKeep=1\r\n[Tail]\r\nx=y\r\n\r\n[playlist]\r\nfile1=Song one.mp3\r\nfile2=" +
            (other / "Song two.mp3").string() + "\r\nNumberOfEntries=2\r\n");
}

TEST(PlaylistSave, M3UAppendKeepsAppending) {
    const auto dir = vardeck::test::makeTempDir("append");
    TMPEGAudioList list;
    list.AddFile(song(dir / "a.mp3"));
    const auto m3u = dir / "x.m3u";
    // Without a line end added first, the appended entry would join this one as "first.mp3a.mp3".
    // The second append finds a line end and adds no other.
    spit(m3u, "first.mp3"); // its last line has no line end
    ASSERT_EQ(list.SaveM3U(m3u.string(), true, true, false, false), 0);
    ASSERT_EQ(list.SaveM3U(m3u.string(), true, true, false, false), 0);
    EXPECT_EQ(slurp(m3u), "first.mp3\r\na.mp3\r\na.mp3\r\n");
    // Appending to a list that is not there yet makes it.
    ASSERT_EQ(list.SaveM3U((dir / "new.m3u").string(), true, true, false, false), 0);
    EXPECT_EQ(slurp(dir / "new.m3u"), "a.mp3\r\n");
}

TEST(PlaylistSave, FailedSaveLeavesTheOldFile) {
    const auto dir = vardeck::test::makeTempDir("atomic");
    TMPEGAudioList list;
    list.AddFile(song(dir / "a.mp3"));
    for (const char* name : {"ro.m3u", "ro.pls"}) {
        const auto target = dir / name;
        spit(target, "old content\r\n");
        // The folder itself stays writable, so a new file could still be renamed over this one.
        // The -1 expected below shows that a save respects the list's own read-only bits.
        fs::permissions(target,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        const bool pls = std::string_view(name).ends_with(".pls");
        for (const bool append : {false, true}) {
            const int result = pls ? list.SavePLS(target.string(), append, true, false, false)
                                   : list.SaveM3U(target.string(), append, true, false, false);
            EXPECT_EQ(result, -1) << name << append;
            EXPECT_EQ(slurp(target), "old content\r\n") << name << append;
        }
    }
    // A save does not create folders: the call fails, and "no" must not exist afterwards.
    const auto missingFolder = dir / "no" / "such" / "x.m3u";
    EXPECT_EQ(list.SaveM3U(missingFolder.string(), false, false, false, false), -1);
    EXPECT_EQ(list.SavePLS((dir / "no" / "x.pls").string(), false, false, false, false), -1);
    EXPECT_FALSE(fs::exists(dir / "no"));
    for (const auto& entry : fs::directory_iterator(dir)) // no temporary files left behind
        EXPECT_TRUE(entry.path().extension() == ".mp3" || entry.path().extension() == ".m3u" ||
                    entry.path().extension() == ".pls")
            << entry.path();

    // An empty list writes nothing at all.
    TMPEGAudioList empty;
    // This succeeds with 0 yet makes no file, so a caller cannot take 0 as proof that the list
    // exists.
    EXPECT_EQ(empty.SaveM3U((dir / "empty.m3u").string(), false, false, false, false), 0);
    EXPECT_FALSE(fs::exists(dir / "empty.m3u"));
}

TEST(PlaylistSave, RefusedNamesAndFolders_ReturnMinusOneWithoutThrowing) {
    const auto dir = vardeck::test::makeTempDir("refused");
    TMPEGAudioList list;
    list.AddFile(song(dir / "a.mp3"));
    // Linux allows 255 bytes for one name in a path. Here the list's own name is too long, in the
    // next line a folder's name. The std::filesystem calls without an error_code throw on such
    // names, so the save has to turn that into -1.
    const std::string tooLong = (dir / (std::string(300, 'n') + ".m3u")).string();
    const std::string underTooLong = (dir / std::string(300, 'f') / "x.m3u").string();
    const auto locked = dir / "locked";
    fs::create_directories(locked);
    // The folder can be listed and entered but takes no new files.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec,
                    fs::perm_options::replace);
    for (const std::string& name : {tooLong, underTooLong, (locked / "new.m3u").string()}) {
        for (const bool append : {false, true}) {
            // The whole attempt comes down to one number: 0 when both saves returned -1, 1 when
            // one of them did not, and 99 when an exception got out.
            const int status = vardeck::test::runWithFilePermissions([&] {
                int m3u = 0, pls = 0;
                try {
                    m3u = list.SaveM3U(name, append, true, false, false);
                    pls = list.SavePLS(name + ".pls", append, true, false, false);
                } catch (...) {
                    return 99;
                }
                return m3u == -1 && pls == -1 ? 0 : 1;
            });
            EXPECT_EQ(status, 0) << name.substr(0, 80) << " append " << append;
        }
    }
    // A name as long as names may be still saves (the temporary name must
    // not grow it beyond that).
    const auto longest = dir / (std::string(251, 'm') + ".m3u");
    // 251 letters and ".m3u" make exactly 255 bytes.
    EXPECT_EQ(list.SaveM3U(longest.string(), false, false, false, false), 0);
    EXPECT_EQ(slurp(longest), list[0].FileName() + "\r\n");
    fs::permissions(locked, fs::perms::owner_all, fs::perm_options::replace);
}

TEST(PlaylistSave, LinksUmaskAndReadOnlyFolders) {
    const auto dir = vardeck::test::makeTempDir("savefs");
    TMPEGAudioList list;
    list.AddFile(song(dir / "a.mp3"));
    const std::string expected = list[0].FileName() + "\r\n";

    // Through a symbolic link (relative, two hops): the target gets the list.
    const auto real = dir / "lists" / "real.m3u";
    spit(real, "old\r\n");
    // Each link's target is relative, so it must be resolved against the folder that holds the
    // link, not against the current folder.
    fs::create_symlink("lists/real.m3u", dir / "hop.m3u");
    fs::create_symlink("hop.m3u", dir / "link.m3u");
    for (const bool pls : {false, true}) {
        // The PLS round starts from an empty file, because text outside the playlist section would
        // be kept and change the expected result.
        spit(real, pls ? "" : "old\r\n");
        const auto link = dir / "link.m3u";
        EXPECT_EQ(pls ? list.SavePLS(link.string(), false, false, false, false)
                      : list.SaveM3U(link.string(), false, false, false, false),
                  0);
        // Renaming a new file onto the link's own name would replace the link, so the save has to
        // follow both hops and write at the far end.
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_TRUE(fs::is_symlink(dir / "hop.m3u"));
        EXPECT_EQ(slurp(real),
                  pls ? "[playlist]\r\nfile1=" + list[0].FileName() + "\r\nNumberOfEntries=1\r\n"
                      : expected);
    }

    // A loop of links names no file: nothing is written, the links stay.
    fs::create_symlink("loop-b.m3u", dir / "loop-a.m3u");
    fs::create_symlink("loop-a.m3u", dir / "loop-b.m3u");
    // Following the links has to end here too, instead of going round for ever.
    EXPECT_EQ(list.SaveM3U((dir / "loop-a.m3u").string(), false, false, false, false), -1);
    EXPECT_TRUE(fs::is_symlink(dir / "loop-a.m3u"));

    // A new file gets what the user's mask allows.
    for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(002)}) {
        // The mask belongs to the whole process, so it is put back right after the save, before a
        // failing check can leave the test.
        const mode_t old = umask(mask);
        const auto fresh = dir / ("mask" + std::to_string(mask) + ".m3u");
        EXPECT_EQ(list.SaveM3U(fresh.string(), false, false, false, false), 0);
        umask(old);
        // The word struct is needed because stat is also the name of the function called below.
        struct stat st {};
        ASSERT_EQ(stat(fresh.c_str(), &st), 0);
        // 0666 without the masked bits: 022 gives 0644, 077 gives 0600 and 002 gives 0664. A
        // temporary file made for its owner alone and then renamed would fail the first and the
        // last.
        EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << mask;
    }

    // A writable list in a folder that takes no new files is rewritten in
    // place, whether the new text is longer or shorter.
    const auto shared = dir / "shared";
    spit(shared / "list.m3u", "a much longer old text than the new one will be\r\nsecond line\r\n");
    spit(shared / "short.m3u", "x\r\n");
    fs::permissions(shared, fs::perms::owner_read | fs::perms::owner_exec,
                    fs::perm_options::replace);
    // With no new files allowed, a temporary file beside the list is out of the question. The two
    // existing lists must be rewritten and the long one cut to its new length, or its old tail
    // would remain. "new.m3u" has nothing to fall back on and gives -1.
    const int status = vardeck::test::runWithFilePermissions([&] {
        const bool a =
            list.SaveM3U((shared / "list.m3u").string(), false, false, false, false) == 0;
        const bool b =
            list.SaveM3U((shared / "short.m3u").string(), false, false, false, false) == 0;
        const bool c =
            list.SaveM3U((shared / "new.m3u").string(), false, false, false, false) == -1;
        return a && b && c ? 0 : 1;
    });
    // An ordinary user cannot delete the files inside while the folder is read-only.
    fs::permissions(shared, fs::perms::owner_all, fs::perm_options::replace);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(slurp(shared / "list.m3u"), expected);
    EXPECT_EQ(slurp(shared / "short.m3u"), expected);
    // Just the two lists: neither "new.m3u" nor a temporary file was left.
    EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 2);
}

TEST(PlaylistSave, PathsLongerThanTheRecord_SurviveAnM3URoundTrip) {
    fs::path folder = vardeck::test::makeTempDir("long");
    // Six names of 50 letters take the path past the 255 bytes of the record. A save that wrote
    // the record's cut name would make a list whose song is not found.
    for (int i = 0; i < 6; ++i)
        folder /= std::string(50, static_cast<char>('k' + i));
    TMPEGAudioList list;
    ASSERT_EQ(list.AddFile(song(folder / "deep.mp3")), 0);
    ASSERT_EQ(list.Count(), 1);
    // Saved in a different folder and with absolute paths, so the line in the list holds the whole
    // long name.
    const auto m3u = vardeck::test::makeTempDir("save") / "long.m3u";
    ASSERT_EQ(list.SaveM3U(m3u.string(), false, false, false, false), 0);

    TMPEGAudioList loaded;
    loaded.LoadFromFile(m3u.string());
    EXPECT_EQ(fileNames(loaded), std::vector<std::string>{(folder / "deep.mp3").string()});
}

// A line break in a file's name would split its line in two: such a name is
// saved as a percent-encoded "file://" address (absolute even in a relative
// save), and both list kinds read it back as the same file.
TEST(PlaylistSave, NamesWithLineBreaks_SavedAsFileAddresses_ReadBack) {
    const auto dir = vardeck::test::makeTempDir("breaks");
    TMPEGAudioList list;
    // The "%" in "100%.mp3" must be encoded itself, as "%25"; otherwise decoding would take it for
    // the start of an encoded byte. "plain.mp3" shows that ordinary names are not turned into
    // addresses.
    for (const char* name :
         {"two\nlines.mp3", "carriage\rreturn.mp3", "both\r\n100%.mp3", "plain.mp3"})
        ASSERT_GE(list.AddFile(song(dir / name)), 0) << name;
    for (const bool relative : {false, true}) {
        const auto m3u = dir / "out.m3u";
        ASSERT_EQ(list.SaveM3U(m3u.string(), false, relative, false, false), 0);
        const std::string text = slurp(m3u);
        // One line for each song: a raw line break in a name would raise this number.
        EXPECT_EQ(splitPlaylistLines(text).size(), 4u) << text;
        EXPECT_NE(text.find("file://" + percentEncoded((dir / "two\nlines.mp3").string()) + "\r\n"),
                  std::string::npos)
            << text;
        // The leading line end ties the match to a whole line; without it the relative name would
        // also be found at the end of an absolute path.
        EXPECT_NE(text.find(relative ? "\r\nplain.mp3\r\n"
                                     : "\r\n" + (dir / "plain.mp3").string() + "\r\n"),
                  std::string::npos)
            << text;
        TMPEGAudioList loaded;
        EXPECT_EQ(loaded.LoadFromFile(m3u.string()), 3); // the last index
        EXPECT_EQ(fileNames(loaded), fileNames(list)) << "relative " << relative;

        // The same names in a PLS, where a raw line break would cut the value of a file key short.
        const auto pls = dir / "out.pls";
        ASSERT_EQ(list.SavePLS(pls.string(), false, relative, false, false), 0);
        TMPEGAudioList fromPls;
        EXPECT_EQ(fromPls.LoadFromFile(pls.string()), 3);
        EXPECT_EQ(fileNames(fromPls), fileNames(list)) << "relative " << relative;
    }
}
