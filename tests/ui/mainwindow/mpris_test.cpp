// The player on a private session bus, driven by the real playerctl and
// dbus-send while the real decoder plays (silent output that keeps real
// time). Skipped where dbus-daemon, playerctl, sox or lame are missing.
#include "app/mpris.h"
#include "app/player.h"
#include "audio/xaudiomitspectrum.h"
#include "http_test_server.h"
#include "programprocess.h"
#include "ui/mainwindow/mixerUnit.h"
#include "ui/widgets/flatpicturebutton.h"
#include "ui/widgets/skinnedslider.h"

#include <QDBusConnection>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMap>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>

using namespace vardeck::test;

// Texts in failure messages as texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

bool have(const char* program) {
    return !QStandardPaths::findExecutable(QLatin1String(program)).isEmpty();
}

// Runs `program` with `arguments` to its end, the event loop running (the
// player answers the bus from it); its output without the trailing newline.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    (void)QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000);
    if (process.state() != QProcess::NotRunning)
        process.kill();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString playerctl(const QStringList& arguments) {
    return run(QStringLiteral("playerctl"),
               QStringList{QStringLiteral("-p"), QStringLiteral("vardeck")} + arguments);
}

// A 40-second MP3 made by sox and lame, its ID3v1 title written as bytes of
// the Windows-1252 code page.
QString makeSong(const std::filesystem::path& folder, const std::string& name,
                 const QByteArray& title) {
    const QString wav = QString::fromStdString((folder / (name + ".wav")).string());
    const QString mp3 = QString::fromStdString((folder / (name + ".mp3")).string());
    run("sox", {"-n", "-r", "22050", "-c", "1", wav, "synth", "40", "sine", "440"});
    run("lame", {"--quiet", "-b", "32", "--id3v1-only", "--tt", "x", "--ta", "The Vardecks", "--tl",
                 "Rails", "--ty", "1999", "--tg", "Rock", wav, mp3});
    std::fstream file(mp3.toStdString(), std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(-128 + 3, std::ios::end);
    QByteArray field = title.leftJustified(30, '\0', true);
    file.write(field.constData(), field.size());
    return mp3;
}

// A `seconds` long MP3 without tags (sox and lame), then tagged by the real
// mid3v2 with `tags` (an ID3v2 tag only).
QString makeId3v2Song(const std::filesystem::path& folder, const std::string& name, int seconds,
                      const QStringList& tags) {
    const QString wav = QString::fromStdString((folder / (name + ".wav")).string());
    const QString mp3 = QString::fromStdString((folder / (name + ".mp3")).string());
    run("sox",
        {"-n", "-r", "22050", "-c", "1", wav, "synth", QString::number(seconds), "sine", "440"});
    run("lame", {"--quiet", "-b", "32", wav, mp3});
    run("mid3v2", tags + QStringList{mp3});
    return mp3;
}

QString makeId3v1Song(const std::filesystem::path& folder, const std::string& name, int seconds,
                      const QStringList& tags) {
    const QString wav = QString::fromStdString((folder / (name + ".wav")).string());
    const QString mp3 = QString::fromStdString((folder / (name + ".mp3")).string());
    run("sox",
        {"-n", "-r", "22050", "-c", "1", wav, "synth", QString::number(seconds), "sine", "440"});
    run("lame", QStringList{"--quiet", "-b", "32", "--id3v1-only"} + tags + QStringList{wav, mp3});
    return mp3;
}

std::vector<uint8_t> readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

// The lines a `playerctl --follow` client has printed so far.
class Follower {
public:
    explicit Follower(const QStringList& arguments) {
        m_process.start("playerctl", QStringList{"-p", "vardeck", "--follow"} + arguments);
        m_process.waitForStarted();
    }
    ~Follower() {
        m_process.kill();
        m_process.waitForFinished();
    }
    QStringList lines() {
        m_text += QString::fromUtf8(m_process.readAllStandardOutput());
        QStringList all = m_text.split('\n');
        all.removeLast(); // the line being written
        return all;
    }
    bool waitForLines(qsizetype count) {
        return QTest::qWaitFor([&] { return lines().size() >= count; }, 10000);
    }

private:
    QProcess m_process;
    QString m_text;
};

class Mpris : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!have("dbus-daemon") || !have("playerctl") || !have("dbus-send") ||
            !have("dbus-monitor") || !have("busctl") || !have("sox") || !have("lame") ||
            !have("mid3v2"))
            return;
        // A private session bus for this test program only.
        s_bus = new QProcess;
        s_bus->start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        if (!s_bus->waitForReadyRead(10000))
            return;
        const QByteArray address = s_bus->readLine().trimmed();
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
        if (!s_ready)
            GTEST_SKIP() << "no private session bus, or playerctl, dbus-send, dbus-monitor, "
                            "busctl, sox, lame or mid3v2 missing";
        window = std::make_unique<TVardeckClass>();
        window->player().decoder().component().setXaudioPath(
            QString::fromStdString((programDir() / "libxaudio.so").string()));
        auto* startup = window->findChild<QTimer*>("startappTimer");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !startup->isActive(); }, 5000));
        window->startDecoder();
        window->player().decoder().component().SetOutputName(QStringLiteral("null:"));
        mpris = std::make_unique<vardeck::app::Mpris>(window->player(), [this] { ++raised; });
        ASSERT_TRUE(mpris->registerOn(QDBusConnection::sessionBus()));
        ASSERT_EQ(mpris->serviceName(), vardeck::app::Mpris::ServiceName);
        const auto folder = makeTempDir("mpris");
        window->player().addFile(makeSong(folder, "first", "Caf\xe9 Noir"));
        window->player().addFile(makeSong(folder, "second", "Second Song"));
        window->player().setPlaylistIndex(0);
    }
    void TearDown() override {
        if (!window)
            return;
        window->player().decoder().component().Stop();
        mpris.reset();
        window.reset();
    }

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
    const auto get = [](const char* property) {
        return run("dbus-send",
                   {"--session", "--print-reply", "--dest=org.mpris.MediaPlayer2.vardeck",
                    "/org/mpris/MediaPlayer2", "org.freedesktop.DBus.Properties.Get",
                    "string:org.mpris.MediaPlayer2", QStringLiteral("string:") + property});
    };
    EXPECT_TRUE(get("Identity").contains("\"Vardeck\""));
    EXPECT_TRUE(get("DesktopEntry").contains("\"vardeck\""));
    EXPECT_TRUE(get("SupportedUriSchemes").contains("\"http\""));
    EXPECT_TRUE(get("SupportedMimeTypes").contains("\"audio/mpeg\""));
    run("dbus-send", {"--session", "--print-reply", "--dest=org.mpris.MediaPlayer2.vardeck",
                      "/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2.Raise"});
    EXPECT_EQ(raised, 1);
}

