// The whole program on an X server of its own (Xvfb): it starts, its window
// appears at the skin's size, a screenshot is kept in the build tree, and
// SIGTERM closes it as "Exit" does.
#include "platform/inifile.h"
#include "programprocess.h"
#include "testfiles.h"
#include "virtualdisplay.h"

#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace vardeck::test;

namespace {

// The size the default skin gives the main window.
QSize defaultSkinSize() {
    // The expected size is read from the skin file itself, so a changed default skin needs no
    // change here.
    const auto skins = programDir() / "Skins";
    vardeck::platform::IniFile skin((skins / "default").string());
    // With the switch on, the skin's own numbers count, or 500 by 300 where they are absent;
    // otherwise the window is as large as its background picture.
    if (skin.readBool("Skin", "Stetch", false))
        return {skin.readInteger("Skin", "MainWidth", 500),
                skin.readInteger("Skin", "MainHeight", 300)};
    const std::string picture = skin.readString("Skin", "MainBitmap", "defaultmain.bmp");
    return QImage(QString::fromStdString((skins / picture).string())).size();
}

// Geometry of the top-level window whose name contains "MPEG Player".
QRect playerWindow(const QString& display) {
    QProcess info;
    info.start("xwininfo", {"-display", display, "-root", "-tree"});
    // A tool that cannot be started also ends here, and the caller sees it as no window found.
    if (!info.waitForFinished(5000))
        return {};
    // In a line such as "MPEG Player": ("a" "b")  500x300+10+20  +10+20 the groups are 500, 300,
    // 10 and 20; an offset left of or above the origin reads +-5, hence the optional minus.
    static const QRegularExpression line(R"("MPEG Player[^"]*".*\s(\d+)x(\d+)\+(-?\d+)\+(-?\d+))");
    for (const QString& text : QString::fromUtf8(info.readAllStandardOutput()).split('\n')) {
        const auto match = line.match(text);
        // Windows one pixel wide can carry the same title and are passed over. QRect takes the
        // position first, so groups 3 and 4 come before 1 and 2.
        if (match.hasMatch() && match.captured(1).toInt() > 1)
            return {match.captured(3).toInt(), match.captured(4).toInt(), match.captured(1).toInt(),
                    match.captured(2).toInt()};
    }
    // The empty rectangle is not valid, which lets a caller poll until the window is there.
    return {};
}

// The names of the top-level windows that begin with "MPEG Player".
QStringList playerWindowNames(const QString& display) {
    QProcess info;
    info.start("xwininfo", {"-display", display, "-root", "-tree"});
    if (!info.waitForFinished(5000))
        return {};
    // The RE delimiter is needed because the pattern contains a parenthesis followed by a quote,
    // which would end a plain raw string.
    static const QRegularExpression name(R"RE("(MPEG Player[^"]*)")RE");
    QStringList names;
    for (const QString& text : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
        if (const auto match = name.match(text); match.hasMatch())
            names << match.captured(1);
    return names;
}

} // namespace

TEST(Desktop, Program_StartsShowsItsSkinAndClosesOnSigterm) {
    // Declared before the program, so it is destroyed after it and the display outlasts its
    // client.
    VirtualDisplay display;
    if (display.name().isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";
    QProcessEnvironment env;
    env.insert("DISPLAY", display.name());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("VARDECK_STARTUP_REPORT", "1");
    RunningProgram program({}, env);
    ASSERT_TRUE(program.process().waitForStarted(10000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return program.process().readAllStandardOutput().contains("shown"); }, 20000));
    ASSERT_TRUE(program.waitUntilListening());

    QRect window;
    // The lambda stores each geometry it reads, so the rectangle that ended the wait is the one
    // compared below.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (window = playerWindow(display.name())).isValid(); }, 10000));
    EXPECT_EQ(window.size(), defaultSkinSize());
    // The title as the window has it, nothing appended.
    const QStringList names = playerWindowNames(display.name());
    EXPECT_TRUE(names.contains("MPEG Player")) << names.join(", ").toStdString();
    // The final dot demands one more character: "MPEG Player" alone passes, "MPEG Player 2" would
    // be caught.
    EXPECT_TRUE(names.filter(QRegularExpression("^MPEG Player.")).isEmpty())
        << names.join(", ").toStdString();

    const auto artifacts = programDir() / "tests" / "artifacts";
    std::filesystem::create_directories(artifacts);
    const QString shot = QString::fromStdString((artifacts / "desktop.png").string());
    QProcess grab;
    // The grabber is started directly, so it takes this process's environment with only the
    // display replaced.
    QProcessEnvironment grabEnv = QProcessEnvironment::systemEnvironment();
    grabEnv.insert("DISPLAY", display.name());
    grab.setProcessEnvironment(grabEnv);
    grab.start(QString::fromStdString((programDir() / "tests" / "screengrab").string()), {shot});
    ASSERT_TRUE(grab.waitForFinished(10000));
    EXPECT_EQ(grab.exitCode(), 0);
    // QImage is null when the file is missing or cannot be decoded, so this checks the picture
    // beyond the exit code.
    EXPECT_FALSE(QImage(shot).isNull());

    // A playlist to keep, then the end of the session as SIGTERM.
    ASSERT_EQ(startAgain(program.home(), {"/ADD", songIn(makeTempDir("songs"))}).exitCode, 0);
    // The saved files are looked for only after the program has been ended, while its home folder
    // is still known.
    ASSERT_TRUE(program.terminate());
    EXPECT_TRUE(std::filesystem::exists(program.home() / "vardeck.ini"));
    EXPECT_TRUE(std::filesystem::exists(program.home() / "default.m3u"));
}

TEST(Desktop, Program_PlaysItsArgument_TakesNextAndStop_KeepsTheList) {
    VirtualDisplay display;
    if (display.name().isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";
    const auto songs = makeTempDir("songs");
    const QString first = songIn(songs, "first.mp3");
    const QString second = songIn(songs, "second.mp3");
    const auto wav = makeTempDir("out") / "out.wav";
    QProcessEnvironment env;
    env.insert("DISPLAY", display.name());
    env.insert("QT_QPA_PLATFORM", "xcb");
    // The sound goes to a file, so the test can detect playing without a sound device.
    env.insert("VARDECK_OUTPUT", QString::fromStdString("wav:" + wav.string()));
    RunningProgram program({first}, env);
    ASSERT_TRUE(program.waitUntilListening());
    EXPECT_TRUE(QTest::qWaitFor([&] { return wavHasSound(wav); }, 20000))
        << "no sound reached the output";

    // Adding must leave the selection alone: the list grows to 2 entries while the selected index,
    // counted from 0, stays 0.
    ASSERT_EQ(startAgain(program.home(), {"/ADD", second}).exitCode, 0);
    EXPECT_EQ(program.status(111), 2);
    EXPECT_EQ(program.status(110), 0);
    // The index is read straight afterwards without polling, so the test relies on the command
    // having taken effect once startAgain returns.
    ASSERT_EQ(startAgain(program.home(), {"$NEXT$"}).exitCode, 0);
    EXPECT_EQ(program.status(110), 1);
    ASSERT_EQ(startAgain(program.home(), {"$STOP$"}).exitCode, 0);
    EXPECT_EQ(program.logCount("command $STOP$"), 1);

    // The list is read after the exit, and must hold both the song from the command line and the
    // one added later.
    ASSERT_TRUE(program.terminate());
    QFile list(QString::fromStdString((program.home() / "default.m3u").string()));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString kept = QString::fromUtf8(list.readAll());
    EXPECT_TRUE(kept.contains("first.mp3")) << kept.toStdString();
    EXPECT_TRUE(kept.contains("second.mp3")) << kept.toStdString();
}
