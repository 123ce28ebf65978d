// The playlist: adding, file types, M3U and PLS loading and saving.
#include "media/mpegaudiolist.h"
#include "testhome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace vardeck::media;
namespace fs = std::filesystem;

namespace {

const std::string Untagged = "mpeg1_44k_128k_stereo.mp3";
const std::string Tagged = "mpeg1_44k_128k_stereo_tagged.mp3";
const std::string LayerII = "mpeg1_44k_192k_stereo.mp2";

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void spit(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A copy of a fixture at `target`.
std::string song(const fs::path& target, const std::string& fixture = Untagged) {
    fs::create_directories(target.parent_path());
    fs::copy_file(vardeck::test::fixtureDir() / fixture, target, fs::copy_options::overwrite_existing);
    return target.string();
}

std::vector<std::string> fileNames(const TMPEGAudioList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i)
        names.push_back(list[i].FileName());
    return names;
}

// A list whose song handler answers `answer` and counts the questions.
struct CountingList {
    TMPEGAudioList list;
    int asked = 0;
    explicit CountingList(int answer = AnswerIgnore) {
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
    EXPECT_EQ(list.AddFile(song(dir / "a.mp3")), 0);
    EXPECT_EQ(list.AddFile(song(dir / "b.mp3", Tagged)), 1);
    EXPECT_EQ(list.AddFile((dir / "missing.mp3").string()), -1);
    EXPECT_EQ(ignoring.asked, 1);
    ASSERT_EQ(list.Count(), 2);
    // Playlist entries have empty placeholder texts.
    EXPECT_EQ(list[0].GetTitle(), "a.mp3");
    EXPECT_EQ(list[0].GetArtist(), "[notag]");
    EXPECT_EQ(list[1].GetTitle(), "Tagged Title");

    CountingList cancelling(AnswerCancel);
    EXPECT_EQ(cancelling.list.AddFile((dir / "missing.mp3").string()), -2);
    EXPECT_EQ(cancelling.list.Count(), 0);

    // Retry asks again; the second answer decides.
    TMPEGAudioList retrying;
    int answers = 0;
    retrying.OnFileOpenError = [&](TMPEGAudioRecord&) { return ++answers == 1 ? int(AnswerRetry) : int(AnswerIgnore); };
    EXPECT_EQ(retrying.AddFile((dir / "missing.mp3").string()), -1);
    EXPECT_EQ(answers, 2);

    TMPEGAudioList stopping;
    stopping.OnAddProgress = [](TMPEGAudio& item, const std::string& name, int number, int total) {
        EXPECT_EQ(name, item.FileName());
        EXPECT_EQ(number, 1);
        EXPECT_EQ(total, 1);
        return false;
    };
    EXPECT_EQ(stopping.AddFile(song(dir / "a.mp3")), -2);
    EXPECT_EQ(stopping.Count(), 1);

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
    // comment-looking line (a file name like any other), a lone CR.
    spit(dir / "list.m3u", "\xEF\xBB\xBFsong.mp3\r\n\r\n" + absolute + "\r\nSub\\x.mp3\r\n#EXTM3U\rC:\\Music\\a.mp3\n");

    CountingList counting;
    auto& list = counting.list;
    std::vector<std::tuple<std::string, int, int>> progress;
    list.OnAddProgress = [&](TMPEGAudio& item, const std::string& listName, int number, int total) {
        if (listName != item.FileName()) // AddFile's own report names the song
            progress.emplace_back(item.FileName(), number, total);
        return true;
    };
    EXPECT_EQ(list.LoadM3U((dir / "list.m3u").string()), -1); // the last line fails
    EXPECT_EQ(fileNames(list),
              (std::vector<std::string>{(dir / "song.mp3").string(), absolute, (dir / "Sub/x.mp3").string()}));
    EXPECT_EQ(counting.asked, 2); // "#EXTM3U" and the drive-letter line
    EXPECT_EQ(progress, (std::vector<std::tuple<std::string, int, int>>{
                            {(dir / "song.mp3").string(), 1, 6}, {absolute, 3, 6}, {(dir / "Sub/x.mp3").string(), 4, 6}}));
}

TEST(PlaylistM3U, LinesInTheCodePageOrInTheFileSystemsBytes) {
    const auto dir = vardeck::test::makeTempDir("codepage");
    const auto utf8Name = song(dir / "caf\xC3\xA9.mp3");
    const auto latin1Name = song(dir / "na\xEFve.mp3"); // not UTF-8 on disk
    spit(dir / "list.m3u", "caf\xE9.mp3\r\nna\xEFve.mp3\r\n");
    TMPEGAudioList list;
    EXPECT_EQ(list.LoadM3U((dir / "list.m3u").string()), 1);
    EXPECT_EQ(fileNames(list), (std::vector<std::string>{utf8Name, latin1Name}));
}

TEST(PlaylistM3U, ListThatCannotBeRead_AsksTheListHandler) {
    const std::string missing = (vardeck::test::makeTempDir("nolist") / "none.m3u").string();
    struct Case {
        std::vector<int> answers;
        int result;
    } const cases[] = {{{AnswerCancel}, -2}, {{AnswerIgnore}, -1}, {{AnswerRetry, AnswerRetry, AnswerCancel}, -2}};
    for (const auto& c : cases) {
        TMPEGAudioList list;
        std::size_t asked = 0;
        list.OnListOpenError = [&](const std::string& name) {
            EXPECT_EQ(name, missing);
            return c.answers[asked++ % c.answers.size()];
        };
        EXPECT_EQ(list.LoadM3U(missing), c.result);
        EXPECT_EQ(list.LoadPLS(missing), c.result);
        EXPECT_EQ(asked, 2 * c.answers.size());
    }
    TMPEGAudioList unhandled;
    unhandled.OnListOpenError = nullptr;
    EXPECT_EQ(unhandled.LoadM3U(missing), -1);
}

TEST(PlaylistM3U, StopsWhenProgressSaysSo_AndOnCancel) {
    const auto dir = vardeck::test::makeTempDir("stop");
    spit(dir / "list.m3u", song(dir / "a.mp3") + "\n" + "missing.mp3\n" + song(dir / "b.mp3") + "\n");
    CountingList cancelling(AnswerCancel);
    EXPECT_EQ(cancelling.list.LoadM3U((dir / "list.m3u").string()), -2);
    EXPECT_EQ(cancelling.list.Count(), 1); // songs already added stay

    TMPEGAudioList stopping;
    int calls = 0;
    stopping.OnAddProgress = [&](TMPEGAudio&, const std::string&, int, int) { return ++calls < 2; };
    EXPECT_EQ(stopping.LoadM3U((dir / "list.m3u").string()), -2);
    EXPECT_EQ(stopping.Count(), 1);
}

TEST(PlaylistM3U, BadListsLoadWhatTheyCan) {
    const auto dir = vardeck::test::makeTempDir("bad");
    const auto good = song(dir / "good.mp3");
    std::string garbage;
    for (int i = 0; i < 4096; ++i)
        garbage += char((i * 7919 + 13) % 256);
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
    spit(dir / "list.pls",
         "[Other]\r\nFile1=ignored.mp3\r\n[PlayList]\r\nfile3=three.mp3\r\nFile0=zero.mp3\r\nFILE1 = one.mp3\r\n"
         "File1=dup.mp3\r\nFile01=leading-zero.mp3\r\nFile2=\r\nFile4=four.mp3\r\nFile5=sub\\x.mp3\r\n"
         "NumberOfEntries=4\r\n");
    CountingList counting;
    std::vector<std::pair<int, int>> progress;
    counting.list.OnAddProgress = [&](TMPEGAudio& item, const std::string& listName, int number, int total) {
        if (listName != item.FileName())
            progress.emplace_back(number, total);
        return true;
    };
    EXPECT_EQ(counting.list.LoadPLS((dir / "list.pls").string()), 3);
    EXPECT_EQ(fileNames(counting.list),
              (std::vector<std::string>{(dir / "zero.mp3").string(), (dir / "one.mp3").string(),
                                        (dir / "three.mp3").string(), (dir / "four.mp3").string()}));
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 4}, {2, 4}, {4, 4}, {5, 4}}));
    EXPECT_EQ(counting.asked, 0);

    // A huge count costs only the keys present.
    spit(dir / "huge.pls", "[playlist]\nNumberOfEntries=2147483647\nFile5=sub/x.mp3\n");
    TMPEGAudioList huge;
    EXPECT_EQ(huge.LoadPLS((dir / "huge.pls").string()), 0);
    EXPECT_EQ(huge.Count(), 1);

    spit(dir / "none.pls", "no ini at all \x01\x02\xFF");
    TMPEGAudioList none;
    EXPECT_EQ(none.LoadPLS((dir / "none.pls").string()), -1);
    EXPECT_EQ(none.Count(), 0);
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
    EXPECT_EQ(slurp(m3u), "a.mp3\r\nSub/b.mp3\r\n" + (other / "c.mp3").string() + "\r\n" +
                              (dir / "lists" / "d.mp3").string() + "\r\n");
    TMPEGAudioList loaded;
    loaded.LoadFromFile(m3u.string());
    EXPECT_EQ(fileNames(loaded), fileNames(list));

    ASSERT_EQ(list.SaveM3U(m3u.string(), false, false, false, false), 0);
    EXPECT_EQ(slurp(m3u).substr(0, (dir / "Lists/a.mp3").string().size()), (dir / "Lists/a.mp3").string());
}