TEST_F(Mpris, Playerctl_PlayPauseNextMetadataPositionAndSeek) {
    EXPECT_EQ(playerctl({"status"}), "Stopped");
    // PropertiesChanged reaches a follower: it prints each new title.
    QProcess follower;
    follower.start("playerctl", {"-p", "vardeck", "--follow", "metadata", "title"});
    ASSERT_TRUE(follower.waitForStarted());

    playerctl({"play"});
    ASSERT_TRUE(waitForStatus("Playing"));
    EXPECT_EQ(playerctl({"metadata", "title"}), QString::fromUtf8("Café Noir"));
    EXPECT_EQ(playerctl({"metadata", "artist"}), "The Vardecks");
    EXPECT_EQ(playerctl({"metadata", "album"}), "Rails");
    EXPECT_EQ(playerctl({"metadata", "mpris:length"}).toLongLong() / 1000000, 40);

    // The position moves while playing.
    const double early = position();
    QTest::qWait(1200);
    EXPECT_GT(position(), early + 0.5);

    // A seek to 30 s: the decoder's time codes go on from there.
    long long heard = 0;
    QObject::connect(&window->player(), &vardeck::app::Player::timecode, window.get(),
                     [&heard](long long elapsed) { heard = elapsed; });
    playerctl({"position", "30"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard >= 30; }, 5000));
    EXPECT_LT(heard, 35);
    EXPECT_GE(position(), 30.0);

    playerctl({"pause"});
    ASSERT_TRUE(waitForStatus("Paused"));
    const double paused = position();
    QTest::qWait(600);
    EXPECT_NEAR(position(), paused, 0.05);
    playerctl({"play-pause"});
    ASSERT_TRUE(waitForStatus("Playing"));

    playerctl({"next"});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return playerctl({"metadata", "title"}) == "Second Song";
        },
        5000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return follower.readAllStandardOutput().contains("Second Song"); }, 5000));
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
    volume->setPosition(20);
    EXPECT_EQ(playerctl({"volume"}).toDouble(), 0.8);

    playerctl({"loop", "Playlist"});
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
    EXPECT_EQ(window->player().count(), 3);
    playerctl({"open", "gopher://example.invalid/song.mp3"});
    QTest::qWait(200);
    EXPECT_EQ(window->player().currentFile(), song);
    EXPECT_EQ(window->player().count(), 3);
}

} // namespace

