// The player on a private session bus, driven by the real playerctl and
// dbus-send while the real decoder plays (silent output that keeps real
// time). Skipped where dbus-daemon, playerctl, sox or lame are missing.
#include "app/mpris.h"
#include "app/player.h"
#include "audio/xaudiomitspectrum.h"
#include "core/mixerUnit.h"
#include "programprocess.h"
#include "widgets/flatpicturebutton.h"
#include "widgets/skinnedslider.h"

#include <QDBusConnection>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <fstream>

using namespace vardeck::test;

namespace {

// The search goes through PATH, and an empty result means the program is not installed.
bool have(const char* program) { return !QStandardPaths::findExecutable(QLatin1String(program)).isEmpty(); }

// Runs `program` with `arguments` to its end, the event loop running (the
// player answers the bus from it); its output without the trailing newline.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    // The player lives in this same process, so a blocking waitForFinished would stop it from
    // answering, and the client would wait for a reply that cannot come.
    process.start(program, arguments);
    (void)QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000);
    // After 10 seconds the program is killed and whatever it printed so far is returned. Exit
    // codes are not passed on, so a failed call shows up as empty or unexpected text.
    if (process.state() != QProcess::NotRunning)
        process.kill();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Names the player explicitly, so that playerctl does not pick another one.
QString playerctl(const QStringList& arguments) {
    return run(QStringLiteral("playerctl"), QStringList{QStringLiteral("-p"), QStringLiteral("vardeck")} + arguments);
}

// A 40-second MP3 made by sox and lame, its ID3v1 title written as bytes of
// the Windows-1252 code page.
QString makeSong(const std::filesystem::path& folder, const std::string& name, const QByteArray& title) {
    const QString wav = QString::fromStdString((folder / (name + ".wav")).string());
    const QString mp3 = QString::fromStdString((folder / (name + ".mp3")).string());
    run("sox", {"-n", "-r", "22050", "-c", "1", wav, "synth", "40", "sine", "440"});
    // The title given here only makes lame write the tag; its bytes are replaced below, which
    // avoids passing text that is not UTF-8 on a command line.
    run("lame", {"--quiet", "-b", "32", "--id3v1-only", "--tt", "x", "--ta", "The Vardecks", "--tl", "Rails",
                 "--ty", "1999", "--tg", "Rock", wav, mp3});
    // Opening for reading as well as writing keeps the file's contents; output mode alone would
    // empty it.
    std::fstream file(mp3.toStdString(), std::ios::in | std::ios::out | std::ios::binary);
    // An ID3v1 tag is the last 128 bytes of the file and starts with the three letters TAG, so the
    // title begins 125 bytes before the end.
    file.seekp(-128 + 3, std::ios::end);
    // The field is exactly 30 bytes. "Caf\xe9 Noir" has 9, so 21 zero bytes follow and nothing of
    // the old title remains; a longer title is cut so that it cannot run into the artist.
    QByteArray field = title.leftJustified(30, '\0', true);
    file.write(field.constData(), field.size());
    return mp3;
}

class Mpris : public ::testing::Test {
protected:
    // Runs once for the suite. Each early return leaves s_ready false, and SetUp then skips the
    // tests one by one.
    static void SetUpTestSuite() {
        if (!have("dbus-daemon") || !have("playerctl") || !have("dbus-send") || !have("sox") || !have("lame"))
            return;
        // A private session bus for this test program only.
        s_bus = new QProcess;
        // The daemon picks its own address and prints it to standard output, from which it is read
        // below.
        s_bus->start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        if (!s_bus->waitForReadyRead(10000))
            return;
        const QByteArray address = s_bus->readLine().trimmed();
        // Must come before the first use of sessionBus in this process, because Qt keeps that
        // connection once it is made. Programs started later inherit the variable and so reach the
        // same bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        s_ready = QDBusConnection::sessionBus().isConnected();
    }
    static void TearDownTestSuite() {
        if (s_bus) {
            s_bus->kill();
            s_bus->waitForFinished();
            delete s_bus;
            s_bus = nullptr;
        }
    }

