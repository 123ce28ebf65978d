// The kept list "default.m3u" across runs of the real program: closing in
// the middle of the start-up load, entries whose files are missing, the
// error boxes of files that cannot be read, and the stored PlaylistIndex.
#include "programprocess.h"

#include <QFile>
#include <gtest/gtest.h>

#include <fstream>

using namespace vardeck::test;
namespace fs = std::filesystem;

namespace {

QString qpath(const fs::path& path) {
    return QString::fromStdString(path.string());
}

QStringList entriesOf(const fs::path& list) {
    QFile file(qpath(list));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList entries;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts))
        if (!line.startsWith('#'))
            entries << line.trimmed();
    return entries;
}

void writeList(const fs::path& list, const QStringList& entries) {
    std::ofstream(list) << (entries.join("\r\n") + "\r\n").toStdString();
}

// `count` entries, all the same small song.
QStringList manyEntries(int count) {
    const QString song = songIn(makeTempDir("songs"));
    QStringList entries;
    for (int i = 0; i < count; ++i)
        entries << song;
    return entries;
}

} // namespace

TEST(KeptList, SigtermDuringTheStartUpLoad_KeepsTheWholeList) {
    const auto home = makeTempDir("home");
    const QStringList entries = manyEntries(20000);
    writeList(home / "default.m3u", entries);
    RunningProgram program({}, {}, home);
    ASSERT_TRUE(program.waitUntilListening());
    // The load has begun (the instance answers from inside it).
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.status(111) > 0; }, 10000));
    ASSERT_TRUE(program.terminate(20000));
    const QStringList kept = entriesOf(home / "default.m3u");
    EXPECT_TRUE(kept == entries) << kept.size() << " of " << entries.size() << " entries kept";
}

TEST(KeptList, StoredPlaylistIndex_SurvivesALargeList) {
    // Also with a stored tag choice, which the load applies before the list.
    for (const char* shownTag : {"", "ShownTag=1\r\n"}) {
        SCOPED_TRACE(shownTag);
        const auto home = makeTempDir("home");
        writeList(home / "default.m3u", manyEntries(20000));
        std::ofstream(home / "vardeck.ini") << "[Options]\r\nPlaylistIndex=1500\r\n" << shownTag;
        RunningProgram program({}, {}, home);
        ASSERT_TRUE(program.waitUntilListening());
        ASSERT_TRUE(QTest::qWaitFor([&] { return program.status(111) == 20000; }, 30000));
        EXPECT_EQ(program.status(110), 1500);
    }
}

TEST(KeptList, MissingFiles_AskWithTheErrorBox_AndStayInTheListAtTheirPlaces) {
    const auto home = makeTempDir("home");
    const QString song = songIn(makeTempDir("songs"));
    const QString gone = qpath(makeTempDir("unmounted") / "away.mp3");
    const QStringList entries{gone, song, gone + "2", song};
    writeList(home / "default.m3u", entries);
    RunningProgram program({}, {}, home);
    ASSERT_TRUE(program.waitUntilListening());
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.status(111) == 2; }, 10000));
    EXPECT_EQ(program.logCount("box TARN Vardeck: Error openning file: " + gone), 2);
    ASSERT_TRUE(program.terminate());
    EXPECT_EQ(entriesOf(home / "default.m3u").join('\n').toStdString(),
              entries.join('\n').toStdString());
}

TEST(KeptList, CancelInTheErrorBox_StopsTheLoad) {
    const auto home = makeTempDir("home");
    const QString song = songIn(makeTempDir("songs"));
    const QString gone = qpath(makeTempDir("unmounted") / "away.mp3");
    writeList(home / "default.m3u", {song, gone, song, song});
    QProcessEnvironment cancel;
    cancel.insert("VARDECK_TEST_ANSWER", "cancel");
    RunningProgram program({}, cancel, home);
    ASSERT_TRUE(program.waitUntilListening());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return program.logCount("closed TARN Vardeck") == 1; }, 10000));
    QTest::qWait(200);
    EXPECT_EQ(program.status(111), 1);
}

// A song whose name holds a line break comes back at the next start, without
// a box: the kept list names it by its file:// address.
TEST(KeptList, NameWithALineBreak_ComesBackAtTheNextStart) {
    const auto home = makeTempDir("home");
    const QString song = songIn(makeTempDir("songs"), "two\nlines.mp3");
    {
        RunningProgram program({}, {}, home);
        ASSERT_TRUE(program.waitUntilListening());
        ASSERT_EQ(startAgain(home, {"/ADD", song}).exitCode, 0);
        ASSERT_EQ(program.status(111), 1);
        ASSERT_TRUE(program.terminate());
    }
    RunningProgram again({}, {}, home);
    ASSERT_TRUE(again.waitUntilListening());
    EXPECT_TRUE(QTest::qWaitFor([&] { return again.status(111) == 1; }, 10000))
        << again.status(111);
    EXPECT_EQ(again.logCount("box "), 0) << again.log().join('\n').toStdString();
    ASSERT_TRUE(again.terminate());
    EXPECT_EQ(entriesOf(home / "default.m3u").size(), 1);
}
