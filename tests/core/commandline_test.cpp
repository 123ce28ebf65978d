// Command-line rules: the joined form, remote command texts, first-start
// arguments.
#include "core/commandline.h"
#include "core/filenames.h"
#include "core/handoff.h"
#include "core/headstart.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace vardeck::core;

TEST(CommandLine, JoinCommandLine_BlankBeforeEachArgumentThenTrimmed) {
    EXPECT_EQ(joinCommandLine({}), "");
    // The blank inside the path is not quoted, so the joined text cannot be split back into its
    // arguments. The receiving side has to take everything after /ADD as one path.
    EXPECT_EQ(joinCommandLine({"/ADD", "/music/a b.mp3"}), "/ADD /music/a b.mp3");
    // A blank goes before each argument, which gives two blanks, x and two blanks; trimming the
    // whole leaves "x".
    EXPECT_EQ(joinCommandLine({" x ", ""}), "x");
}

TEST(CommandLine, RelativeFileArguments_BecomeAbsolute) {
    const auto dir = vardeck::test::makeTempDir("args");
    // The folder must exist for "sub/../song.mp3" to lead to a file, and it also serves below as
    // an argument that exists but is no file.
    std::filesystem::create_directory(dir / "sub");
    // Opening for writing creates an empty file, and the temporary QFile closes it at the end of
    // the statement.
    QFile(QString::fromStdString((dir / "song.mp3").string())).open(QIODevice::WriteOnly);
    const std::string base = dir.string();
    // Only arguments that name an existing file under the base folder change, and ".." is resolved
    // on the way. A missing file, a folder, command words, switches and the empty argument pass
    // through as they are, in the same order.
    const std::vector<std::string> result = absoluteFileArguments(
        {"song.mp3", "sub/../song.mp3", "missing.mp3", "sub", "$play$", "/ADD", ""}, base);
    const std::string song = (dir / "song.mp3").string();
    EXPECT_EQ(result, (std::vector<std::string>{song, song, "missing.mp3", "sub", "$play$", "/ADD", ""}));
}

TEST(CommandLine, ProgramArguments_TakeHomeOptionOut) {
    std::string home;
    // Both spellings of the option are taken out, with the value that follows the first one, and
    // the later one wins: /h1 is replaced by /h2. The program name in front is dropped as well.
    const char* argv[] = {"vardeck", "--home", "/h1", "$play$", "--home=/h2", "/ADD", "x.mp3"};
    EXPECT_EQ(programArguments(7, argv, home), (std::vector<std::string>{"$play$", "/ADD", "x.mp3"}));
    EXPECT_EQ(home, "/h2");
}

TEST(CommandLine, CharacterCount_CountsCharactersNotBytes) {
    EXPECT_EQ(characterCount(""), 0);
    EXPECT_EQ(characterCount("abc"), 3);
    // Five bytes but three characters. The escape for the second byte ends at "t", which is not a
    // hexadecimal digit.
    EXPECT_EQ(characterCount("\xc3\xa9t\xc3\xa9"), 3);   // "été"
    EXPECT_EQ(characterCount("\xe2\x82\xac"), 1);         // the euro sign
    // Counted in UTF-16 units, as QString does: a character beyond the basic plane is a surrogate
    // pair and counts as 2.
    EXPECT_EQ(characterCount("\xf0\x9f\x8e\xb5"), 2);    // a note beyond the basic plane
}

TEST(RemoteCommand, Texts_GiveTheirKindAndPath) {
    // The last field is compared with the word for Word commands and with the path for all other
    // kinds, so the row of blanks also checks that None carries an empty path.
    const struct {
        const char* text;
        RemoteCommand::Kind kind;
        const char* wordOrPath;
    } cases[] = {
        {"$play$", RemoteCommand::Word, "$PLAY$"},
        {"$ClearPlaylist$", RemoteCommand::Word, "$CLEARPLAYLIST$"},
        {"$nonsense$", RemoteCommand::Word, "$NONSENSE$"},
        {"/ADD /music/Song.mp3", RemoteCommand::AddFile, "/music/Song.mp3"},
        {"/add   /music/Song.mp3  ", RemoteCommand::AddFile, "/music/Song.mp3"},
        {"/ADD", RemoteCommand::AddFile, ""},
        // Paths keep their case, and "/add" inside a path is no command.
        {"/music/Addams/Song.mp3", RemoteCommand::OpenFile, "/music/Addams/Song.mp3"},
        {"/music/add/Song.mp3", RemoteCommand::OpenFile, "/music/add/Song.mp3"},
        {"$x$ /ADD /a.mp3", RemoteCommand::AddFile, "/a.mp3"},
        {"   ", RemoteCommand::None, ""},
    };
    for (const auto& c : cases) {
        // Words come back upper-cased, while paths keep their case. A word nobody knows, such as
        // $NONSENSE$, is still of kind Word; telling known from unknown is left to commandWord.
        const RemoteCommand command = parseRemoteCommand(QString::fromUtf8(c.text));
        EXPECT_EQ(command.kind, c.kind) << c.text;
        const QString expected = QString::fromUtf8(c.wordOrPath);
        EXPECT_EQ(command.kind == RemoteCommand::Word ? command.word : command.path, expected) << c.text;
    }
}

