// Two real processes: a running instance and second starts handing it their
// command lines.
#include "programprocess.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <fstream>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

using namespace vardeck::test;

namespace {
bool contains(const QStringList& lines, const QString& line) {
    return lines.contains(line);
}
} // namespace

TEST(Instance, SecondStartWithoutArguments_ActivatesTheFirstAndExits) {
    RunningProgram first;
    ASSERT_TRUE(first.waitUntilListening());
    const SecondStart second = startAgain(first.home(), {});
    EXPECT_EQ(second.exitCode, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return contains(first.log(), "activate"); }, 5000));
    EXPECT_FALSE(first.log().join('\n').contains("command"));
    EXPECT_EQ(first.process().state(), QProcess::Running);
}

TEST(Instance, CommandText_IsHandedOverUpTo255Characters) {
    RunningProgram first;
    ASSERT_TRUE(first.waitUntilListening());
    const QString fits = "$" + QString(253, 'x') + "$";    // 255 characters
    const QString tooLong = "$" + QString(254, 'y') + "$"; // 256 characters
    EXPECT_EQ(startAgain(first.home(), {tooLong}).exitCode, 0);
    EXPECT_EQ(startAgain(first.home(), {fits}).exitCode, 0);
    const QStringList log = first.log();
    EXPECT_TRUE(contains(log, "command " + fits));
    EXPECT_FALSE(log.join('\n').contains("command $y"));
    EXPECT_EQ(log.count("activate"), 2); // the long one still activates
}

TEST(Instance, SecondStart_ReturnsOnlyAfterTheCommandsBoxClosed) {
    QProcessEnvironment slowBoxes;
    slowBoxes.insert("VARDECK_TEST_MODAL_MS", "700");
    slowBoxes.insert("VARDECK_TEST_ANSWER", "cancel");
    RunningProgram first({}, slowBoxes);
    ASSERT_TRUE(first.waitUntilListening());
    const SecondStart second = startAgain(first.home(), {"$clearplaylist$"});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_GE(second.elapsedMs, 700);
    // Everything the command did is logged by the time the second start ends.
    const QStringList log = first.log();
    EXPECT_TRUE(contains(log, "box VardeckClass.Playlist: Delete Current Playlist?"));
    EXPECT_TRUE(contains(log, "closed VardeckClass.Playlist"));
}

// A box that stays open (a question nobody answers yet) no longer holds the
// second start, and the file manager that started it, until it closes: the
// start ends after a bounded wait, and the command still runs when the box
// closes.
TEST(Instance, BoxOpenLongerThanTheWait_SecondStartEnds_CommandRunsWhenItCloses) {
    QProcessEnvironment slowBoxes;
    slowBoxes.insert("VARDECK_TEST_MODAL_MS", "7000");
    slowBoxes.insert("VARDECK_TEST_ANSWER", "ok");
    RunningProgram first({}, slowBoxes);
    ASSERT_TRUE(first.waitUntilListening());
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.status(111) == 0; }, 5000)); // start-up done
    ASSERT_EQ(startAgain(first.home(), {"/ADD", songIn(makeTempDir("songs"))}).exitCode, 0);
    ASSERT_EQ(first.status(111), 1);

    const SecondStart second = startAgain(first.home(), {"$clearplaylist$"});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_GE(second.elapsedMs, vardeck::core::HandOffWaitMs);
    EXPECT_LT(second.elapsedMs, 6000);
    EXPECT_EQ(first.logCount("closed VardeckClass.Playlist"), 0) << "the box is still open";
    EXPECT_EQ(first.status(111), 1);
    // The box closes with OK: the list is cleared then.
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.status(111) == 0; }, 10000));
    EXPECT_EQ(first.logCount("closed VardeckClass.Playlist"), 1);
}

TEST(Instance, SocketAnsweringSomethingElse_IsNotTakenForTheInstance) {
    const auto home = makeTempDir("home");
    QLocalServer stranger;
    ASSERT_TRUE(stranger.listen(QString::fromStdString(socketFor(home))));
    int queries = 0;
    QObject::connect(&stranger, &QLocalServer::newConnection, [&] {
        QLocalSocket* socket = stranger.nextPendingConnection();
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, &queries] {
            socket->readAll();
            ++queries;
            socket->write("42\n");
        });
    });
    // The program asks, is refused, and becomes the instance itself.
    RunningProgram program({}, {}, home);
    ASSERT_TRUE(program.waitUntilListening());
    EXPECT_GE(queries, 1);
    EXPECT_EQ(program.process().state(), QProcess::Running);
    const SecondStart second = startAgain(home, {"$stop$"});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return contains(program.log(), "command $stop$"); }, 5000));
}

