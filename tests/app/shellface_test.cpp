// A second face over the shell, written without the main window: a play
// button, a title label and a position label. It opens a song on the real
// decoder (to its silent output), plays and pauses it, shows its title, and
// answers the hot keys, remote commands, status requests and the start-up
// command line, with bar mode and stay on top as the shell's commands; and
// the orders of the shell's signals hold through the real timer and list.
#include "app/frameclock.h"
#include "app/player.h"
#include "app/shell.h"
#include "audio/xaudiomitspectrum.h"
#include "testhome.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace vardeck::test;
using vardeck::app::CommandId;
using vardeck::app::Player;
using vardeck::app::Shell;
namespace fs = std::filesystem;

namespace {

QString qpath(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// Draws what the player and the shell report and forwards its input to them.
class MinimalFace : public QWidget {
public:
    explicit MinimalFace(Shell& shell) : m_shell(shell) {
        auto* layout = new QVBoxLayout(this);
        playButton = new QPushButton(QStringLiteral("Play"), this);
        title = new QLabel(this);
        position = new QLabel(this);
        layout->addWidget(playButton);
        layout->addWidget(title);
        layout->addWidget(position);
        Player& player = shell.player();
        connect(playButton, &QPushButton::clicked, this,
                [&player] { player.commands().trigger(CommandId::Play); });
        connect(&player, &Player::currentSongChanged, this, [this, &player] {
            if (const vardeck::media::TMPEGAudio* song = player.currentSong())
                title->setText(QString::fromLocal8Bit(song->GetTitle().c_str()));
        });
        connect(&player, &Player::timecode, this,
                [this](long long, int hours, int minutes, int seconds) {
                    position->setText(QString::asprintf("%d:%02d:%02d", hours, minutes, seconds));
                });
        vardeck::app::FaceSteps steps;
        steps.windowSize = [this] { return size(); };
        steps.windowGeometry = [this] { return geometry(); };
        steps.applySkin = [this] { ++skinsApplied; };
        steps.showError = [this](const QString& message) { errors << message; };
        shell.setFaceSteps(std::move(steps));
    }

    QPushButton* playButton = nullptr;
    QLabel* title = nullptr;
    QLabel* position = nullptr;
    int skinsApplied = 0;
    QStringList errors;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!m_shell.pressKey(event->key(), event->modifiers(), event->isAutoRepeat()))
            QWidget::keyPressEvent(event);
    }

private:
    Shell& m_shell;
};

class ShellFace : public ::testing::Test {
protected:
    void SetUp() override {
        folder = makeTempDir("face");
        player = std::make_unique<Player>((folder / "vardeck.ini").string());
        player->decoder().component().setXaudioPath(qpath(programDir() / "libxaudio.so"));
        player->decoder().start();
        player->decoder().component().SetOutputName(QStringLiteral("null:"));
        shell = std::make_unique<Shell>(*player);
        face = std::make_unique<MinimalFace>(*shell);
        face->show();
        song = qpath(fixtureDir() / "mpeg1_44k_128k_stereo_tagged.mp3");
    }
    void TearDown() override {
        face.reset();
        player->decoder().component().Stop();
        shell.reset();
        player.reset();
    }

    bool waitForState(int state) {
        return QTest::qWaitFor([&] { return lastState == state; }, 5000);
    }
    void followStates() {
        QObject::connect(player.get(), &Player::playerStateChanged, face.get(),
                         [this](int state) { lastState = state; });
    }

    fs::path folder;
    std::unique_ptr<Player> player;
    std::unique_ptr<Shell> shell;
    std::unique_ptr<MinimalFace> face;
    QString song;
    int lastState = -1;
};

} // namespace

TEST_F(ShellFace, RemoteOpen_PlaysAndShowsTheTitle_HotKeysAndButtonPauseAndPlay) {
    followStates();
    // A path handed over by a second start: added, opened, shown, played
    // (Autostart is on by default).
    shell->executeRemoteCommand(song);
    EXPECT_EQ(player->count(), 1);
    EXPECT_EQ(player->currentFile(), song);
    EXPECT_EQ(face->title->text(), QStringLiteral("Tagged Title"));
    ASSERT_TRUE(waitForState(Player::Playing));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !face->position->text().isEmpty(); }, 5000));
    EXPECT_TRUE(face->position->text().startsWith(QStringLiteral("0:00:")));

    // "C" pauses, the button plays on, "V" stops; a held key's repeats and
    // a key outside the table do nothing.
    QTest::keyClick(face.get(), Qt::Key_C);
    ASSERT_TRUE(waitForState(Player::Paused));
    face->playButton->click();
    ASSERT_TRUE(waitForState(Player::Playing));
    EXPECT_FALSE(shell->pressKey(Qt::Key_C, Qt::NoModifier, true));
    EXPECT_FALSE(shell->pressKey(Qt::Key_Q, Qt::NoModifier));
    QTest::keyClick(face.get(), Qt::Key_V);
    ASSERT_TRUE(waitForState(Player::Stopped));

    // The remote words are the command table's.
    shell->executeRemoteCommand(QStringLiteral("$play$"));
    ASSERT_TRUE(waitForState(Player::Playing));
    shell->executeRemoteCommand(QStringLiteral("$PAUSE$"));
    ASSERT_TRUE(waitForState(Player::Paused));
    // "/ADD" adds without playing; anything else is ignored.
    shell->executeRemoteCommand(QStringLiteral("/ADD ") + song);
    shell->executeRemoteCommand(QStringLiteral("$nonsense$"));
    shell->executeRemoteCommand(qpath(folder / "missing.mp3"));
    EXPECT_EQ(player->count(), 2);
    EXPECT_EQ(lastState, Player::Paused);
    // The status requests of a second start.
    EXPECT_EQ(shell->instanceStatus(111), 2);
    EXPECT_EQ(shell->instanceStatus(110), player->playlistIndex());
    EXPECT_EQ(shell->instanceStatus(108), face->width());
    EXPECT_EQ(shell->instanceStatus(123), 100);
    EXPECT_EQ(shell->instanceStatus(5), -1);
}