TEST(PlaylistSave, ValidOnlySelectedOnlyAndProgress) {
    const auto dir = vardeck::test::makeTempDir("flags");
    TMPEGAudioList list;
    list.AddFile(song(dir / "a.mp3"));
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
    EXPECT_EQ(slurp(pls), "[playlist]\r\nfile1=a.mp3\r\nfile3=c.mp3\r\nNumberOfEntries=3\r\n");
    EXPECT_EQ(list.SaveM3U(m3u.string(), false, true, false, true), 0);
    EXPECT_EQ(slurp(m3u), "c.mp3\r\n");

    std::vector<int> numbers;
    list.OnSaveProgress = [&](TMPEGAudio&, int number) {
        numbers.push_back(number);
        return number < 2;
    };
    EXPECT_EQ(list.SaveM3U(m3u.string(), false, true, false, false), -2);
    EXPECT_EQ(slurp(m3u), "a.mp3\r\n");
    EXPECT_EQ(list.SavePLS(pls.string(), false, true, false, false), -2);
    EXPECT_EQ(slurp(pls), "[playlist]\r\nfile1=a.mp3\r\nNumberOfEntries=3\r\n");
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
    EXPECT_EQ(slurp(pls), "[playlist]\r\nfile1=Song one.mp3\r\nfile2=" + (other / "Song two.mp3").string() +
                              "\r\nNumberOfEntries=2\r\n");

    ASSERT_EQ(list.SavePLS(pls.string(), true, true, false, false), 0);
    TMPEGAudioList loaded;
    EXPECT_EQ(loaded.LoadFromFile(pls.string()), 3);
    EXPECT_EQ(loaded.Count(), 4);
    EXPECT_EQ(loaded[3].FileName(), (other / "Song two.mp3").string());

    // Without append the playlist section is written anew; others stay.
    spit(pls, "[Extra]\r\nKeep=1\r\n[playlist]\r\nfile9=old.mp3\r\nNumberOfEntries=9\r\n[Tail]\r\nx=y\r\n");
    ASSERT_EQ(list.SavePLS(pls.string(), false, true, false, false), 0);
    EXPECT_EQ(slurp(pls), "[Extra]\r\nKeep=1\r\n[Tail]\r\nx=y\r\n\r\n[playlist]\r\nfile1=Song one.mp3\r\nfile2=" +
                              (other / "Song two.mp3").string() + "\r\nNumberOfEntries=2\r\n");
}