TEST(Instance, InstancesOfOtherProgramFolders_NeverMeet) {
    RunningProgram a;
    RunningProgram b;
    ASSERT_TRUE(a.waitUntilListening());
    ASSERT_TRUE(b.waitUntilListening());
    EXPECT_EQ(startAgain(a.home(), {"$next$"}).exitCode, 0);
    EXPECT_TRUE(contains(a.log(), "command $next$"));
    EXPECT_FALSE(b.log().join('\n').contains("command"));
}

TEST(Instance, AddWithExistingSong_AddsWithoutPlaying_MissingSongDoesNothing) {
    RunningProgram first({}, {}, makeTempDir("home"), vardeckWithoutDecoder());
    ASSERT_TRUE(first.waitUntilListening());
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.status(111) == 0; }, 5000)); // start-up done
    // The decoder starts, and fails here, once the window is on the screen.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return first.logCount("Cannot Load Xaudio DLL") > 0; }, 5000));
    const int decoderErrors = first.logCount("Cannot Load Xaudio DLL");
    const QString song = songIn(makeTempDir("songs"));

    EXPECT_EQ(startAgain(first.home(), {"/ADD", song + ".missing"}).exitCode, 0);
    EXPECT_EQ(first.status(111), 0);
    EXPECT_EQ(startAgain(first.home(), {"/add", song}).exitCode, 0);
    EXPECT_EQ(first.status(111), 1);
    // Nothing was opened in the decoder, so no decoder error appeared.
    EXPECT_EQ(first.logCount("Cannot Load Xaudio DLL"), decoderErrors);
}

TEST(Instance, PlayWordInLowerCase_RunsPlay) {
    RunningProgram first({}, {}, makeTempDir("home"), vardeckWithoutDecoder());
    ASSERT_TRUE(first.waitUntilListening());
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.status(111) == 0; }, 5000));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return first.logCount("Cannot Load Xaudio DLL") > 0; }, 5000));
    ASSERT_EQ(startAgain(first.home(), {"/ADD", songIn(makeTempDir("songs"))}).exitCode, 0);
    const int decoderErrors = first.logCount("Cannot Load Xaudio DLL (");
    // Play loads the current entry into the decoder, which is missing here:
    // its error box shows that Play ran.
    EXPECT_EQ(startAgain(first.home(), {"$play$"}).exitCode, 0);
    EXPECT_EQ(first.logCount("Cannot Load Xaudio DLL ("), decoderErrors + 1);
    EXPECT_EQ(first.status(110), 0);
}

TEST(Instance, Sigterm_SavesSettingsAndPlaylistAsExitDoes) {
    RunningProgram program;
    ASSERT_TRUE(program.waitUntilListening());
    const QString song = songIn(makeTempDir("songs"));
    ASSERT_EQ(startAgain(program.home(), {"/ADD", song}).exitCode, 0);
    ASSERT_TRUE(program.terminate());
    QFile playlist(QString::fromStdString((program.home() / "default.m3u").string()));
    ASSERT_TRUE(playlist.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(playlist.readAll()), song + "\r\n");
    EXPECT_TRUE(std::filesystem::exists(program.home() / "vardeck.ini"));
    EXPECT_EQ(program.logCount("box "), 0); // closing asks nothing
}

TEST(Instance, UnwritableSettings_SigtermAndSigintStillEndTheProgram) {
    for (const int signal : {SIGTERM, SIGINT}) {
        const auto home = makeTempDir("home");
        const auto ini = home / "vardeck.ini";
        // A folder where the file should be: no write can succeed.
        std::filesystem::create_directory(ini);
        RunningProgram program({}, {}, home);
        ASSERT_TRUE(program.waitUntilListening());
        const QString song = songIn(makeTempDir("songs"));
        ASSERT_EQ(startAgain(home, {"/ADD", song}).exitCode, 0);
        ::kill(pid_t(program.process().processId()), signal);
        ASSERT_TRUE(program.process().waitForFinished(10000)) << signal;
        EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.logCount("box "), 0) << "no one is there to answer a box";
        // The list is still kept.
        QFile playlist(QString::fromStdString((home / "default.m3u").string()));
        ASSERT_TRUE(playlist.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(playlist.readAll()), song + "\r\n");
    }
}

