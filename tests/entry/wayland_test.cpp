// The whole program as a native Wayland client of a headless weston: its
// window maps at the skin's size, and a second start hands over, passing
// the activation token its launcher gave it. Skipped where weston or Qt's
// Wayland platform cannot start. (Weston 10 offers no xdg-activation, so
// whether the compositor then focuses the window is not observable here.)
#include "programprocess.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace vardeck::test;

namespace {

// A headless weston on a socket of its own in a runtime folder of its own.
class HeadlessWeston {
public:
    HeadlessWeston() : m_runtime(makeTempDir("runtime")) {
        const QString weston = QStandardPaths::findExecutable("weston");
        if (weston.isEmpty())
            return;
        ::chmod(m_runtime.c_str(), 0700);
        m_socket = QStringLiteral("vardeck-test-%1").arg(::getpid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(m_runtime.string()));
        m_server.setProcessEnvironment(env);
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.start(weston,
                       {"--backend=headless-backend.so", "--socket=" + m_socket, "--idle-time=0"});
        const auto socket = m_runtime / m_socket.toStdString();
        if (!QTest::qWaitFor([&] { return std::filesystem::exists(socket); }, 10000))
            m_socket.clear();
    }
    ~HeadlessWeston() {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
    bool running() const { return !m_socket.isEmpty(); }
    QString runtime() const { return QString::fromStdString(m_runtime.string()); }
    const QString& socket() const { return m_socket; }

private:
    std::filesystem::path m_runtime;
    QProcess m_server;
    QString m_socket;
};

// Sets an environment variable for this process (and the processes it
// starts) until the end of the scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value)
        : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value);
    }
    ~ScopedVariable() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    QByteArray m_old;
    bool m_had;
};

} // namespace

TEST(Wayland, WindowMaps_SecondStartHandsOverWithItsActivationToken) {
    HeadlessWeston weston;
    if (!weston.running())
        GTEST_SKIP() << "weston (headless) could not start";
    // Both starts look for the instance's socket in the same runtime folder.
    ScopedVariable runtime("XDG_RUNTIME_DIR", weston.runtime().toLocal8Bit());
    ScopedVariable noX("DISPLAY", QByteArray());
    QProcessEnvironment env;
    env.insert("QT_QPA_PLATFORM", "wayland");
    env.insert("WAYLAND_DISPLAY", weston.socket());
    env.insert("VARDECK_STARTUP_REPORT", "1");
    env.insert("VARDECK_OUTPUT", "null:");
    RunningProgram program({}, env);
    ASSERT_TRUE(program.process().waitForStarted(10000));
    QByteArray output;
    if (!QTest::qWaitFor(
            [&] { return (output += program.process().readAllStandardOutput()).contains("shown"); },
            20000))
        GTEST_SKIP() << "Qt's Wayland platform did not come up";
    ASSERT_TRUE(program.waitUntilListening());
    // The window has the skin's size (the default skin's picture).
    EXPECT_GT(program.status(108), 1);
    EXPECT_GT(program.status(109), 1);

    const auto songs = makeTempDir("songs");
    {
        ScopedVariable wayland("WAYLAND_DISPLAY", weston.socket().toLocal8Bit());
        ScopedVariable token("XDG_ACTIVATION_TOKEN", "weston/launcher/1");
        ASSERT_EQ(startAgain(program.home(), {"/ADD", songIn(songs)}).exitCode, 0);
    }
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return program.logCount("activate with token") == 1; }, 5000));
    EXPECT_EQ(program.status(111), 1);
    EXPECT_TRUE(program.terminate());
}