TEST(PlaylistSave, M3UAppendKeepsAppending) {
    const auto dir = vardeck::test::makeTempDir("append");
    TMPEGAudioList list;
    list.AddFile(song(dir / "a.mp3"));
    const auto m3u = dir / "x.m3u";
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
        fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        const bool pls = std::string_view(name).ends_with(".pls");
        for (const bool append : {false, true}) {
            const int result = pls ? list.SavePLS(target.string(), append, true, false, false)
                                   : list.SaveM3U(target.string(), append, true, false, false);
            EXPECT_EQ(result, -1) << name << append;
            EXPECT_EQ(slurp(target), "old content\r\n") << name << append;
        }
    }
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
    EXPECT_EQ(empty.SaveM3U((dir / "empty.m3u").string(), false, false, false, false), 0);
    EXPECT_FALSE(fs::exists(dir / "empty.m3u"));
}

TEST(PlaylistSave, PathsLongerThanTheRecord_SurviveAnM3URoundTrip) {
    fs::path folder = vardeck::test::makeTempDir("long");
    for (int i = 0; i < 6; ++i)
        folder /= std::string(50, static_cast<char>('k' + i));
    TMPEGAudioList list;
    ASSERT_EQ(list.AddFile(song(folder / "deep.mp3")), 0);
    ASSERT_EQ(list.Count(), 1);
    const auto m3u = vardeck::test::makeTempDir("save") / "long.m3u";
    ASSERT_EQ(list.SaveM3U(m3u.string(), false, false, false, false), 0);

    TMPEGAudioList loaded;
    loaded.LoadFromFile(m3u.string());
    EXPECT_EQ(fileNames(loaded), std::vector<std::string>{(folder / "deep.mp3").string()});
}
