// Switching between the main window and the classic face over the windows
// the program creates: the playlist, the song and its position play on
// through both switches; a classic skin that fails to load is reported and
// the face on the screen stays.
#include "app/player.h"
#include "app/shell.h"
#include "audio/xaudiomitspectrum.h"
#include "skins/classic/sprites.h"
#include "testhome.h"
#include "ui/classic/classicface.h"
#include "ui/classic/classicmainwindow.h"
#include "ui/faceswitch.h"
#include "ui/mainwindow/mixerUnit.h"
#include "ui/windows.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace vardeck::test;
using vardeck::app::Player;
using vardeck::core::FaceSwitch;
namespace fs = std::filesystem;

namespace {

QString qpath(const fs::path& path) {
    return QString::fromStdString(path.string());
}

class FaceSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("VARDECK_OUTPUT", "null:");
        window.reset(vardeck::core::createWindows());
        Player& player = window->player();
        player.decoder().component().setXaudioPath(qpath(programDir() / "libxaudio.so"));
        player.decoder().start();
        window->shell().loadSettings(); // and the output override
        // The shipped skins, ours and our classic one, as the program has
        // them in its folder.
        const fs::path skins = fs::path(window->shell().programFolder().toStdString()) / "Skins";
        fs::copy(programDir() / "Skins", skins, fs::copy_options::recursive);
        QObject::connect(&player, &Player::timecode, window.get(),
                         [this](long long elapsed, int, int, int) { elapsedSeconds = elapsed; });
        QObject::connect(&player, &Player::playerStateChanged, window.get(),
                         [this](int state) { lastState = state; });
        // The program's boxes go to a log instead of the screen.
        log = makeTempDir("log") / "boxes.log";
        qputenv("VARDECK_TEST_LOG", QByteArray::fromStdString(log.string()));
        window->show();
    }
    void TearDown() override {
        qunsetenv("VARDECK_TEST_LOG");
        window->player().decoder().component().Stop();
        window.reset();
        qunsetenv("VARDECK_OUTPUT");
    }
    // The song plays on: its elapsed time grows past `seconds`, the
    // player never stopping in between.
    bool playsPast(long long seconds) {
        return QTest::qWaitFor(
            [&] { return elapsedSeconds > seconds && lastState == Player::Playing; }, 8000);
    }

    // The boxes shown since the last call.
    QStringList boxes() {
        QFile file(qpath(log));
        QStringList shown;
        if (file.open(QIODevice::ReadOnly))
            for (const QString& line : QString::fromUtf8(file.readAll()).split('\n'))
                if (line.startsWith(QLatin1String("box ")))
                    shown << line;
        file.remove();
        return shown;
    }

    std::unique_ptr<TVardeckClass> window;
    fs::path log;
    long long elapsedSeconds = -1;
    int lastState = -1;
};

} // namespace

TEST_F(FaceSwitchTest, ClassicAndBack_ThePlaylistTheSongAndItsPositionPlayOn) {
    Player& player = window->player();
    const QString song = qpath(fs::path(fixtureDir()) / "decoder" / "stereo_44k_62s_cbr128.mp3");
    player.addFile(song);
    player.addFile(song);
    player.chooseEntry(1);
    ASSERT_TRUE(playsPast(0));
    FaceSwitch* faces = FaceSwitch::of(*window);
    ASSERT_NE(faces, nullptr);

    const long long before = elapsedSeconds;
    const int index = player.playlistIndex();
    ASSERT_TRUE(faces->applySkin(QStringLiteral("VardeckClassic")));
    EXPECT_TRUE(faces->classicShown());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(player.settings().values().Skin, QStringLiteral("VardeckClassic"));
    QStringList states;
    QObject::connect(&player, &Player::playerStateChanged, window.get(),
                     [&states](int state) { states << QString::number(state); });
    EXPECT_TRUE(playsPast(before + 1));
    EXPECT_EQ(faces->classicFace()->mainWindow().state().playState,
              vardeck::skins::classic::PlayState::Playing);
    EXPECT_EQ(player.count(), 2);
    EXPECT_EQ(player.playlistIndex(), index);

    const long long onClassic = elapsedSeconds;
    ASSERT_TRUE(faces->applySkin(QStringLiteral("default")));
    EXPECT_FALSE(faces->classicShown());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(playsPast(onClassic + 1));
    EXPECT_GE(elapsedSeconds, onClassic) << "the position never went back";
    EXPECT_TRUE(states.isEmpty()) << "no stop, no new start: " << states.join(',').toStdString();
    EXPECT_EQ(player.count(), 2);
    EXPECT_EQ(player.playlistIndex(), index);
    const QStringList shown = boxes();
    EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
}

