// A tray speed button of the whole program, reached as a desktop's panel
// reaches it: over the StatusNotifierItem protocol on a private session bus,
// with a small watcher service of the test's own standing in for the panel.
// The program runs on an X server of its own (the tray needs a display).
#include "programprocess.h"
#include "trayhostservice.h"
#include "virtualdisplay.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <gtest/gtest.h>

#include <fstream>

using namespace vardeck::test;
namespace fs = std::filesystem;

TEST(TrayButtons, PlayButtonActivatedOverDBus_Plays) {
    VirtualDisplay display;
    PrivateBus bus;
    if (display.name().isEmpty() || bus.address().isEmpty())
        GTEST_SKIP() << "no Xvfb or no dbus-daemon";
    QDBusConnection connection =
        QDBusConnection::connectToBus(bus.address(), QStringLiteral("test"));
    ASSERT_TRUE(connection.isConnected());
    StatusNotifierWatcher watcher;
    ASSERT_TRUE(connection.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                                          QDBusConnection::ExportAllSlots |
                                              QDBusConnection::ExportAllSignals |
                                              QDBusConnection::ExportAllProperties));
    ASSERT_TRUE(connection.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));

    // Only the "Play" button is ticked; the list holds one song.
    const auto home = makeTempDir("home");
    const QString song = songIn(makeTempDir("songs"));
    std::ofstream(home / "vardeck.ini") << "[Options]\r\nPlayTrayIcon=1\r\n";
    std::ofstream(home / "default.m3u") << song.toStdString() << "\r\n";
    const auto wav = makeTempDir("out") / "out.wav";
    QProcessEnvironment env;
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", display.name());
    env.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
    env.insert("VARDECK_OUTPUT", QString::fromStdString("wav:" + wav.string()));
    RunningProgram program({}, env, home);
    ASSERT_TRUE(program.waitUntilListening(20000));

    ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.items().isEmpty(); }, 20000))
        << "no tray item registered with the watcher";
    EXPECT_EQ(watcher.items().size(), 1); // only the ticked button
    std::error_code error;
    EXPECT_FALSE(fs::file_size(wav, error) > 20000 && !error); // nothing plays yet

    // The item's service as it registered (a bus name or a unique name with a path).
    QString service = watcher.items().first();
    QString path = QStringLiteral("/StatusNotifierItem");
    if (const int slash = service.indexOf('/'); slash > 0) {
        path = service.mid(slash);
        service = service.left(slash);
    }
    QDBusMessage title =
        QDBusMessage::createMethodCall(service, path, "org.freedesktop.DBus.Properties", "Get");
    title << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("ToolTip");
    const QDBusMessage tip = connection.call(title, QDBus::Block, 5000);
    EXPECT_EQ(tip.type(), QDBusMessage::ReplyMessage) << tip.errorMessage().toStdString();

    QDBusMessage activate =
        QDBusMessage::createMethodCall(service, path, "org.kde.StatusNotifierItem", "Activate");
    activate << 0 << 0;
    const QDBusMessage reply = connection.call(activate, QDBus::Block, 5000);
    EXPECT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
    EXPECT_TRUE(waitForWavSound(wav)) << "the Play button did not play";
}
