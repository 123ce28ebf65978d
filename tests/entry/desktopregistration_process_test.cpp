// The player registered in temporary XDG folders and reached the way a file
// manager reaches it: the desktop's opener starts it on an MP3, which plays;
// the openers of the generic desktop (xdg-open), GNOME (gio) and KDE
// (kde-open, where installed) hand a song to the running player; and the
// "Add to Play List" action hands a file to the running instance.
// "/INSTALL" shows the first-run wizard.
#include "config/shellregistration.h"
#include "entry/instanceclient.h"
#include "programprocess.h"
#include "virtualdisplay.h"

#include <QDirIterator>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <csignal>
#include <iostream>

using namespace vardeck::test;
namespace fs = std::filesystem;

namespace {

// Points the XDG folders of this process (and so of the tools it starts) at
// fresh temporary ones.
void freshDesktop() {
    const auto root = makeTempDir("xdg");
    qputenv("XDG_DATA_HOME", (root / "data").string().c_str());
    qputenv("XDG_CONFIG_HOME", (root / "config").string().c_str());
    for (const char* name :
         {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
        qunsetenv(name);
}

// The process of the instance that serves `home` (started by the opener, so
// not our child): found by its program folder in its environment.
pid_t instanceProcess(const fs::path& home) {
    const QByteArray wanted = "VARDECK_HOME=" + QByteArray::fromStdString(home.string());
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        QFile environ(QString::fromStdString((entry.path() / "environ").string()));
        if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(wanted) &&
            std::stoi(name) != getpid())
            return std::stoi(name);
    }
    return 0;
}

// The Exec line of the desktop entry's action `action` ("" for the entry
// itself) with %F replaced by `file`, split as the desktop would.
QStringList commandOf(const QString& entryPath, const QString& action, const QString& file) {
    QFile entry(entryPath);
    if (!entry.open(QIODevice::ReadOnly))
        return {};
    const QString group = action.isEmpty() ? QStringLiteral("[Desktop Entry]")
                                           : QStringLiteral("[Desktop Action %1]").arg(action);
    bool inGroup = false;
    for (const QString& line : QString::fromUtf8(entry.readAll()).split('\n')) {
        if (line.startsWith('['))
            inGroup = line == group;
        else if (inGroup && line.startsWith(QLatin1String("Exec="))) {
            QStringList words = QProcess::splitCommand(line.mid(5));
            words.replaceInStrings(QStringLiteral("%F"), file);
            return words;
        }
    }
    return {};
}

// Registers the built program for `types` in the current XDG folders.
void registerProgram(const std::array<bool, vardeck::config::FileTypeCount>& types) {
    vardeck::config::TRegistration registration;
    registration.songDescription = QStringLiteral("MPEG File");
    registration.playlistDescription = QStringLiteral("Playlist File");
    registration.iconFiles =
        vardeck::config::iconFilesIn(QString::fromStdString((programDir() / "Icons").string()));
    registration.types = types;
    registration.executable = vardeckExecutable();
    vardeck::config::registerFileTypes(registration);
}

} // namespace

TEST(DesktopRegistration, TheDesktopsOpenerPlaysAnMp3_AndAddToPlayListHandsOverTheFile) {
    freshDesktop();
    registerProgram({false, false, true, false, true});

    const auto songs = makeTempDir("songs");
    const QString played = songIn(songs, "played.mp3");
    const QString added = songIn(songs, "added one.mp3");
    const auto home = makeTempDir("home");
    const auto wav = makeTempDir("out") / "out.wav";
    QProcessEnvironment env = programEnvironment(home);
    env.insert("VARDECK_OUTPUT", QString::fromStdString("wav:" + wav.string()));

    QString opener = QStandardPaths::findExecutable("gio");
    QStringList arguments = {"open", played};
    if (opener.isEmpty()) {
        opener = QStandardPaths::findExecutable("xdg-open");
        arguments = {played};
    }
    if (opener.isEmpty())
        GTEST_SKIP() << "no desktop opener installed";
    QProcess open;
    open.setProcessEnvironment(env);
    open.setProcessChannelMode(QProcess::ForwardedChannels);
    open.start(opener, arguments);
    ASSERT_TRUE(open.waitForFinished(20000));
    EXPECT_EQ(open.exitCode(), 0);

    const bool listening = QTest::qWaitFor(
        [&] { return vardeck::core::InstanceClient::find(socketFor(home), 500).has_value(); },
        20000);
    const pid_t instance = instanceProcess(home);
    struct Ender {
        pid_t pid;
        ~Ender() {
            if (pid > 0)
                ::kill(pid, SIGTERM);
        }
    } ender{instance};
    ASSERT_TRUE(listening) << "the opener did not start the player";
    EXPECT_TRUE(waitForWavSound(wav)) << "nothing was played";

    const QStringList add =
        commandOf(QString::fromStdString((fs::path(qgetenv("XDG_DATA_HOME").toStdString()) /
                                          "applications" / vardeck::config::SongEntryName)
                                             .string()),
                  QStringLiteral("AddToPlaylist"), added);
    ASSERT_EQ(add.value(1), "/ADD");
    QProcess adding;
    adding.setProcessEnvironment(env);
    adding.setProcessChannelMode(QProcess::ForwardedChannels);
    adding.start(add.first(), add.mid(1));
    ASSERT_TRUE(adding.waitForFinished(20000));
    EXPECT_EQ(adding.exitCode(), 0);
    auto client = vardeck::core::InstanceClient::find(socketFor(home), 2000);
    ASSERT_TRUE(client);
    EXPECT_EQ(client->status(111).value_or(-1), 2); // the played song and the added one
}

