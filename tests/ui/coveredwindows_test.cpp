// A window covered whole by another program's window is not on the screen:
// on a private X server without a compositor, where the server says when a
// window is covered.
#include "ui/coveredwindows.h"

#include "app/screenpresence.h"
#include "virtualdisplay.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using vardeck::app::ScreenPresence;
using vardeck::core::CoveredWindows;
using vardeck::test::VirtualDisplay;

TEST(CoveredWindows, ACoveredWindowIsNotShown_UncoveredItIsAgain) {
    VirtualDisplay display;
    if (display.name().isEmpty() || QStandardPaths::findExecutable("xmessage").isEmpty())
        GTEST_SKIP() << "no Xvfb or xmessage";
    qputenv("DISPLAY", display.name().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    int argc = 1;
    char name[] = "coveredwindows_test";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    ScreenPresence presence;
    CoveredWindows covered(presence, &app);
    QWindow window;
    window.setGeometry(100, 100, 200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return presence.anyShown(); }, 5000));

    // Another program's window over the whole screen.
    QProcess cover;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display.name());
    cover.setProcessEnvironment(env);
    cover.start("xmessage", {"-geometry", "1024x768+0+0", "a window over all others"});
    ASSERT_TRUE(cover.waitForStarted());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !presence.anyShown(); }, 10000))
        << "covered whole, yet counted as seen";
    EXPECT_TRUE(window.isVisible());

    cover.kill();
    cover.waitForFinished();
    EXPECT_TRUE(QTest::qWaitFor([&] { return presence.anyShown(); }, 10000))
        << "uncovered, yet counted as unseen";
}