TEST_F(ShellFace, BarModeStayOnTopAndPlace_AreTheShells_ReachedByTheirHotKeys) {
    QSignalSpy bar(shell.get(), &Shell::barModeChanged);
    QTest::keyClick(face.get(), Qt::Key_T);
    EXPECT_TRUE(shell->inBarMode());
    QTest::keyClick(face.get(), Qt::Key_T);
    EXPECT_FALSE(shell->inBarMode());
    ASSERT_EQ(bar.count(), 2);
    EXPECT_EQ(bar.at(0).at(0).toBool(), true);
    EXPECT_EQ(bar.at(1).at(0).toBool(), false);

    // The place at start: the stored one while it is on a screen.
    player->settings().edit([](TVardeckSettings& v) {
        v.PositionX = 40;
        v.PositionY = 30;
    });
    EXPECT_EQ(shell->startPosition(QSize(200, 100)), QPoint(40, 30));
    player->settings().edit([](TVardeckSettings& v) { v.PositionX = -5000; });
    EXPECT_NE(shell->startPosition(QSize(200, 100)).x(), -5000);

    const bool onTop = player->settings().values().PlayerStayOnTop;
    QTest::keyClick(face.get(), Qt::Key_P);
    EXPECT_EQ(player->settings().values().PlayerStayOnTop, !onTop);
    player->commands().trigger(CommandId::StayOnTop);
    EXPECT_EQ(player->settings().values().PlayerStayOnTop, onTop);
}

TEST_F(ShellFace, StartupSequence_LoadsTheSettingsAppliesTheSkin_AndPlaysTheCommandLineSong) {
    followStates();
    QSignalSpy plugins(shell.get(), &Shell::generalPluginsDue);
    shell->setStartupArguments({song});
    shell->scheduleStartup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return face->skinsApplied == 1; }, 5000));
    EXPECT_TRUE(face->errors.isEmpty()) << face->errors.join('\n').toStdString();
    EXPECT_EQ(plugins.count(), 0); // "Autoload Plug-ins on Start" is off by default
    EXPECT_EQ(player->count(), 1);
    EXPECT_EQ(player->playlistIndex(), 0);
    EXPECT_EQ(face->title->text(), QStringLiteral("Tagged Title"));
    EXPECT_TRUE(waitForState(Player::Playing));
    // "/INSTALL" asks the face for the wizard and plays nothing.
    QSignalSpy wizard(shell.get(), &Shell::installWizardDue);
    shell->setStartupArguments({QStringLiteral("/INSTALL")});
    shell->runStartupSequence();
    EXPECT_EQ(wizard.count(), 1);
}

TEST_F(ShellFace, Drop_AddsTheMpegFilesOnce) {
    const QString text = qpath(folder / "notes.txt");
    QFile(text).open(QIODevice::WriteOnly);
    shell->dropFiles({song, song, text, qpath(folder / "missing.mp3")});
    EXPECT_EQ(shell->droppedPaths().size(), 3);
    EXPECT_EQ(player->count(), 1);
    EXPECT_EQ(player->entryFile(0), song);
}

TEST_F(ShellFace, Close_SavesTheSettingsAndTheKeptListOnce) {
    shell->executeRemoteCommand(QStringLiteral("/ADD ") + song);
    ASSERT_TRUE(shell->saveOnClose(true));
    EXPECT_TRUE(shell->isClosed());
    EXPECT_EQ(player->currentSong(), nullptr);
    EXPECT_TRUE(fs::exists(folder / "vardeck.ini"));
    QFile list(shell->programFolder() + QStringLiteral("default.m3u"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(list.readAll())
                    .contains(QStringLiteral("mpeg1_44k_128k_stereo_tagged.mp3")));
    list.close();
    list.remove();
    EXPECT_TRUE(shell->saveOnClose(true)); // once only
    EXPECT_FALSE(list.exists());
    EXPECT_TRUE(face->errors.isEmpty());
}

TEST_F(ShellFace, OrdersOfHandlers_ListBeforeDisplays_MetersBeforePlugins) {
    QStringList order;
    // Connected in the opposite order on purpose: the shell's order holds
    // whatever order the windows were wired in.
    QObject::connect(shell.get(), &Shell::pluginTickDue, [&order] { order << "plugins"; });
    QObject::connect(shell.get(), &Shell::displaysDue, [&order] { order << "displays"; });
    QObject::connect(shell.get(), &Shell::playlistRedrawDue, [&order] { order << "lines"; });

    player->addFile(song);
    EXPECT_EQ(order, QStringList({"lines", "displays"}));

    order.clear();
    shell->refreshTimer()->setInterval(1);
    shell->refreshTimer()->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return order.size() >= 2; }, 5000));
    shell->refreshTimer()->stop();
    EXPECT_EQ(order.mid(0, 2), QStringList({"displays", "plugins"}));
}
