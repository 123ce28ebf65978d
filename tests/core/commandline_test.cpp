// Command-line rules: the joined form, remote command texts, first-start
// arguments.
#include "core/commandline.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace vardeck::core;

TEST(CommandLine, JoinCommandLine_BlankBeforeEachArgumentThenTrimmed) {
    EXPECT_EQ(joinCommandLine({}), QString());
    EXPECT_EQ(joinCommandLine({"/ADD", "/music/a b.mp3"}), QString("/ADD /music/a b.mp3"));
    EXPECT_EQ(joinCommandLine({" x ", ""}), QString("x"));
}

TEST(CommandLine, RelativeFileArguments_BecomeAbsolute) {
    const auto dir = vardeck::test::makeTempDir("args");
    QFile(QString::fromStdString((dir / "song.mp3").string())).open(QIODevice::WriteOnly);
    const QString base = QString::fromStdString(dir.string());
    const QStringList result =
        absoluteFileArguments({"song.mp3", "missing.mp3", "$play$", "/ADD"}, base);
    EXPECT_EQ(result, (QStringList{QDir(base).filePath("song.mp3"), "missing.mp3", "$play$", "/ADD"}));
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
        EXPECT_EQ(command.kind == RemoteCommand::Word ? command.word : command.path, expected) << c.text;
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

TEST(StartupArguments, Rules_InstallThenAddThenPath) {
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
    EXPECT_FALSE(isPlaylistFileName("/a/list.m3u8"));
    for (const char* name : {"a.mp1", "a.MP2", "a.Mp3"})
        EXPECT_TRUE(isMpegFileName(name)) << name;
    for (const char* name : {"a.mp4", "a.wav", "mp3", "a.mp3.txt"})
        EXPECT_FALSE(isMpegFileName(name)) << name;
}