// The comparison is exact, so a trailing blank or a missing dollar sign gives Unknown. It relies
// on the text having been trimmed and upper-cased before.
TEST(RemoteCommand, CommandWords_MatchOnlyWhole) {
    EXPECT_EQ(commandWord("$PLAY$"), CommandWord::Play);
    EXPECT_EQ(commandWord("$CLEARPLAYLIST$"), CommandWord::ClearPlaylist);
    EXPECT_EQ(commandWord("$PAUSE$"), CommandWord::Pause);
    EXPECT_EQ(commandWord("$STOP$"), CommandWord::Stop);
    EXPECT_EQ(commandWord("$PREV$"), CommandWord::Prev);
    EXPECT_EQ(commandWord("$NEXT$"), CommandWord::Next);
    EXPECT_EQ(commandWord("$OPENDIALOG$"), CommandWord::OpenDialog);
    EXPECT_EQ(commandWord("$PLAY$ "), CommandWord::Unknown);
    EXPECT_EQ(commandWord("$PLAY"), CommandWord::Unknown);
}

TEST(StartupArguments, Rules_InstallThenAddThenPath) {
    // /install wins wherever it stands, even after a path. A lone /add gives None here, unlike the
    // remote text "/ADD", which gives AddFile with an empty path.
    const struct {
        QStringList arguments;
        StartupCommand::Kind kind;
        const char* path;
    } cases[] = {
        {{}, StartupCommand::None, ""},
        {{"/music/a.mp3"}, StartupCommand::OpenFile, "/music/a.mp3"},
        {{"/music/a.mp3", "/install"}, StartupCommand::Install, ""},
        {{"/ADD", "/music/a.mp3"}, StartupCommand::AddFile, "/music/a.mp3"},
        {{"/add"}, StartupCommand::None, ""},
        // A path the shell split: only the first part is taken (and names no file).
        {{"/music/my", "song.mp3"}, StartupCommand::OpenFile, "/music/my"},
        // A folder called "install" is a path, not the wizard.
        {{"/home/u/install/a.mp3"}, StartupCommand::OpenFile, "/home/u/install/a.mp3"},
    };
    for (const auto& c : cases) {
        const StartupCommand command = parseStartupArguments(c.arguments);
        EXPECT_EQ(command.kind, c.kind) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(command.path, QString(c.path)) << c.arguments.join(' ').toStdString();
    }
}

TEST(CommandLine, Extensions_CompareUpperCased) {
    EXPECT_TRUE(isPlaylistFileName("/a/list.M3u"));
    EXPECT_TRUE(isPlaylistFileName("/a/list.pls"));
    EXPECT_TRUE(isPlaylistFileName("/a/list.m3u8"));
    // The whole extension has to match; sharing its beginning with m3u is not enough.
    EXPECT_FALSE(isPlaylistFileName("/a/list.m3u9"));
    for (const char* name : {"a.mp1", "a.MP2", "a.Mp3"})
        EXPECT_TRUE(isMpegFileName(name)) << name;
    // Only what follows the last dot counts: "mp3" without a dot has no extension, and "a.mp3.txt"
    // is a text file.
    for (const char* name : {"a.mp4", "a.wav", "mp3", "a.mp3.txt"})
        EXPECT_FALSE(isMpegFileName(name)) << name;
}

TEST(FileNames, DroppedAddressesKeepTheBytesOfTheirNames) {
    // The byte EF followed by "v" is not valid UTF-8, so an ordinary conversion to QString would
    // lose it. localFileOf and fileNameBytes must work as a pair that brings the original byte
    // back, or the file could not be opened by its name.
    const struct {
        const char* address;
        std::string bytes; // empty: no local file
    } cases[] = {
        {"file:///music/na%EFve.mp3", "/music/na\xEFve.mp3"},
        {"file:///music/caf%C3%A9%20one.mp3", "/music/caf\xC3\xA9 one.mp3"},
        {"file:///music/plain.mp3", "/music/plain.mp3"},
        {"http://radio.example/na%EFve.mp3", ""},
    };
    for (const auto& c : cases) {
        const QString file = vardeck::core::localFileOf(QUrl::fromEncoded(c.address));
        EXPECT_EQ(vardeck::core::fileNameBytes(file), c.bytes) << c.address;
    }
}

// Which first starts play their song before the user interface loads: one
// existing MPEG song file as the first argument; everything else is left to
// the start-up sequence.
TEST(CommandLine, HeadStartSong_OnlyAnExistingSongFileAsTheCommand) {
    const auto dir = vardeck::test::makeTempDir("headstart");
    // The files are empty, so the decision can rest only on the name and on the file's existence,
    // not on its content.
    for (const char* name : {"a.mp3", "b.MP2", "c.mp1", "list.m3u", "notes.txt"})
        QFile(QString::fromStdString((dir / name).string())).open(QIODevice::WriteOnly);
    // A folder with a song's name: existing and having the right extension is not enough, it must
    // be a file.
    std::filesystem::create_directory(dir / "folder.mp3");
    const auto at = [&](const char* name) { return (dir / name).string(); };
    // Further arguments do not prevent the early start, as "extra" shows, but /install does,
    // because the start-up rules then open no song.
    const struct {
        std::vector<std::string> arguments;
        bool plays;
    } cases[] = {
        {{at("a.mp3")}, true},
        {{at("b.MP2")}, true},
        {{at("c.mp1"), "extra"}, true},
        {{}, false},
        {{"/ADD", at("a.mp3")}, false},
        {{"/add", at("a.mp3")}, false},
        {{at("a.mp3"), "/install"}, false},
        {{at("list.m3u")}, false},
        {{at("notes.txt")}, false},
        {{at("missing.mp3")}, false},
        {{at("folder.mp3")}, false},
        {{"http://example.org/a.mp3"}, false},
        {{"$PLAY$"}, false},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> song = headStartSong(c.arguments);
        // front() on an empty vector is undefined, so the row without arguments gets a text of its
        // own.
        EXPECT_EQ(song.has_value(), c.plays) << (c.arguments.empty() ? "(none)" : c.arguments.front());
        if (song) {
            // The path must come back exactly as it was given.
            EXPECT_EQ(*song, c.arguments.front());
        }
    }
}
