// Two real processes: a running instance and second starts handing it their
// command lines.
#include "programprocess.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <gtest/gtest.h>

using namespace vardeck::test;

namespace {
// Runs the program as a first instance, starts it again on the same home folder and reads in the
// first one's log what reached it. A test waits until the first program listens before it starts
// another, since a start that finds no instance becomes one itself. Presence is checked as a whole
// log line through this helper, absence as a piece of the joined log, which also catches a line
// that differs only in part.
bool contains(const QStringList& lines, const QString& line) { return lines.contains(line); }
} // namespace

TEST(Instance, SecondStartWithoutArguments_ActivatesTheFirstAndExits) {
    RunningProgram first;
    ASSERT_TRUE(first.waitUntilListening());
    const SecondStart second = startAgain(first.home(), {});
    EXPECT_EQ(second.exitCode, 0);
    // The second start may end before the first has logged the activation, so the log is polled
    // for up to five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return contains(first.log(), "activate"); }, 5000));
    EXPECT_FALSE(first.log().join('\n').contains("command"));
    EXPECT_EQ(first.process().state(), QProcess::Running);
}

TEST(Instance, CommandText_IsHandedOverUpTo255Characters) {
    RunningProgram first;
    ASSERT_TRUE(first.waitUntilListening());
    const QString fits = "$" + QString(253, 'x') + "$";   // 255 characters
    const QString tooLong = "$" + QString(254, 'y') + "$"; // 256 characters
    EXPECT_EQ(startAgain(first.home(), {tooLong}).exitCode, 0);
    EXPECT_EQ(startAgain(first.home(), {fits}).exitCode, 0);
    const QStringList log = first.log();
    EXPECT_TRUE(contains(log, "command " + fits));
    // Only the beginning of the long command is searched for, so a version cut down to 255
    // characters would be found as well.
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
    // The box stays open for 700 ms, so a second start that merely delivered its command and left
    // would come in below that.
    EXPECT_GE(second.elapsedMs, 700);
    // Everything the command did is logged by the time the second start ends.
    const QStringList log = first.log();
    EXPECT_TRUE(contains(log, "box VardeckClass.Playlist: Delete Current Playlist?"));
    EXPECT_TRUE(contains(log, "closed VardeckClass.Playlist"));
}

TEST(Instance, SocketAnsweringSomethingElse_IsNotTakenForTheInstance) {
    const auto home = makeTempDir("home");
    QLocalServer stranger;
    // The stranger takes the socket path before the program starts, so the program's first query
    // reaches it.
    ASSERT_TRUE(stranger.listen(QString::fromStdString(socketFor(home))));
    int queries = 0;
    QObject::connect(&stranger, &QLocalServer::newConnection, [&] {
        QLocalSocket* socket = stranger.nextPendingConnection();
        // These handlers run in the test's own event loop, so the stranger answers only while the
        // test is processing events.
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
    // The log of b is read after a has logged its command, when a misdirected one could have
    // arrived.
    EXPECT_FALSE(b.log().join('\n').contains("command"));
}

TEST(Instance, Sigterm_EndsTheProgramNormally) {
    RunningProgram program;
    ASSERT_TRUE(program.waitUntilListening());
    EXPECT_TRUE(program.terminate());
}
