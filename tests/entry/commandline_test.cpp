// Command-line rules: the joined form, remote command texts, first-start
// arguments.
#include "app/commandline.h"
#include "app/corefilenames.h"
#include "entry/controloptions.h"
#include "entry/handoff.h"
#include "entry/headstart.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace vardeck::core;
using namespace vardeck::app;

TEST(CommandLine, JoinCommandLine_BlankBeforeEachArgumentThenTrimmed) {
    EXPECT_EQ(joinCommandLine({}), "");
    EXPECT_EQ(joinCommandLine({"/ADD", "/music/a b.mp3"}), "/ADD /music/a b.mp3");
    EXPECT_EQ(joinCommandLine({" x ", ""}), "x");
}

TEST(CommandLine, RelativeFileArguments_BecomeAbsolute) {
    const auto dir = vardeck::test::makeTempDir("args");
    std::filesystem::create_directory(dir / "sub");
    QFile(QString::fromStdString((dir / "song.mp3").string())).open(QIODevice::WriteOnly);
    const std::string base = dir.string();
    const std::vector<std::string> result = absoluteFileArguments(
        {"song.mp3", "sub/../song.mp3", "missing.mp3", "sub", "$play$", "/ADD", ""}, base);
    const std::string song = (dir / "song.mp3").string();
    EXPECT_EQ(result,
              (std::vector<std::string>{song, song, "missing.mp3", "sub", "$play$", "/ADD", ""}));
}

TEST(CommandLine, ProgramArguments_TakeHomeOptionOut) {
    std::string home;
    const char* argv[] = {"vardeck", "--home", "/h1", "$play$", "--home=/h2", "/ADD", "x.mp3"};
    EXPECT_EQ(programArguments(7, argv, home),
              (std::vector<std::string>{"$play$", "/ADD", "x.mp3"}));
    EXPECT_EQ(home, "/h2");
}

TEST(CommandLine, CharacterCount_CountsCharactersNotBytes) {
    EXPECT_EQ(characterCount(""), 0);
    EXPECT_EQ(characterCount("abc"), 3);
    EXPECT_EQ(characterCount("\xc3\xa9t\xc3\xa9"), 3); // "été"
    EXPECT_EQ(characterCount("\xe2\x82\xac"), 1);      // the euro sign
    EXPECT_EQ(characterCount("\xf0\x9f\x8e\xb5"), 2);  // a note beyond the basic plane
}

TEST(RemoteCommand, Texts_GiveTheirKindAndPath) {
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
        const RemoteCommand command = parseRemoteCommand(QString::fromUtf8(c.text));
        EXPECT_EQ(command.kind, c.kind) << c.text;
        const QString expected = QString::fromUtf8(c.wordOrPath);
        EXPECT_EQ(command.kind == RemoteCommand::Word ? command.word : command.path, expected)
            << c.text;
    }
}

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

TEST(StartupArguments, Rules_InstallThenAddThenPaths) {
    const struct {
        QStringList arguments;
        StartupCommand::Kind kind;
        QStringList paths;
    } cases[] = {
        {{}, StartupCommand::None, {}},
        {{"/music/a.mp3"}, StartupCommand::OpenFile, {"/music/a.mp3"}},
        {{"/music/a.mp3", "/install"}, StartupCommand::Install, {}},
        {{"/ADD", "/music/a.mp3"}, StartupCommand::AddFile, {"/music/a.mp3"}},
        {{"/add"}, StartupCommand::None, {}},
        // Several songs, lists and addresses, in the order given.
        {{"/m/c.mp3", "/m/a.m3u", "http://radio.example/live"},
         StartupCommand::OpenFile,
         {"/m/c.mp3", "/m/a.m3u", "http://radio.example/live"}},
        {{"/ADD", "/m/b.mp3", "/m/a.mp3"}, StartupCommand::AddFile, {"/m/b.mp3", "/m/a.mp3"}},
        // A path the shell split: parts that name no file each.
        {{"/music/my", "song.mp3"}, StartupCommand::OpenFile, {"/music/my", "song.mp3"}},
        {{"--", "-odd.mp3", "b.mp3"}, StartupCommand::OpenFile, {"-odd.mp3", "b.mp3"}},
        // A folder called "install" is a path, not the wizard.
        {{"/home/u/install/a.mp3"}, StartupCommand::OpenFile, {"/home/u/install/a.mp3"}},
    };
    for (const auto& c : cases) {
        const StartupCommand command = parseStartupArguments(c.arguments);
        EXPECT_EQ(command.kind, c.kind) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(command.paths, c.paths) << c.arguments.join(' ').toStdString();
    }
}

TEST(CommandLine, Extensions_CompareUpperCased) {
    EXPECT_TRUE(isPlaylistFileName("/a/list.M3u"));
    EXPECT_TRUE(isPlaylistFileName("/a/list.pls"));
    EXPECT_TRUE(isPlaylistFileName("/a/list.m3u8"));
    EXPECT_FALSE(isPlaylistFileName("/a/list.m3u9"));
    for (const char* name : {"a.mp1", "a.MP2", "a.Mp3"})
        EXPECT_TRUE(isMpegFileName(name)) << name;
    for (const char* name : {"a.mp4", "a.wav", "mp3", "a.mp3.txt"})
        EXPECT_FALSE(isMpegFileName(name)) << name;
}