// A double-click on a song while the player runs, as each desktop's opener
// does it: the song reaches the running player (the opener's start hands it
// over and ends), after a registration of two types that followed one of all
// five. The whole program runs on an X server, as xdg-open's generic mode
// asks for a display before it opens anything.
TEST(DesktopRegistration, ASongOpenedByEachDesktopsOpener_ReachesTheRunningPlayer) {
    VirtualDisplay display;
    if (display.name().isEmpty())
        GTEST_SKIP() << "no Xvfb";
    freshDesktop();
    registerProgram({true, true, true, true, true});
    registerProgram({false, false, true, false, true});

    const auto wav = makeTempDir("out") / "out.wav";
    QProcessEnvironment onScreen;
    onScreen.insert("DISPLAY", display.name());
    onScreen.insert("QT_QPA_PLATFORM", "xcb");
    onScreen.insert("VARDECK_OUTPUT", QString::fromStdString("wav:" + wav.string()));
    RunningProgram program({}, onScreen);
    ASSERT_TRUE(program.waitUntilListening(20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.status(111) == 0; }, 10000)); // start-up done

    struct Opener {
        const char* desktop; // what the opener stands for
        const char* program;
        QStringList arguments;
        QStringList environment; // NAME=VALUE; the desktop the opener believes it runs on
        const char* needs;       // a program the opener hands over to
    } openers[] = {
        {"generic (xdg-open without a desktop)", "xdg-open", {}, {}, "xdg-mime"},
        {"GNOME (gio open)", "gio", {"open"}, {"XDG_CURRENT_DESKTOP=GNOME"}, "gio"},
        {"KDE (xdg-open to kde-open5)",
         "xdg-open",
         {},
         {"XDG_CURRENT_DESKTOP=KDE", "KDE_SESSION_VERSION=5"},
         "kde-open5"},
    };
    const auto songs = makeTempDir("songs");
    int expected = 0;
    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.desktop);
        const QString path = QStandardPaths::findExecutable(opener.program);
        if (path.isEmpty() || QStandardPaths::findExecutable(opener.needs).isEmpty()) {
            std::cout << "[ SKIPPED  ] " << opener.desktop << ": " << opener.needs
                      << " is not installed\n";
            continue;
        }
        const QString song = songIn(songs, "opened by " + std::to_string(expected) + ".mp3");
        QProcessEnvironment env = programEnvironment(program.home());
        env.insert(onScreen);
        // Never the machine's own session: nothing is launched through it.
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                 "KDE_SESSION_VERSION", "GNOME_DESKTOP_SESSION_ID"})
            env.remove(name);
        for (const QString& setting : opener.environment)
            env.insert(setting.section('=', 0, 0), setting.section('=', 1));
        QProcess open;
        open.setProcessEnvironment(env);
        open.setProcessChannelMode(QProcess::ForwardedChannels);
        open.start(path, opener.arguments + QStringList{song});
        ASSERT_TRUE(open.waitForFinished(30000));
        EXPECT_EQ(open.exitCode(), 0);
        ++expected;
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return program.logCount("command " + song) == 1; }, 20000))
            << program.log().join('\n').toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return program.status(111) == expected; }, 5000))
            << "songs in the list: " << program.status(111);
    }
    ASSERT_GT(expected, 0) << "no opener installed";
    // The opened songs play in the running player.
    EXPECT_TRUE(waitForWavSound(wav)) << "nothing was played";
    EXPECT_EQ(program.process().state(), QProcess::Running);
}

TEST(DesktopRegistration, InstallOnTheCommandLine_ShowsTheOptionsWizard) {
    RunningProgram program({"/INSTALL"});
    ASSERT_TRUE(program.waitUntilListening());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return program.logCount("dialog Progam Options") == 1; }, 10000))
        << program.log().join('\n').toStdString();
}