    void SetUp() override {
        // The skip leaves the window null, and TearDown checks for that before it touches the
        // player.
        if (!s_ready)
            GTEST_SKIP() << "no private session bus, or playerctl, dbus-send, sox or lame missing";
        window = std::make_unique<TVardeckClass>();
        // The library path has to be known before startDecoder is called below.
        window->player().decoder().component().setXaudioPath(
            QString::fromStdString((programDir() / "libxaudio.so").string()));
        auto* startup = window->findChild<QTimer*>("startappTimer");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !startup->isActive(); }, 5000));
        window->startDecoder();
        window->player().decoder().component().SetOutputName(QStringLiteral("null:"));
        mpris = std::make_unique<vardeck::app::Mpris>(window->player(), [this] { ++raised; });
        ASSERT_TRUE(mpris->registerOn(QDBusConnection::sessionBus()));
        // The tests address the player by this fixed name, so one registered under another name
        // would not be reached.
        ASSERT_EQ(mpris->serviceName(), vardeck::app::Mpris::ServiceName);
        const auto folder = makeTempDir("mpris");
        window->player().addFile(makeSong(folder, "first", "Caf\xe9 Noir"));
        window->player().addFile(makeSong(folder, "second", "Second Song"));
        // Both songs are in the list before the first is made current, so "next" has somewhere to
        // go.
        window->player().setPlaylistIndex(0);
    }
    // Playback stops first. The bus object was built on the window's player, so it goes before the
    // window that owns that player.
    void TearDown() override {
        if (!window)
            return;
        window->player().decoder().component().Stop();
        mpris.reset();
        window.reset();
    }

    // Commands take effect in the decoder after playerctl has returned, so the status is asked for
    // repeatedly, with a new playerctl each time.
    bool waitForStatus(const QString& status) {
        return QTest::qWaitFor([&] { return playerctl({"status"}) == status; }, 10000);
    }
    double position() { return playerctl({"position"}).toDouble(); }

    std::unique_ptr<TVardeckClass> window;
    std::unique_ptr<vardeck::app::Mpris> mpris;
    int raised = 0;

    static inline QProcess* s_bus = nullptr;
    static inline bool s_ready = false;
};

TEST_F(Mpris, RootInterface_IdentityDesktopEntryRaise_ByDbusSend) {
    // Reads one property through the standard Properties interface. dbus-send prints strings in
    // quotes, so the checks include the quotes and cannot match part of a longer value.
    const auto get = [](const char* property) {
        return run("dbus-send", {"--session", "--print-reply", "--dest=org.mpris.MediaPlayer2.vardeck",
                                 "/org/mpris/MediaPlayer2", "org.freedesktop.DBus.Properties.Get",
                                 "string:org.mpris.MediaPlayer2", QStringLiteral("string:") + property});
    };
    EXPECT_TRUE(get("Identity").contains("\"Vardeck\""));
    EXPECT_TRUE(get("DesktopEntry").contains("\"vardeck\""));
    EXPECT_TRUE(get("SupportedUriSchemes").contains("\"http\""));
    EXPECT_TRUE(get("SupportedMimeTypes").contains("\"audio/mpeg\""));
    run("dbus-send", {"--session", "--print-reply", "--dest=org.mpris.MediaPlayer2.vardeck",
                      "/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2.Raise"});
    // With --print-reply the sender waits for the answer, so the call has already been counted
    // when run returns.
    EXPECT_EQ(raised, 1);
}