TEST(Instance, StartsAtTheSameMoment_GiveOneInstanceThatGetsEveryCommandLine) {
    // A file manager opening several files starts the program once per file.
    const auto home = makeTempDir("home");
    const auto songs = makeTempDir("songs");
    constexpr int Starts = 6;
    std::vector<std::unique_ptr<QProcess>> starts;
    for (int i = 0; i < Starts; ++i) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(programEnvironment(home));
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        starts.push_back(std::move(process));
    }
    QStringList paths;
    for (int i = 0; i < Starts; ++i)
        paths << songIn(songs, "song" + std::to_string(i) + ".mp3");
    for (int i = 0; i < Starts; ++i)
        starts[std::size_t(i)]->start(vardeckExecutable(), {"/ADD", paths[i]});

    const auto running = [&] {
        return int(std::count_if(starts.begin(), starts.end(),
                                 [](const auto& p) { return p->state() != QProcess::NotRunning; }));
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return running() == 1; }, 30000))
        << running() << " still running";
    for (const auto& process : starts) {
        if (process->state() == QProcess::NotRunning) {
            EXPECT_EQ(process->exitCode(), 0);
        }
    }
    auto instance = vardeck::core::InstanceClient::find(socketFor(home), 2000);
    ASSERT_TRUE(instance);
    // The instance's own command line runs in its start-up sequence.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            auto client = vardeck::core::InstanceClient::find(socketFor(home), 2000);
            return client && client->status(111) == Starts;
        },
        10000));
    EXPECT_EQ(running(), 1);
    for (const auto& process : starts)
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            process->waitForFinished(10000);
        }
}

TEST(Instance, FileNamesThatAreNotUtf8_PlayAndAreHandedOverWithTheirBytes) {
    namespace fs = std::filesystem;
    const auto songs = makeTempDir("songs");
    const std::string first = (songs / "na\xEFve.mp3").string(); // Latin-1 bytes
    const std::string second = (songs / "\xE9t\xE9.mp3").string();
    fs::copy_file(fixtureDir() / "mpeg1_32k_64k_mono.mp3", first);
    fs::copy_file(fixtureDir() / "mpeg1_32k_64k_mono.mp3", second);
    const auto wav = makeTempDir("out") / "out.wav";
    QProcessEnvironment env;
    env.insert("VARDECK_OUTPUT", QString::fromStdString("wav:" + wav.string()));
    // Started through the shell, which hands the program the name's own
    // bytes (QProcess would pass its arguments as UTF-8).
    const QString folder = QString::fromStdString(songs.string());
    RunningProgram program(
        {"-c", R"sh(exec "$0" "$(printf '%s/na\357ve.mp3' "$1")")sh", vardeckExecutable(), folder},
        env, makeTempDir("home"), "/bin/sh");
    ASSERT_TRUE(program.waitUntilListening());
    // Played through the decoder library: decoded audio reaches the WAV file.
    EXPECT_TRUE(waitForWavSound(wav)) << "nothing was played";

    QProcess handing;
    handing.setProcessEnvironment(programEnvironment(program.home()));
    handing.start("/bin/sh", {"-c", R"sh(exec "$0" /ADD "$(printf '%s/\351t\351.mp3' "$1")")sh",
                              vardeckExecutable(), folder});
    ASSERT_TRUE(handing.waitForFinished(20000));
    EXPECT_EQ(handing.exitCode(), 0);
    EXPECT_EQ(program.status(111), 2);

    ASSERT_TRUE(program.terminate());
    std::ifstream in(program.home() / "default.m3u", std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, first + "\r\n" + second + "\r\n");
}

// The stored sound settings are in force before a song given on the command
// line plays: with PitchPosition=2000 the song's sine comes out at twice its
// pitch at the WAV output, whatever the order in which the decoder and the
// command line start. (The command line opens the song twice, so the output's
// length is no measure: its sign changes per sample are.)
TEST(Instance, StoredPitch_AppliesToTheCommandLineSong) {
    namespace fs = std::filesystem;
    const auto crossingsPerSample = [](int pitch) -> double {
        const auto home = makeTempDir("home");
        std::ofstream(home / "vardeck.ini") << "[Options]\r\nPitchPosition=" << pitch << "\r\n";
        const auto wav = makeTempDir("out") / "out.wav";
        QProcessEnvironment env;
        env.insert("VARDECK_OUTPUT", QString::fromStdString("wav:" + wav.string()));
        RunningProgram program({songIn(makeTempDir("songs"), "song.mp3")}, env, home);
        // The file is complete at the end of the song.
        EXPECT_TRUE(waitForWavEnd(wav)) << "the output never settled";
        program.terminate();
        std::ifstream in(wav, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        if (bytes.size() <= 44)
            return 0;
        // 16-bit mono after the 44-byte header.
        std::vector<int16_t> samples((bytes.size() - 44) / 2);
        std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
        int crossings = 0;
        for (std::size_t i = 1; i < samples.size(); ++i)
            crossings += (samples[i - 1] < 0) != (samples[i] < 0);
        return double(crossings) / double(samples.size());
    };
    const double normal = crossingsPerSample(1000);
    ASSERT_GT(normal, 0.0) << "nothing was played";
    for (int run = 0; run < 3; ++run)
        EXPECT_NEAR(crossingsPerSample(2000) / normal, 2.0, 0.15) << "run " << run;
}