TEST_F(FaceSwitchTest, ABrokenClassicSkin_IsReported_AndTheFaceStays) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/vardeck/Skins");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile broken(folder + QStringLiteral("/Broken.wsz"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("PK\x03\x04 not a zip at all");
    broken.close();

    FaceSwitch* faces = FaceSwitch::of(*window);
    const QString skinBefore = window->player().settings().values().Skin;
    boxes();
    EXPECT_FALSE(faces->applySkin(QStringLiteral("Broken")));
    const QStringList shown = boxes();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("Broken"))) << shown[0].toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(faces->classicShown());
    EXPECT_EQ(window->player().settings().values().Skin, skinBefore);

    // On the classic face, the same: it stays on.
    ASSERT_TRUE(faces->applySkin(QStringLiteral("VardeckClassic")));
    boxes();
    EXPECT_FALSE(faces->applySkin(QStringLiteral("Broken")));
    EXPECT_EQ(boxes().size(), 1);
    EXPECT_TRUE(faces->classicShown());
    EXPECT_EQ(window->player().settings().values().Skin, QStringLiteral("VardeckClassic"));
}

TEST_F(FaceSwitchTest, TheClassicCloseButton_TakesTheProgramsClosePath_AndTheQuitClosesIt) {
    FaceSwitch* faces = FaceSwitch::of(*window);
    ASSERT_TRUE(faces->applySkin(QStringLiteral("VardeckClassic")));
    QWidget& classic = faces->classicFace()->mainWindow();
    // A close from the desktop before the program saved: the close path runs.
    EXPECT_FALSE(window->shell().isClosed());
    QTest::mouseClick(&classic, Qt::LeftButton, Qt::NoModifier,
                      vardeck::skins::classic::sprites::closeButton.normal.destination().center());
    EXPECT_TRUE(window->shell().isClosed());
    EXPECT_TRUE(
        fs::exists(fs::path(window->shell().programFolder().toStdString()) / "vardeck.ini"));
    // The application's quit closes every window: this one no longer refuses.
    EXPECT_TRUE(classic.close());
}

TEST_F(FaceSwitchTest, AtStartAndWhenChosenElsewhere_AClassicSkinPutsOnTheClassicFace) {
    window->player().settings().edit(
        [](TVardeckSettings& s) { s.Skin = QStringLiteral("VardeckClassic"); });
    window->shell().saveSettings();
    window->shell().runStartupSequence();
    FaceSwitch* faces = FaceSwitch::of(*window);
    EXPECT_TRUE(faces->classicShown());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->player().settings().values().Skin, QStringLiteral("VardeckClassic"))
        << "our own face's fall-back to the default skin did not run";
    EXPECT_TRUE(boxes().isEmpty());

    // A skin chosen outside the options window (a drop, the command line)
    // switches the same way.
    emit window->shell().skinChosen(QStringLiteral("default"));
    EXPECT_FALSE(faces->classicShown());
    EXPECT_TRUE(window->isVisible());
    emit window->shell().skinChosen(QStringLiteral("VardeckClassic"));
    EXPECT_TRUE(faces->classicShown());
    EXPECT_FALSE(window->isVisible());
}
