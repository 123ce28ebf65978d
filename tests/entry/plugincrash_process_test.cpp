// A general purpose plug-in that crashes the real program in init(), with
// "Autoload Plug-ins on Start" on: the settings of the session survive the
// crash, and the next start plays, names the file, and leaves it out.
#include "platform/inifile.h"
#include "programprocess.h"
#include "testfiles.h"
#include "virtualdisplay.h"

#include <QFile>
#include <gtest/gtest.h>

#include <fstream>

using namespace vardeck::test;
namespace fs = std::filesystem;

TEST(PluginCrash, CrashInInitWithAutoload_NextStartPlaysNamesTheFileAndSkipsIt) {
    VirtualDisplay display;
    if (display.name().isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";
    const fs::path home = makeTempDir("home");
    fs::create_directories(home / "Plugins");
    const fs::path plugin = home / "Plugins" / "gen_crash.so";
    fs::copy_file(CRASH_PLUGIN, plugin);
    // The session's values that are not in the file yet (the window's
    // place, the skin) are what the close would have written.
    std::ofstream(home / "vardeck.ini") << "[Options]\nPlug-insAutostart=1\nRepeat=1\n";

    QProcessEnvironment env = programEnvironment(home);
    env.insert("DISPLAY", display.name());
    env.insert("QT_QPA_PLATFORM", "xcb");
    const fs::path wav = makeTempDir("out") / "out.wav";
    env.insert("VARDECK_OUTPUT", QString::fromStdString("wav:" + wav.string()));

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(vardeckExecutable(), {});
    ASSERT_TRUE(first.waitForFinished(30000));
    ASSERT_EQ(first.exitStatus(), QProcess::CrashExit)
        << "the plug-in did not crash the program: " << first.readAllStandardError().toStdString();
    const vardeck::platform::IniFile kept((home / "vardeck.ini").string());
    EXPECT_EQ(kept.readInteger("Options", "Plug-insAutostart", 0), 1);
    EXPECT_EQ(kept.readInteger("Options", "Repeat", 0), 1);
    EXPECT_NE(kept.readString("Options", "PositionX", "none"), "none")
        << "the settings were not saved before init()";
    EXPECT_NE(kept.readString("Options", "Skin", "none"), "none");

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(vardeckExecutable(), {songIn(makeTempDir("songs"))});
    EXPECT_TRUE(QTest::qWaitFor([&] { return wavHasSound(wav); }, 30000))
        << "the second start does not play";
    EXPECT_EQ(second.state(), QProcess::Running);
    const QString path = QString::fromStdString(plugin.string());
    QString stderrText;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            stderrText += QString::fromLocal8Bit(second.readAllStandardError());
            return stderrText.contains(path + " crashed the player in init()");
        },
        10000))
        << stderrText.toStdString();
    const auto boxes = [&home] {
        QFile log(QString::fromStdString((home / "messages.log").string()));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    };
    // The box comes once the start-up sequence has run.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return boxes().contains("box TARN Vardeck: The plug-in " + path +
                                    " crashed the player in init()");
        },
        10000))
        << boxes().toStdString();
    second.terminate();
    EXPECT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);

    // Reported once; still left out of the autoload at the start after.
    QProcess third;
    third.setProcessEnvironment(env);
    third.start(vardeckExecutable(), {});
    EXPECT_TRUE(QTest::qWaitFor([&] { return third.state() == QProcess::Running; }, 10000));
    QTest::qWait(3000);
    EXPECT_EQ(third.state(), QProcess::Running) << "the crashed plug-in was loaded again";
    third.terminate();
    EXPECT_TRUE(third.waitForFinished(10000));
    EXPECT_EQ(boxes().count("crashed the player"), 1);
}