// What desktop widgets and scrobblers read, one line per change: each song of
// the list as its shown tag has it (ID3v2, else ID3v1; whole texts, track
// number, cover), then a station and each title it sends.
TEST_F(Mpris, FollowMetadata_OneLinePerSongChange_FromTheShownTagAndTheStationsTitles) {
    vardeck::app::Player& player = window->player();
    player.clear();
    const auto folder = makeTempDir("tagged");
    QImage cover(8, 8, QImage::Format_RGB32);
    cover.fill(Qt::red);
    const QString coverFile = QString::fromStdString((folder / "cover.png").string());
    ASSERT_TRUE(cover.save(coverFile));
    const QString longTitle =
        QString::fromUtf8("Ünïcödé Title That Runs Well Past Thirty Characters");
    player.addFile(makeId3v2Song(folder, "a", 20,
                                 {"-t", longTitle, "-a", "Ärtist Ône", "-A", "Album", "-T", "7"}));
    player.addFile(makeId3v2Song(folder, "b", 23,
                                 {"-t", "Covered", "-a", "Second Artist", "-T", "2/9", "-p",
                                  coverFile + ":Front:3:image/png"}));
    player.addFile(makeId3v2Song(folder, "c", 26, {"-t", "Third", "-a", "Third Artist"}));
    player.addFile(
        makeId3v1Song(folder, "d", 29, {"--tt", "Old Style", "--ta", "Old Artist", "--tn", "4"}));
    player.setPlaylistIndex(0);
    const QString cacheFolder = qEnvironmentVariable("XDG_CACHE_HOME") + "/vardeck";
    ASSERT_FALSE(QFileInfo::exists(cacheFolder));

    Follower follower(
        {"metadata", "--format", "{{title}}|{{artist}}|{{mpris:length}}|{{xesam:trackNumber}}"});
    // playerctl has found the player when it prints the state before play.
    ASSERT_TRUE(follower.waitForLines(1));
    const qsizetype before = follower.lines().size();
    QStringList expected;
    const auto step = [&](const std::function<void()>& action, const QString& line) {
        action();
        expected << line;
        ASSERT_TRUE(follower.waitForLines(before + expected.size())) << line.toStdString();
        // A second line for the same change would come at once.
        QTest::qWait(400);
        EXPECT_EQ(follower.lines().mid(before), expected);
    };
    step([] { playerctl({"play"}); }, longTitle + QString::fromUtf8("|Ärtist Ône|20000000|7"));
    EXPECT_FALSE(QFileInfo::exists(cacheFolder)); // no cover yet: no picture
    step([] { playerctl({"next"}); }, "Covered|Second Artist|23000000|2");
    const QString art = playerctl({"metadata", "mpris:artUrl"});
    EXPECT_TRUE(art.startsWith("file://")) << art.toStdString();
    EXPECT_EQ(readBytes(QUrl(art).toLocalFile()), readBytes(coverFile));
    EXPECT_EQ(QFileInfo(QUrl(art).toLocalFile()).absolutePath(), QDir(cacheFolder).absolutePath());
    step([] { playerctl({"next"}); }, "Third|Third Artist|26000000|");
    EXPECT_EQ(playerctl({"metadata", "mpris:artUrl"}), "");
    step([] { playerctl({"next"}); }, "Old Style|Old Artist|29000000|4");

    // A station: its address until it names a title, then each title.
    const QString song = makeId3v1Song(folder, "radio", 20, {});
    vardeck::test::HttpTestServer station(
        {.body = readBytes(song),
         .metaInterval = 4000,
         .titles = {"", "Radio Artist - First Title", "", "", "", "Second Title"},
         .bytesPerSecond = 8000});
    const QString address = QString::fromStdString(station.url());
    step([&] { playerctl({"open", address}); }, address + "|||");
    step([] {}, "First Title|Radio Artist||");
    step([] {}, "Second Title|||");
}

