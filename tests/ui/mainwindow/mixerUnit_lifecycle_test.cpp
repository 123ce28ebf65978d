// The main window's drops and close questions, in-process on the offscreen
// platform, with message boxes answered through the test log.
#include "app/player.h"
#include "app/shell.h"
#include "paintedcaption.h"
#include "programprocess.h"
#include "ui/mainwindow/mixerUnit.h"
#include "ui/widgets/flatpicturebutton.h"
#include "ui/widgets/lampswitch.h"
#include "ui/widgets/skinnedslider.h"

#include <QAbstractButton>
#include <QAction>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vardeck::test;

namespace {

// Fixture whose window writes its message boxes to a log of its own, in which the tests count the
// questions asked.
class MainWindowLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedLog = qgetenv("VARDECK_TEST_LOG");
        m_log = QString::fromStdString((makeTempDir("log") / "messages.log").string());
        // Set before the window is built, so that messages from its construction also land in this
        // test's log.
        qputenv("VARDECK_TEST_LOG", m_log.toUtf8());
        window = std::make_unique<TVardeckClass>();
    }
    void TearDown() override {
        // The window goes first, while the variable still names this test's log; anything it
        // reports while closing would otherwise end up in the restored one.
        window.reset();
        qputenv("VARDECK_TEST_LOG", m_savedLog);
        // The variable belongs to the whole process, so an answer left behind would also answer
        // the boxes of the next test.
        qunsetenv("VARDECK_TEST_ANSWER");
    }
    // Counts how often the question's exact text is in the log, so the wording here has to match
    // the program's letter for letter. A log that cannot be opened, for instance because nothing
    // was written yet, counts as 0.
    int questions() const {
        QFile file(m_log);
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count("Are You Shure To Close?"))
                                              : 0;
    }

    std::unique_ptr<TVardeckClass> window;

private:
    QByteArray m_savedLog;
    QString m_log;
};

} // namespace

TEST_F(MainWindowLifecycle, Drop_AddsMpegFilesOnce_SkipsOthers) {
    const auto folder = makeTempDir("drop");
    const QString song = songIn(folder);
    // Opening for writing creates the empty file, and the temporary object closes it at the end of
    // the statement.
    QFile(QString::fromStdString((folder / "notes.wav").string())).open(QIODevice::WriteOnly);
    window->dropFiles({song, song, QString::fromStdString((folder / "notes.wav").string()),
                       QString::fromStdString(folder.string())});
    // Four paths go in, but the song is there twice, so three are kept. The other file and the
    // folder still count as dropped paths.
    EXPECT_EQ(window->droppedPaths().size(), 3);
    EXPECT_EQ(window->shell().instanceStatus(111), 1);
}

TEST_F(MainWindowLifecycle, CloseButtons_AskFirst_ExitDoesNot) {
    window->show();
    // The question is raised inside click(), so the answer has to be in place beforehand.
    qputenv("VARDECK_TEST_ANSWER", "cancel");
    for (const char* name : {"closeBtn", "ToolbarButton971"}) {
        auto* button = window->findChild<QAbstractButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    EXPECT_EQ(questions(), 2);
    EXPECT_TRUE(window->isVisible()); // Cancel does nothing

    window->findChild<QAction*>("Exit1")->trigger();
    // The count is still 2, so Exit closed the window without a third question, although the
    // cancelling answer was still set.
    EXPECT_EQ(questions(), 2);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(std::filesystem::exists(testHome() / "vardeck.ini"));
}

TEST_F(MainWindowLifecycle, DropOfManyFiles_GoesThroughTheAddWithProgress) {
    const auto folder = makeTempDir("drop");
    QStringList paths;
    for (int i = 0; i < 150; ++i)
        paths << songIn(folder, "song" + std::to_string(i) + ".mp3");
    // The spy has to be connected before the drop, because a signal sent earlier is not recorded.
    QSignalSpy progress(&window->player(), &vardeck::app::Player::progress);
    window->dropFiles(paths);
    EXPECT_EQ(window->shell().instanceStatus(111), 150);
    // 150 files pass 100 once, and the one report expected carries that number; the end of the run
    // at 150 brings no further report.
    ASSERT_EQ(progress.count(), 1);
    EXPECT_EQ(progress.at(0).at(0).toString(), "Adding");
    EXPECT_EQ(progress.at(0).at(1).toInt(), 100);
}

TEST_F(MainWindowLifecycle, UnwritableSettings_ExitShowsTheErrorAndStaysOpen) {
    const auto ini = testHome() / "vardeck.ini";
    std::filesystem::remove(ini);
    // A folder takes the place of the settings file, so opening it for writing fails whatever
    // rights the user running the test has.
    std::filesystem::create_directory(ini); // no write can succeed
    window->show();
    window->findChild<QAction*>("Exit1")->trigger();
    EXPECT_TRUE(window->isVisible());
    QFile log(qEnvironmentVariable("VARDECK_TEST_LOG"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("box TARN Vardeck: Unable to write to"));
    // Removes the folder again, as later tests would otherwise find it where the settings file
    // belongs. It works without remove_all because the folder is empty.
    std::filesystem::remove(ini);
}

TEST_F(MainWindowLifecycle, LoadedSettings_ShowInTheModeCaptionsAndTheEqualizerPage) {
    // The window from SetUp goes first, because settings are read by a new window and the file has
    // to be complete before that one is built.
    window.reset();
    const auto ini = testHome() / "vardeck.ini";
    // Clears the path whether a file or a folder is there, and does not fail when there is
    // nothing.
    std::filesystem::remove_all(ini);
    QFile file(QString::fromStdString(ini.string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Options]\r\nRepeat=-1\r\nShuffle=-1\r\nUseEqualyzer=1\r\nEqualyzerTrack3=20\r\n");
    // Closing writes out the buffered text before the new window reads the file.
    file.close();
    window = std::make_unique<TVardeckClass>();
    auto* startup = window->findChild<QTimer*>("startappTimer");
    // The settings take effect during the delayed startup, so the checks wait until its timer has
    // stopped, for at most 5 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !startup->isActive(); }, 5000));
    EXPECT_EQ(window->findChild<vardeck::widgets::FlatPictureButton*>("repeatBtn")->text(),
              "Repeat (On)");
    EXPECT_EQ(window->findChild<vardeck::widgets::FlatPictureButton*>("shuffleBtn")->text(),
              "Shuffle (On)");
    // The text property alone could be right while an old caption is still on the button, so the
    // painted picture is checked as well.
    EXPECT_TRUE(paintsCaption(*window->findChild<vardeck::widgets::FlatPictureButton*>("repeatBtn"),
                              "Repeat (On)"));
    EXPECT_TRUE(paintsCaption(
        *window->findChild<vardeck::widgets::FlatPictureButton*>("shuffleBtn"), "Shuffle (On)"));
    EXPECT_EQ(window->repeatMode(), -1);
    EXPECT_TRUE(window->findChild<vardeck::widgets::LampSwitch*>("EnableCheckBox")->isOn());
    // Track 3 is in the file and moves to 20; track 4 is not, so it stays at the middle position
    // 80.
    EXPECT_EQ(window->findChild<vardeck::widgets::SkinnedSlider*>("eqScroll3")->value(), 20);
    EXPECT_EQ(window->findChild<vardeck::widgets::SkinnedSlider*>("eqScroll4")->value(), 80);
    std::filesystem::remove(ini);
}
