// The notification plug-in on a private session bus: loaded by the host
// like any gen_*.so, it sends the title of the song that starts to the
// notification service, here a recorder of the test's own.
#include "plugins/generalpluginhost.h"
#include "plugins/hostwindow.h"
#include "testhome.h"

#include <QDBusConnection>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

using namespace vardeck;
namespace fs = std::filesystem;

namespace {

// org.freedesktop.Notifications, recording the summaries it is sent.
class NotificationRecorder : public QObject {
    Q_OBJECT

public:
    QStringList summaries;

public slots:
    // D-Bus finds the slot by its name and parameter types, so the unused parameters have to stay.
    // The result is the notification's id, here the count so far, which starts at 1.
    uint Notify(const QString&, uint, const QString&, const QString& summary, const QString&,
                const QStringList&, const QVariantMap&, int) {
        // Stored before the signal goes out, so whoever waits for the signal finds the text in the
        // list.
        summaries << summary;
        emit notified();
        return uint(summaries.size());
    }

signals:
    void notified();
};

// Runs a bus daemon for as long as the object lives and makes it the session bus of this process.
// If the daemon does not report within ten seconds, address stays empty, which the test checks
// first.
class PrivateBus {
public:
    PrivateBus() {
        // Without forking the daemon stays the direct child of m_daemon, so terminate() reaches
        // it. It prints its address on standard output, where readLine picks it up.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--print-address=1")});
        if (m_daemon.waitForReadyRead(10000))
            address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        // Must be set before the plug-in is loaded, or it could connect to the desktop's own
        // session bus instead.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    }
    ~PrivateBus() {
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }
    QString address;

private:
    QProcess m_daemon;
};

} // namespace

TEST(NotifyPlugin, SongThatStarts_TitleSentToTheNotificationService) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty());
    QDBusConnection service =
        QDBusConnection::connectToBus(bus.address, QStringLiteral("notifications"));
    ASSERT_TRUE(service.isConnected());
    NotificationRecorder recorder;
    // The object is registered before the service name, so a client that sees the name also finds
    // the object behind it.
    ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/Notifications"),
                                       QStringLiteral("org.freedesktop.Notifications"), &recorder,
                                       QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.Notifications")));

    // A folder holding nothing but this plug-in, so that exactly one is loaded.
    const fs::path plugins = test::makeTempDir("Plugins");
    fs::copy_file(fs::path(VARDECK_PROGRAM_DIR) / "Plugins" / "gen_notify.so",
                  plugins / "gen_notify.so");
    // The queries hold references to these two, so they are declared before the window and the
    // host and outlive both. Changing them below is how the test plays a song.
    int state = 0;
    std::string title = "Artist - First Song";
    plugins::HostQueries queries;
    queries.playState = [&] { return state; };
    queries.listPosition = [] { return 0; };
    queries.title = [&](int index) { return index == 0 ? title : std::string(); };
    plugins::HostWindow window(queries);
    plugins::GeneralPluginHost host({plugins.string() + "/"}, window.window());
    host.load();
    ASSERT_EQ(host.plugins().size(), 1u);
    EXPECT_EQ(host.plugins()[0].description, "Song Notifications");

    QSignalSpy notified(&recorder, &NotificationRecorder::notified);
    QTest::qWait(700); // stopped: nothing to tell
    EXPECT_TRUE(recorder.summaries.isEmpty());
    state = 1;
    // Waiting runs the event loop, which lets the plug-in poll and the bus deliver the call to the
    // recorder in this same thread.
    ASSERT_TRUE(notified.wait(5000));
    // The play state stays at 1, so the new title alone has to count as the next song.
    title = "Artist - Second Song";
    ASSERT_TRUE(notified.wait(5000));
    QTest::qWait(700); // the same song playing on is told once
    EXPECT_EQ(recorder.summaries, (QStringList{"Artist - First Song", "Artist - Second Song"}));
    host.plugins()[0].record->quit(); // stop polling before the window goes
}

#include "notify_test.moc"