TEST(FileNames, DroppedAddressesKeepTheBytesOfTheirNames) {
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
    for (const char* name : {"a.mp3", "b.MP2", "c.mp1", "list.m3u", "notes.txt"})
        QFile(QString::fromStdString((dir / name).string())).open(QIODevice::WriteOnly);
    std::filesystem::create_directory(dir / "folder.mp3");
    const auto at = [&](const char* name) { return (dir / name).string(); };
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
        EXPECT_EQ(song.has_value(), c.plays)
            << (c.arguments.empty() ? "(none)" : c.arguments.front());
        if (song) {
            EXPECT_EQ(*song, c.arguments.front());
        }
    }
}

// What a second start hands over: one text per item when several songs,
// lists or addresses are given, each within the instance's limit; the
// joined form otherwise.
TEST(HandOff, SeveralItems_OneTextEach_FirstAsGivenOthersAdded) {
    const auto dir = vardeck::test::makeTempDir("items");
    const auto file = [&](const char* name) {
        QFile(QString::fromStdString((dir / name).string())).open(QIODevice::WriteOnly);
        return (dir / name).string();
    };
    const std::string a = file("a.mp3"), b = file("b.mp3"), list = file("l.m3u"),
                      spaced = file("my song.mp3");
    const std::string my = (dir / "my").string();
    const std::string radio = "http://radio.example/live";
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> texts;
    } cases[] = {
        {{}, {}},
        {{a}, {a}},
        {{"$play$"}, {"$play$"}},
        {{"/ADD", a}, {"/ADD " + a}},
        {{a, b, list}, {a, "/ADD " + b, "/ADD " + list}},
        {{radio, a}, {radio, "/ADD " + a}},
        {{"/add", b, a}, {"/ADD " + b, "/ADD " + a}},
        // A missing file among them is still handed over (and ignored there).
        {{a, "/nowhere.mp3", b}, {a, "/ADD /nowhere.mp3", "/ADD " + b}},
        // A path the shell split: its joined form names the file.
        {{my, "song.mp3"}, {spaced}},
        {{"/nowhere", "x.mp3"}, {"/nowhere x.mp3"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(handOffCommands(c.arguments), c.texts) << joinCommandLine(c.arguments);
}

TEST(ProgramOptions, Table) {
    using Kind = ProgramOptions::Kind;
    const struct {
        std::vector<std::string> arguments;
        Kind kind;
        std::string actions; // kind:word:argument:files, one per action
    } cases[] = {
        {{}, Kind::Start, ""},
        {{"/music/a.mp3", "b.mp3"}, Kind::Start, ""},
        {{"/ADD", "a.mp3"}, Kind::Start, ""},
        {{"$play$"}, Kind::Start, ""},
        {{"-platform", "offscreen", "a.mp3"}, Kind::Start, ""},
        {{"--help"}, Kind::Help, ""},
        {{"a.mp3", "-h"}, Kind::Help, ""},
        {{"--next", "--version"}, Kind::Version, ""},
        {{"--", "--help"}, Kind::Start, ""},
        {{"--play-pause"}, Kind::Remote, "0:play-pause::"},
        {{"--volume", "40", "--play"}, Kind::Remote, "0:volume:40:|0:play::"},
        {{"--volume=100", "--seek=75"}, Kind::Remote, "0:volume:100:|0:seek:75:"},
        {{"--enqueue", "a.mp3", "b.mp3", "--next"}, Kind::Remote, "1:::a.mp3,b.mp3|0:next::"},
        {{"--enqueue", "--", "-odd.mp3"}, Kind::Remote, "1:::-odd.mp3"},
        {{"--status"}, Kind::Remote, "2:::"},
        {{"--stop", "--previous", "--pause"}, Kind::Remote, "0:stop::|0:previous::|0:pause::"},
        {{"--volume", "101"}, Kind::Invalid, ""},
        {{"--volume"}, Kind::Invalid, ""},
        {{"--seek", "-3"}, Kind::Invalid, ""},
        {{"--seek", "ten"}, Kind::Invalid, ""},
        {{"--enqueue"}, Kind::Invalid, ""},
        {{"--next", "a.mp3"}, Kind::Invalid, ""},
        {{"--shuffle"}, Kind::Invalid, ""},
    };
    for (const auto& c : cases) {
        const ProgramOptions options = parseProgramOptions(c.arguments);
        const std::string given = joinCommandLine(c.arguments);
        EXPECT_EQ(options.kind, c.kind) << given << ": " << options.error;
        EXPECT_EQ(options.kind == Kind::Invalid, !options.error.empty()) << given;
        std::string actions;
        for (const ControlAction& action : options.actions) {
            std::string files;
            for (const std::string& f : action.files)
                files += (files.empty() ? "" : ",") + f;
            actions += (actions.empty() ? "" : "|") + std::to_string(int(action.kind)) + ":" +
                       action.word + ":" + action.argument + ":" + files;
        }
        if (c.kind == Kind::Remote) {
            EXPECT_EQ(actions, c.actions) << given;
        }
    }
}
