// The main window's drops and close questions, in-process on the offscreen
// platform, with message boxes answered through the test log.
#include "core/mixerUnit.h"
#include "programprocess.h"

#include <QAbstractButton>
#include <QAction>
#include <gtest/gtest.h>

using namespace vardeck::test;

namespace {

// Builds a fresh main window for each test, with VARDECK_TEST_LOG pointing to a new file, and
// drives it through dropFiles, its buttons and its actions. The log variable is set before the
// window is constructed and put back only after it is destroyed, so the window lives entirely
// under the test's log. questions() reads that file to learn how often the close question was
// shown.
class MainWindowLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedLog = qgetenv("VARDECK_TEST_LOG");
        m_log = QString::fromStdString((makeTempDir("log") / "messages.log").string());
        qputenv("VARDECK_TEST_LOG", m_log.toUtf8());
        window = std::make_unique<TVardeckClass>();
    }
    void TearDown() override {
        window.reset();
        qputenv("VARDECK_TEST_LOG", m_savedLog);
        qunsetenv("VARDECK_TEST_ANSWER");
    }
    int questions() const {
        QFile file(m_log);
        // A log that cannot be opened counts as no questions. The text is matched byte for byte,
        // spelling included.
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count("Are You Shure To Close?")) : 0;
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
    // The temporary QFile creates an empty file and closes it at the end of the statement, so the
    // path exists when it is dropped.
    QFile(QString::fromStdString((folder / "notes.wav").string())).open(QIODevice::WriteOnly);
    window->dropFiles({song, song, QString::fromStdString((folder / "notes.wav").string()),
                       QString::fromStdString(folder.string())});
    EXPECT_EQ(window->systemdropList.size(), 3);
    EXPECT_EQ(window->instanceStatus(111), 1);
}

TEST_F(MainWindowLifecycle, CloseButtons_AskFirst_ExitDoesNot) {
    window->show();
    qputenv("VARDECK_TEST_ANSWER", "cancel");
    for (const char* name : {"closeBtn", "ToolbarButton971"}) {
        auto* button = window->findChild<QAbstractButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    EXPECT_EQ(questions(), 2);
    EXPECT_TRUE(window->isVisible()); // Cancel does nothing

    // The count stays at 2 from the two button clicks, which shows that this way out asked
    // nothing.
    window->findChild<QAction*>("Exit1")->trigger();
    EXPECT_EQ(questions(), 2);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(std::filesystem::exists(testHome() / "vardeck.ini"));
}