// Clients that run the position on themselves learn of every jump: a click
// on the seek bar and a client's seek each send one Seeked with the new
// position.
TEST_F(Mpris, Seeked_AfterASeekByTheSeekBarAndByAClient) {
    auto* seekBar = window->findChild<vardeck::widgets::SkinnedSlider*>("Slider");
    ASSERT_NE(seekBar, nullptr);
    playerctl({"play"});
    ASSERT_TRUE(waitForStatus("Playing"));
    QProcess monitor;
    monitor.start(
        "dbus-monitor",
        {"--session", "type='signal',interface='org.mpris.MediaPlayer2.Player',member='Seeked'"});
    ASSERT_TRUE(monitor.waitForStarted());
    QString heard;
    const auto seekedValues = [&] {
        heard += QString::fromUtf8(monitor.readAllStandardOutput());
        QStringList values;
        for (const QString& line : heard.split('\n'))
            if (line.trimmed().startsWith("int64 "))
                values << line.trimmed().mid(6);
        return values;
    };
    // The bus tells a new monitor that its name is gone: from then it hears.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            seekedValues();
            return heard.contains("member=NameLost");
        },
        10000));

    QElapsedTimer sinceClick;
    sinceClick.start();
    QTest::mouseClick(seekBar, Qt::LeftButton, {},
                      QPoint(seekBar->width() * 3 / 4, seekBar->height() / 2));
    const qlonglong fromBar = 40LL * 1000000 * seekBar->value() / seekBar->maximum();
    EXPECT_GT(seekBar->value(), seekBar->maximum() / 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seekedValues().size() >= 1; }, 5000));
    EXPECT_EQ(seekedValues(), QStringList{QString::number(fromBar)});
    // The song plays on from there while the client asks: the position lies
    // between the bar's place and that place plus the time since the click.
    const double played = position() - fromBar / 1e6;
    EXPECT_GT(played, -0.25);
    EXPECT_LT(played, sinceClick.nsecsElapsed() / 1e9 + 0.25);

    playerctl({"position", "10"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return seekedValues().size() >= 2; }, 5000));
    EXPECT_EQ(seekedValues(), (QStringList{QString::number(fromBar), "10000000"}));
    monitor.kill();
    monitor.waitForFinished();
}

