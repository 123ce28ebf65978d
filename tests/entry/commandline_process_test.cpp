// The command line of the real program: several songs at the first and at a
// second start, the remote controls (--next, --status...) handed to a
// running player, and --help / --version without a display.
#include "programprocess.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

#include <fstream>

using namespace vardeck::test;

namespace {

bool have(const char* program) {
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// A song of `seconds` made by sox and lame, with `title` in its ID3v1 tag.
QString longSong(const std::filesystem::path& folder, const std::string& name, const QString& title,
                 int seconds = 30) {
    const QString wav = QString::fromStdString((folder / (name + ".wav")).string());
    const QString mp3 = QString::fromStdString((folder / (name + ".mp3")).string());
    QProcess::execute("sox", {"-n", "-r", "22050", "-c", "1", wav, "synth",
                              QString::number(seconds), "sine", "440"});
    QProcess::execute("lame", {"--quiet", "-b", "32", "--id3v1-only", "--tt", title, wav, mp3});
    return mp3;
}

struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The program started once more in `home` with `arguments`, to its end.
ProgramRun runProgram(const std::filesystem::path& home, const QStringList& arguments,
                      QProcessEnvironment env = QProcessEnvironment()) {
    if (env.isEmpty())
        env = programEnvironment(home);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(vardeckExecutable(), arguments);
    (void)QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 20000);
    ProgramRun run;
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The --status line's fields: state, title, position, length.
QStringList statusOf(const std::filesystem::path& home) {
    return runProgram(home, {"--status"}).out.trimmed().split('\t');
}

std::string keptList(const std::filesystem::path& home) {
    std::ifstream in(home / "default.m3u", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

QProcessEnvironment silentOutput() {
    QProcessEnvironment env;
    env.insert("VARDECK_OUTPUT", "null:");
    return env;
}

class CommandLineProcess : public ::testing::Test {
protected:
    void SetUp() override {
        if (!have("sox") || !have("lame"))
            GTEST_SKIP() << "sox and lame make the songs";
        const auto folder = makeTempDir("songs");
        a = longSong(folder, "alpha", "Alpha");
        b = longSong(folder, "bravo", "Bravo");
        c = longSong(folder, "charlie", "Charlie");
    }
    std::string threeEntries() const {
        return (a + "\r\n" + b + "\r\n" + c + "\r\n").toStdString();
    }
    QString a, b, c;
};

} // namespace

TEST_F(CommandLineProcess, SeveralSongsAtTheFirstStart_AllInOrder_TheFirstPlays) {
    RunningProgram program({a, b, c}, silentOutput());
    ASSERT_TRUE(program.waitUntilListening());
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.status(111) == 3; }, 10000))
        << program.status(111);
    EXPECT_EQ(program.status(110), 0);
    QStringList status;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return (status = statusOf(program.home())).value(0) == "Playing"; }, 10000));
    EXPECT_EQ(status.value(1), "Alpha");
    EXPECT_EQ(status.value(3), "0:30");
    ASSERT_TRUE(program.terminate());
    EXPECT_EQ(keptList(program.home()), threeEntries());
}

TEST_F(CommandLineProcess, SeveralSongsToARunningPlayer_HandedOverInOrder_TheFirstPlays) {
    RunningProgram program({}, silentOutput());
    ASSERT_TRUE(program.waitUntilListening());
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.status(111) == 0; }, 10000)); // start-up done
    EXPECT_EQ(startAgain(program.home(), {a, b, c}).exitCode, 0);
    EXPECT_EQ(program.status(111), 3);
    QStringList status;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return (status = statusOf(program.home())).value(0) == "Playing"; }, 10000));
    EXPECT_EQ(status.value(1), "Alpha");
    // "/ADD" with several adds them all, and plays nothing new.
    EXPECT_EQ(startAgain(program.home(), {"/ADD", c, b}).exitCode, 0);
    EXPECT_EQ(program.status(111), 5);
    EXPECT_EQ(statusOf(program.home()).value(1), "Alpha");
    ASSERT_TRUE(program.terminate());
    EXPECT_EQ(keptList(program.home()), threeEntries() + (c + "\r\n" + b + "\r\n").toStdString());
}

TEST_F(CommandLineProcess, RemoteControls_ActOnTheRunningPlayer) {
    RunningProgram program({a, b, c}, silentOutput());
    ASSERT_TRUE(program.waitUntilListening());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return statusOf(program.home()).value(1) == "Alpha"; }, 10000));

    EXPECT_EQ(runProgram(program.home(), {"--next"}).exitCode, 0);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return statusOf(program.home()).value(1) == "Bravo"; }, 5000));
    EXPECT_EQ(program.status(110), 1);
    EXPECT_EQ(runProgram(program.home(), {"--previous"}).exitCode, 0);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return statusOf(program.home()).value(1) == "Alpha"; }, 5000));

    EXPECT_EQ(runProgram(program.home(), {"--pause"}).exitCode, 0);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return statusOf(program.home()).value(0) == "Paused"; }, 5000));
    EXPECT_EQ(runProgram(program.home(), {"--play-pause"}).exitCode, 0);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return statusOf(program.home()).value(0) == "Playing"; }, 5000));

    EXPECT_EQ(runProgram(program.home(), {"--seek", "20"}).exitCode, 0);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return statusOf(program.home()).value(2).startsWith("0:2"); }, 5000))
        << statusOf(program.home()).join('|').toStdString();
    EXPECT_EQ(runProgram(program.home(), {"--volume", "30"}).exitCode, 0);

    const auto more = makeTempDir("more");
    EXPECT_EQ(
        runProgram(program.home(), {"--enqueue", songIn(more, "d.mp3"), songIn(more, "e.mp3")})
            .exitCode,
        0);
    EXPECT_EQ(program.status(111), 5);

    EXPECT_EQ(runProgram(program.home(), {"--stop"}).exitCode, 0);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return statusOf(program.home()).value(0) == "Stopped"; }, 5000));
    // Each reached the window's own handlers, in the log as the link saw them.
    for (const char* line :
         {"control next", "control previous", "control pause", "control play-pause",
          "control seek 20", "control volume 30", "control stop"})
        EXPECT_EQ(program.logCount(line), 1) << line;
    EXPECT_EQ(program.process().state(), QProcess::Running);
}

TEST(CommandLineOptions, NoPlayerRunning_RemoteControlsEndWithExitCode1AndStartNothing) {
    for (const char* option : {"--status", "--next", "--play-pause"}) {
        const auto home = makeTempDir("home");
        const ProgramRun run = runProgram(home, {option});
        EXPECT_EQ(run.exitCode, 1) << option;
        EXPECT_TRUE(run.err.contains("no player is running")) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_FALSE(vardeck::core::InstanceClient::find(socketFor(home), 500).has_value());
        EXPECT_FALSE(std::filesystem::exists(home / "vardeck.ini")) << "no window was started";
    }
}

TEST(CommandLineOptions, HelpAndVersionWithoutADisplay_PrintAndExit0) {
    const auto home = makeTempDir("home");
    QProcessEnvironment env = programEnvironment(home);
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("QT_QPA_PLATFORM", "xcb"); // a toolkit loaded now would fail: there is no display
    const ProgramRun help = runProgram(home, {"--help"}, env);
    EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith("Usage: vardeck")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("--play-pause"));
    const ProgramRun version = runProgram(home, {"--version"}, env);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith("vardeck ")) << version.out.toStdString();
    const ProgramRun wrong = runProgram(home, {"--volume", "loud"}, env);
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.err.contains("--volume needs a number from 0 to 100"))
        << wrong.err.toStdString();
}
