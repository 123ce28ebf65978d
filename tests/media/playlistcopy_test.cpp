// Copying a playlist's song files into a folder.
#include "filepermissions.h"
#include "media/playlistcopy.h"
#include "testfiles.h"
#include "testhome.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace vardeck::media;
namespace fs = std::filesystem;

using vardeck::test::namesIn;
using vardeck::test::readAll;

namespace {

// The stream is a temporary that dies at the semicolon, so the bytes are flushed and the file is
// closed before the caller goes on to copy or list it. Existing content is truncated.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

fs::path fixture(const char* name) {
    return vardeck::test::fixtureDir() / name;
}

// Songs by real encoders, in two folders, as a playlist gathers them.
struct Library {
    // Both folders are made by member initialisers, which run before the constructor body, so they
    // exist by the time the fixtures are copied in.
    fs::path a = vardeck::test::makeTempDir("liba");
    fs::path b = vardeck::test::makeTempDir("libb");
    std::vector<std::string> songs;
    Library() {
        fs::copy_file(fixture("mpeg1_44k_128k_stereo.mp3"), a / "one.mp3");
        fs::copy_file(fixture("mpeg1_44k_128k_stereo_tagged.mp3"), a / "two.mp3");
        fs::copy_file(fixture("mpeg1_44k_192k_stereo.mp2"), b / "three.mp2");
        // The tests pick songs by index: 0 and 1 live in folder a, 2 in folder b. Changing this
        // order changes what they check.
        songs = {(a / "one.mp3").string(), (a / "two.mp3").string(), (b / "three.mp2").string()};
    }
};

// The list has five entries with three outcomes: three distinct songs are copied, the repeated one
// counts as already there, and the missing one becomes a failure without stopping the rest.
TEST(PlaylistCopy, IntoEmptyFolder_CopiesEachSongOnceAndReportsProgress) {
    Library library;
    // Mode 0640 is set explicitly so that the check on the copy below has a known value to compare
    // with.
    fs::permissions(library.a / "two.mp3",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const auto target = vardeck::test::makeTempDir("target");
    auto playlist = library.songs;
    playlist.push_back(library.songs[0]);                  // listed twice
    playlist.push_back((library.b / "gone.mp3").string()); // missing

    std::vector<CopyProgress> seen;
    CopyCallbacks callbacks;
    callbacks.progress = [&](const CopyProgress& p) { seen.push_back(p); };
    const CopyReport report = copySongFiles(playlist, target.string(), callbacks);

    EXPECT_EQ(report.copied, 3u);
    EXPECT_EQ(report.alreadyThere, 1u);
    EXPECT_FALSE(report.cancelled);
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_EQ(report.failures[0].message, "Cannot open file " + (library.b / "gone.mp3").string());
    EXPECT_EQ(report.failures[0].error, ENOENT);
    EXPECT_EQ(namesIn(target), (std::vector<std::string>{"one.mp3", "three.mp2", "two.mp3"}));
    for (const auto& song : library.songs)
        EXPECT_EQ(readAll(target / fs::path(song).filename()), readAll(song));
    EXPECT_EQ(fs::status(target / "two.mp3").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // Each distinct song counts once here, because the repeated entry copies no bytes.
    const uint64_t total = fs::file_size(library.songs[0]) + fs::file_size(library.songs[1]) +
                           fs::file_size(library.songs[2]);
    EXPECT_EQ(report.bytesCopied, total);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().fileIndex, 0u);
    EXPECT_EQ(seen.front().bytesDone, 0u);
    // The last report carries an index one past the final entry, 5 for this list, which marks the
    // whole list as done.
    EXPECT_EQ(seen.back().fileIndex, playlist.size());
    EXPECT_EQ(seen.back().bytesDone, total);
    // The expected total is fixed by the list, so the repeat of one.mp3 is counted and the missing
    // file adds nothing. The final bytesDone therefore stays below bytesTotal by the size of
    // one.mp3.
    EXPECT_EQ(seen.back().bytesTotal, total + fs::file_size(library.songs[0])); // the list as given
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GE(seen[i].bytesDone, seen[i - 1].bytesDone);
        EXPECT_GE(seen[i].fileIndex, seen[i - 1].fileIndex);
    }
}

// Four entries are split by comparing with what the target holds: one.mp3 differs and is refused,
// two.mp3 matches, the first three.mp2 is copied, and the second three.mp2 then meets that copy
// and is refused.
TEST(PlaylistCopy, SameNamedDifferentFile_IsNeverReplaced) {
    Library library;
    const auto target = vardeck::test::makeTempDir("target");
    writeFile(target / "one.mp3", "a different song of the same name");
    fs::copy_file(library.songs[1], target / "two.mp3"); // the same bytes: already there
    // Another song called three.mp2, listed after the first: it must not
    // replace the copy just made.
    const auto c = vardeck::test::makeTempDir("libc");
    fs::copy_file(fixture("mpeg1_44k_128k_stereo.mp3"), c / "three.mp2");
    auto playlist = library.songs;
    playlist.push_back((c / "three.mp2").string());

    const CopyReport report = copySongFiles(playlist, target.string(), {});
    EXPECT_EQ(readAll(target / "one.mp3"), "a different song of the same name");
    EXPECT_EQ(readAll(target / "three.mp2"), readAll(library.songs[2]));
    EXPECT_EQ(report.copied, 1u);
    EXPECT_EQ(report.alreadyThere, 1u);
    // Refused songs are reported by source path in playlist order, and they are not failures.
    EXPECT_EQ(report.notCopied,
              (std::vector<std::string>{library.songs[0], (c / "three.mp2").string()}));
    EXPECT_TRUE(report.failures.empty());
    EXPECT_FALSE(report.cancelled);
    EXPECT_EQ(namesIn(target), (std::vector<std::string>{"one.mp3", "three.mp2", "two.mp3"}));
}

TEST(PlaylistCopy, OntoItself_CopiesNothingWhateverTheFolderIsCalled) {
    Library library;
    const auto link = library.a.parent_path() / "link-to-a";
    fs::create_directory_symlink(library.a, link);
    // Only songs from folder a are listed, since three.mp2 lives in b and would really be copied.
    const std::vector<std::string> playlist = {library.songs[0], library.songs[1]};
    // Opening a song as its own destination would truncate it, so its bytes are kept for
    // comparison after each round.
    const std::string before = readAll(library.songs[0]);
    for (const fs::path& folder : {library.a, library.a / ".." / library.a.filename(), link,
                                   library.a / "one.mp3" /* a file names its folder */}) {
        SCOPED_TRACE(folder.string());
        const CopyReport report = copySongFiles(playlist, folder.string(), {});
        EXPECT_EQ(report.copied, 0u);
        EXPECT_EQ(report.alreadyThere, 2u);
        EXPECT_TRUE(report.notCopied.empty());
        EXPECT_EQ(readAll(library.songs[0]), before);
        EXPECT_EQ(namesIn(library.a), (std::vector<std::string>{"one.mp3", "two.mp3"}));
    }
}

TEST(PlaylistCopy, UnwritableMissingOrUnnamedFolder_EverySongFailsWithTheCreateMessage) {
    Library library;
    const auto readOnly = vardeck::test::makeTempDir("readonly");
    // Without the write bit no entry can be created, while read and execute still let the folder
    // be listed at the end of the test.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    const auto missing = vardeck::test::makeTempDir("parent") / "not-there";
    for (const auto& [folder, error] :
         {std::pair{readOnly, EACCES}, std::pair{missing, ENOENT}, std::pair{fs::path(), ENOENT}}) {
        SCOPED_TRACE(folder.string());
        // The lambda folds its checks into a return code, 0 for success. The init-captures are
        // there because C++17 does not let a lambda capture structured bindings directly.
        const int failed =
            vardeck::test::runWithFilePermissions([&, folder = folder, error = error] {
                const CopyReport report = copySongFiles(library.songs, folder.string(), {});
                // The size is tested first and ok guards the loop, so failures is never indexed
                // past its end.
                bool ok = report.copied == 0 && report.failures.size() == 3;
                for (std::size_t i = 0; ok && i < 3; ++i)
                    ok = report.failures[i].error == error &&
                         report.failures[i].message ==
                             "Cannot create file " +
                                 (folder / fs::path(library.songs[i]).filename()).string();
                return ok ? 0 : 1;
            });
        EXPECT_EQ(failed, 0);
    }
    EXPECT_TRUE(namesIn(readOnly).empty());
    EXPECT_FALSE(fs::exists(missing));
}

TEST(PlaylistCopy, CancelOrFailureMidway_LeavesNoPartialFile) {
    Library library;
    // A file of several copy chunks, so that the copy stops inside it.
    const auto big = library.b / "big.mp3";
    std::string bytes = readAll(library.songs[0]);
    // Doubling stops at the first size of 5 MiB or more; a 3 MiB string would end at 6 MiB. The
    // starting song must not be empty, or the loop would never finish.
    while (bytes.size() < (5u << 20))
        bytes += bytes;
    writeFile(big, bytes);
    // The big file sits in the middle, so one song is finished before the interruption and one is
    // still waiting after it.
    const std::vector<std::string> playlist = {library.songs[0], big.string(), library.songs[2]};

    const auto cancelTarget = vardeck::test::makeTempDir("cancel");
    std::atomic<bool> cancel{false};
    CopyCallbacks callbacks;
    callbacks.cancel = &cancel;
    callbacks.progress = [&](const CopyProgress& p) {
        // bytesDone runs across the whole list, so at index 1 a value above the first song's size
        // means part of the big file has been copied.
        if (p.fileIndex == 1 && p.bytesDone > fs::file_size(library.songs[0]))
            cancel = true; // inside the big file
    };
    const CopyReport cancelled = copySongFiles(playlist, cancelTarget.string(), callbacks);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(cancelled.copied, 1u);
    EXPECT_EQ(namesIn(cancelTarget), std::vector<std::string>{"one.mp3"});

    // A size limit makes the big copy fail half-way, as a full disk does.
    const auto fullTarget = vardeck::test::makeTempDir("full");
    const int result = vardeck::test::runWithFilePermissions([&] {
        // By default SIGXFSZ kills the process. Ignored, it lets the oversized write return EFBIG,
        // so this must come before the copy.
        std::signal(SIGXFSZ, SIG_IGN);
        // The soft limit is 2 MiB per file, below the big file's 5 MiB or more; the two other
        // songs must stay under it to be copied.
        const rlimit limit{rlim_t(2u << 20), RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        const CopyReport report = copySongFiles(playlist, fullTarget.string(), {});
        // Two copies show that the song after the failed one is still handled, unlike after a
        // cancel.
        const bool ok =
            report.copied == 2 && report.failures.size() == 1 &&
            report.failures[0].error == EFBIG &&
            report.failures[0].message == "Cannot create file " + (fullTarget / "big.mp3").string();
        return ok ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(namesIn(fullTarget), (std::vector<std::string>{"one.mp3", "three.mp2"}));
}

TEST(PlaylistCopy, SongFilesOfAFolder_MatchTheMaskInNameOrder) {
    const auto dir = vardeck::test::makeTempDir("list");
    // The files all hold the same single byte, so only the name can decide. Extension case is
    // ignored, and the extension must be complete and last: x.mp and song.mp3.bak are left out.
    for (const char* name :
         {"b.MP3", "a.mp2", "C.mp3", "notes.txt", "x.mp", ".vardeck-copy-1-1.part", "song.mp3.bak"})
        writeFile(dir / name, "x");
    // A directory with a matching name must not be listed as a song.
    fs::create_directory(dir / "d.mp3");
    const std::string d = dir.string() + "/";
    // The order ignores case; plain byte order would put C.mp3 first.
    EXPECT_EQ(listSongFiles(dir.string()),
              (std::vector<std::string>{d + "a.mp2", d + "b.MP3", d + "C.mp3"}));
    EXPECT_EQ(listSongFiles(d + "notes.txt"),
              listSongFiles(dir.string())); // a file names its folder
    // A path that does not exist gives an empty list and does not fall back to its parent, which
    // does hold songs.
    EXPECT_TRUE(listSongFiles(d + "missing").empty());
}

} // namespace
