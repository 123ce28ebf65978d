// Runs the real vardeck executable in a fresh program folder, as a user
// would start it, with message boxes written to a log instead of shown.
#pragma once

#include "app/instancelink.h"
#include "platform/programfolder.h"
#include "testhome.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <filesystem>

namespace vardeck::test {

inline QString vardeckExecutable() {
    return QString::fromStdString((programDir() / "vardeck").string());
}

// A copy of the program (the executable and its user-interface library) in a
// folder of its own, where no decoder library or skin sits beside it: every
// decoder command then fails visibly.
inline QString vardeckWithoutDecoder() {
    const auto folder = makeTempDir("bare");
    const auto copy = folder / "vardeck";
    std::filesystem::copy_file(programDir() / "vardeck", copy);
    std::filesystem::copy_file(programDir() / "libvardeck_ui.so", folder / "libvardeck_ui.so");
    return QString::fromStdString(copy.string());
}

// A small real MP3 (made by lame at build time) copied to `folder`.
inline QString songIn(const std::filesystem::path& folder, const std::string& name = "song.mp3") {
    std::filesystem::copy_file(fixtureDir() / "mpeg1_32k_64k_mono.mp3", folder / name);
    return QString::fromStdString((folder / name).string());
}

// Waits until decoded audio reaches the WAV output `wav` (some 20,000 bytes
// of it): a song plays.
inline bool waitForWavSound(const std::filesystem::path& wav) {
    return QTest::qWaitFor(
        [&] {
            std::error_code error;
            return std::filesystem::file_size(wav, error) > 20000 && !error;
        },
        20000);
}

// Waits until the WAV output `wav` has stopped growing: the song ended.
inline bool waitForWavEnd(const std::filesystem::path& wav) {
    std::uintmax_t size = 0;
    int steady = 0;
    return QTest::qWaitFor(
        [&] {
            std::error_code error;
            const std::uintmax_t now = std::filesystem::file_size(wav, error);
            steady = (!error && now > 44 && now == size) ? steady + 1 : 0;
            size = error ? 0 : now;
            return steady >= 15;
        },
        20000);
}

// The socket the instance for `home` listens on.
inline std::string socketFor(const std::filesystem::path& home) {
    return core::instanceSocketPath(platform::withTrailingSlash(home.string()));
}

inline QProcessEnvironment programEnvironment(const std::filesystem::path& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VARDECK_HOME", QString::fromStdString(home.string()));
    env.insert("VARDECK_TEST_LOG", QString::fromStdString((home / "messages.log").string()));
    if (!env.contains("QT_QPA_PLATFORM"))
        env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

// The first instance, started in its own program folder and ended (killed
// if need be) at destruction.
class RunningProgram {
public:
    explicit RunningProgram(QStringList arguments = {},
                            const QProcessEnvironment& extra = QProcessEnvironment(),
                            std::filesystem::path home = makeTempDir("home"),
                            const QString& executable = vardeckExecutable())
        : m_home(std::move(home)) {
        QProcessEnvironment env = programEnvironment(m_home);
        env.insert(extra);
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(executable, arguments);
    }
    ~RunningProgram() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    const std::filesystem::path& home() const { return m_home; }
    QProcess& process() { return m_process; }

    // True once the instance answers on its socket.
    bool waitUntilListening(int timeoutMs = 10000) {
        return QTest::qWaitFor(
            [&] { return core::InstanceClient::find(socketFor(m_home), 500).has_value(); },
            timeoutMs);
    }

    // Lines of the message log so far.
    QStringList log() const {
        QFile file(QString::fromStdString((m_home / "messages.log").string()));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    // The instance's status value for `code` (see the instance link).
    int status(int code) {
        auto client = core::InstanceClient::find(socketFor(m_home), 2000);
        return client ? client->status(code).value_or(-99) : -99;
    }

    // Number of log lines that contain `text`.
    int logCount(const QString& text) const {
        int n = 0;
        for (const QString& line : log())
            n += line.contains(text) ? 1 : 0;
        return n;
    }

    // Sends SIGTERM and waits for the end; true when the program ended by
    // itself with exit code 0.
    bool terminate(int timeoutMs = 10000) {
        m_process.terminate();
        return m_process.waitForFinished(timeoutMs) &&
               m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

private:
    std::filesystem::path m_home;
    QProcess m_process;
};

struct SecondStart {
    int exitCode = -1;
    qint64 elapsedMs = 0;
};

// Starts vardeck a second time in the same program folder and waits for its
// end, keeping this process's event loop running meanwhile.
inline SecondStart startAgain(const std::filesystem::path& home, const QStringList& arguments,
                              int timeoutMs = 20000) {
    QProcess process;
    process.setProcessEnvironment(programEnvironment(home));
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(vardeckExecutable(), arguments);
    (void)QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, timeoutMs);
    SecondStart result;
    result.elapsedMs = clock.elapsed();
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

} // namespace vardeck::test