TEST_F(Mpris, Playerctl_PlayPauseNextMetadataPositionAndSeek) {
    EXPECT_EQ(playerctl({"status"}), "Stopped");
    // PropertiesChanged reaches a follower: it prints each new title.
    QProcess follower;
    // Started before playback, and left running beside the other calls, so that it hears of the
    // later title change by signal and not by asking.
    follower.start("playerctl", {"-p", "vardeck", "--follow", "metadata", "title"});
    ASSERT_TRUE(follower.waitForStarted());

    playerctl({"play"});
    ASSERT_TRUE(waitForStatus("Playing"));
    // The byte 0xE9 in the tag has to arrive as a proper é, which shows that the code page was
    // converted on the way to the bus.
    EXPECT_EQ(playerctl({"metadata", "title"}), QString::fromUtf8("Café Noir"));
    EXPECT_EQ(playerctl({"metadata", "artist"}), "The Vardecks");
    EXPECT_EQ(playerctl({"metadata", "album"}), "Rails");
    // The length is in microseconds. The integer division gives whole seconds, so a few
    // milliseconds added by the encoder do not matter.
    EXPECT_EQ(playerctl({"metadata", "mpris:length"}).toLongLong() / 1000000, 40);

    // The position moves while playing.
    const double early = position();
    QTest::qWait(1200);
    // Only half a second of progress is asked for after 1.2 seconds, which leaves room for the
    // time playerctl itself takes.
    EXPECT_GT(position(), early + 0.5);

    // A seek to 30 s: the decoder's time codes go on from there.
    long long heard = 0;
    QObject::connect(&window->player(), &vardeck::app::Player::timecode, window.get(),
                     [&heard](long long elapsed) { heard = elapsed; });
    playerctl({"position", "30"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard >= 30; }, 5000));
    // The song goes on to 40, so the upper bound tells a seek to 30 from one that landed much too
    // late.
    EXPECT_LT(heard, 35);
    EXPECT_GE(position(), 30.0);

    playerctl({"pause"});
    ASSERT_TRUE(waitForStatus("Paused"));
    const double paused = position();
    QTest::qWait(600);
    // A position estimated from the clock would have grown by 0.6 seconds here, far more than the
    // tolerance.
    EXPECT_NEAR(position(), paused, 0.05);
    playerctl({"play-pause"});
    ASSERT_TRUE(waitForStatus("Playing"));

    playerctl({"next"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return playerctl({"metadata", "title"}) == "Second Song"; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return follower.readAllStandardOutput().contains("Second Song"); }, 5000));
    // With --follow playerctl does not end by itself.
    follower.kill();
    follower.waitForFinished();

    playerctl({"stop"});
    EXPECT_TRUE(waitForStatus("Stopped"));
}

TEST_F(Mpris, Playerctl_VolumeLoopShuffle_MoveTheWindowsControls) {
    auto* volume = window->findChild<vardeck::widgets::SkinnedSlider*>("masterScroll");
    auto* repeat = window->findChild<vardeck::widgets::FlatPictureButton*>("repeatBtn");
    auto* shuffle = window->findChild<vardeck::widgets::FlatPictureButton*>("shuffleBtn");

    playerctl({"volume", "0.5"});
    EXPECT_EQ(volume->value(), 50);
    // The slider runs the other way from the volume: position 20 of 100 is a volume of 0.8. The
    // value 0.5 above cannot show this, since it gives 50 in both directions.
    volume->setPosition(20);
    EXPECT_EQ(playerctl({"volume"}).toDouble(), 0.8);

    playerctl({"loop", "Playlist"});
    // The modes use -1 for on, so a comparison with 1 or true would fail.
    EXPECT_EQ(window->player().repeatMode(), -1);
    EXPECT_EQ(repeat->text(), "Repeat (On)");
    EXPECT_EQ(playerctl({"loop"}), "Playlist");
    playerctl({"loop", "None"});
    EXPECT_EQ(repeat->text(), "Repeat (Off)");

    playerctl({"shuffle", "On"});
    EXPECT_EQ(window->player().shuffleMode(), -1);
    EXPECT_EQ(shuffle->text(), "Shuffle (On)");
    EXPECT_EQ(playerctl({"shuffle"}), "On");
}

TEST_F(Mpris, OpenUri_AddsALocalSongAndMakesItCurrent_IgnoresOtherSchemes) {
    const QString song = songIn(makeTempDir("open"), "opened.mp3");
    playerctl({"open", QUrl::fromLocalFile(song).toString()});
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->player().currentFile() == song; }, 5000));
    // Two songs come from SetUp and the opened one is the third.
    EXPECT_EQ(window->player().count(), 3);
    playerctl({"open", "gopher://example.invalid/song.mp3"});
    // A refused address gives no event to wait for, so the loop runs briefly to let a wrongly
    // added entry appear before the list is checked.
    QTest::qWait(200);
    EXPECT_EQ(window->player().currentFile(), song);
    EXPECT_EQ(window->player().count(), 3);
}

} // namespace