// Position follows the sound between the decoder's once-a-second time codes;
// Rate 0 pauses, as the interface asks.
TEST_F(Mpris, Position_RunsBetweenTimecodes_RateZeroPauses) {
    playerctl({"play"});
    ASSERT_TRUE(waitForStatus("Playing"));
    QTest::qWait(1500);
    // Each reading is bracketed by the clock before and after playerctl ran.
    QElapsedTimer clock;
    clock.start();
    const double firstFrom = 0;
    const double first = position();
    const double firstTo = clock.nsecsElapsed() / 1e9;
    int between = 0;
    for (int i = 0; i < 8; ++i) {
        QTest::qWait(120);
        const double from = clock.nsecsElapsed() / 1e9;
        const double now = position();
        const double to = clock.nsecsElapsed() / 1e9;
        // As far on as the time that passed, within about a block of sound,
        // never in whole steps.
        EXPECT_GE(now - first, from - firstTo - 0.06) << i;
        EXPECT_LE(now - first, to - firstFrom + 0.06) << i;
        between += std::abs(now - std::round(now)) > 0.05 ? 1 : 0;
    }
    EXPECT_GE(between, 4);

    run("dbus-send", {"--session", "--print-reply", "--dest=org.mpris.MediaPlayer2.vardeck",
                      "/org/mpris/MediaPlayer2", "org.freedesktop.DBus.Properties.Set",
                      "string:org.mpris.MediaPlayer2.Player", "string:Rate", "variant:double:0"});
    EXPECT_TRUE(waitForStatus("Paused"));
    const double paused = position();
    QTest::qWait(700);
    EXPECT_NEAR(position(), paused, 0.01);
    EXPECT_EQ(playerctl({"status"}), "Paused");
}

// What tools such as busctl and D-Feet show: every property announced by
// PropertiesChanged but Position and CanControl, as the interface defines.
TEST_F(Mpris, Introspection_AnnouncesWhichPropertiesEmitChanges) {
    const QString text =
        run("busctl", {"--address=" + qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"),
                       "introspect", "org.mpris.MediaPlayer2.vardeck", "/org/mpris/MediaPlayer2"});
    QMap<QString, QString> flags;
    for (const QString& line : text.split('\n')) {
        const QStringList words = line.simplified().split(' ');
        if (words.size() >= 2 && words[1] == "property")
            flags[words[0]] = line.contains("emits-change") ? "emits-change" : "silent";
    }
    const QStringList silent{".Position", ".CanControl"};
    const QStringList signalled{".PlaybackStatus",
                                ".LoopStatus",
                                ".Rate",
                                ".Shuffle",
                                ".Metadata",
                                ".Volume",
                                ".MinimumRate",
                                ".MaximumRate",
                                ".CanGoNext",
                                ".CanGoPrevious",
                                ".CanPlay",
                                ".CanPause",
                                ".CanSeek",
                                ".Identity",
                                ".CanQuit",
                                ".CanRaise",
                                ".DesktopEntry",
                                ".HasTrackList",
                                ".SupportedUriSchemes",
                                ".SupportedMimeTypes"};
    for (const QString& name : silent)
        EXPECT_EQ(flags.value(name), "silent") << name.toStdString();
    for (const QString& name : signalled)
        EXPECT_EQ(flags.value(name), "emits-change") << name.toStdString();
}

// The tag setting rules the metadata as it rules the window: a song with
// both tags shows its ID3v2 texts, and its ID3v1 texts once the setting
// says ID3v1 only, announced at once.
TEST_F(Mpris, ShownTagSetting_ChoosesTheTagOfTheMetadata) {
    if (!have("id3v2"))
        GTEST_SKIP() << "id3v2 missing";
    vardeck::app::Player& player = window->player();
    player.clear();
    const auto folder = makeTempDir("bothtags");
    const QString song =
        makeId3v1Song(folder, "both", 20, {"--tt", "Old Title", "--ta", "Old Artist"});
    run("id3v2", {"-2", "-t", "New Title", "-a", "New Artist", song});
    player.addFile(song);
    player.setPlaylistIndex(0);
    playerctl({"play"});
    ASSERT_TRUE(waitForStatus("Playing"));
    EXPECT_EQ(playerctl({"metadata", "--format", "{{title}}|{{artist}}"}), "New Title|New Artist");

    Follower follower({"metadata", "--format", "{{title}}|{{artist}}"});
    ASSERT_TRUE(follower.waitForLines(1));
    player.settings().edit([](TVardeckSettings& s) { s.ShownTag = 1; });
    ASSERT_TRUE(follower.waitForLines(2));
    EXPECT_EQ(follower.lines().last(), "Old Title|Old Artist");
}
