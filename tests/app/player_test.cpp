// The player under the windows, without any widget: list commands that can
// be stopped, the kept list with its missing entries, the current entry's
// moves, all on real songs (lame-made fixtures) and the real decoder library
// playing to its silent output.
#include "app/player.h"

#include "audio/xaudiomitspectrum.h"
#include "tagtools.h"
#include "testhome.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

using namespace vardeck::test;
using vardeck::app::Player;
namespace fs = std::filesystem;

namespace {

QString qpath(const fs::path& path) {
    return QString::fromStdString(path.string());
}

QStringList readLines(const fs::path& path) {
    QFile file(qpath(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

void writeLines(const fs::path& path, const QStringList& lines) {
    std::ofstream(path) << (lines.join('\n') + '\n').toStdString();
}

class AppPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = makeTempDir("player");
        player = std::make_unique<Player>((folder / "vardeck.ini").string());
        player->decoder().component().setXaudioPath(qpath(programDir() / "libxaudio.so"));
        player->decoder().start();
        player->decoder().component().SetOutputName(QStringLiteral("null:"));
    }
    void TearDown() override {
        vardeck::media::setMessagePump({});
        player->decoder().component().Stop();
        player.reset();
    }

    // `count` copies of the small song, named song0.mp3 ...
    QStringList songs(int count) {
        QStringList paths;
        for (int i = 0; i < count; ++i) {
            const fs::path path = folder / ("song" + std::to_string(i) + ".mp3");
            if (!fs::exists(path))
                fs::copy_file(fixtureDir() / "mpeg1_32k_64k_mono.mp3", path);
            paths << qpath(path);
        }
        return paths;
    }

    fs::path folder;
    std::unique_ptr<Player> player;
};

} // namespace

TEST_F(AppPlayerTest, LongListCommands_StoppedFromOutside_LeaveTheListAsBefore) {
    const QStringList files = songs(200);
    writeLines(folder / "big.m3u", files);
    player->addFile(files[0]);
    // The stop comes while the command runs, as a close would through the
    // message pump.
    int pumps = 0;
    vardeck::media::setMessagePump([&] {
        if (++pumps == 3)
            player->requestStop();
    });
    QSignalSpy busy(player.get(), &Player::busyChanged);

    player->addFiles(files);
    EXPECT_EQ(player->count(), 1);
    pumps = 0;
    player->loadList(qpath(folder / "big.m3u"));
    EXPECT_EQ(player->count(), 1);
    EXPECT_FALSE(player->isBusy());
    EXPECT_EQ(busy.count(), 4); // on and off, twice

    // Without a stop both run to their end.
    vardeck::media::setMessagePump({});
    player->addFiles(files);
    player->loadList(qpath(folder / "big.m3u"));
    EXPECT_EQ(player->count(), 401);
}

TEST_F(AppPlayerTest, DefaultList_StoppedDuringTheStartUpLoad_IsNotWrittenOver) {
    const QStringList files = songs(120);
    const fs::path kept = folder / "default.m3u";
    writeLines(kept, files);
    int pumps = 0;
    vardeck::media::setMessagePump([&] {
        if (++pumps == 2)
            player->requestStop();
    });
    player->loadDefaultList(qpath(kept));
    EXPECT_EQ(player->count(), 0);
    player->saveDefaultList(qpath(kept));
    EXPECT_EQ(readLines(kept), files);
}

TEST_F(AppPlayerTest, DefaultList_MissingEntries_AreWrittenBackAtTheirPlaces) {
    const QStringList files = songs(4);
    const QString gone1 = qpath(folder / "unmounted" / "a.mp3");
    const QString gone2 = qpath(folder / "unmounted" / "b.mp3");
    // Longer than the 255 bytes a song record holds.
    const QString goneLong =
        qpath(folder / "unmounted" / std::string(150, 'd') / (std::string(150, 'f') + ".mp3"));
    const fs::path kept = folder / "default.m3u";
    writeLines(kept, {gone1, files[0], files[1], gone2, files[2], goneLong, files[3]});

    player->loadDefaultList(qpath(kept));
    ASSERT_EQ(player->count(), 4);
    // The user's own changes count: one entry deleted (the missing entry
    // after it follows its predecessor), one added.
    player->deleteEntry(1);
    player->addFile(files[1]);
    player->saveDefaultList(qpath(kept));
    EXPECT_EQ(readLines(kept),
              (QStringList{gone1, files[0], gone2, files[2], goneLong, files[3], files[1]}));

    // Clearing the list is the user's wish to drop them all.
    player->clear();
    player->addFile(files[0]);
    player->saveDefaultList(qpath(kept));
    EXPECT_EQ(readLines(kept), QStringList{files[0]});
}

TEST_F(AppPlayerTest, DefaultList_KeepsInternetEntriesWithTheirTitles) {
    const QStringList files = songs(1);
    const QString gone = qpath(folder / "unmounted" / "a.mp3");
    const fs::path kept = folder / "default.m3u";
    const QStringList lines{"#EXTM3U", "#EXTINF:-1,Live FM", "http://radio.example/live", gone,
                            files[0]};
    // With and without a missing entry (which takes another way to the file).
    for (const bool withMissing : {true, false}) {
        writeLines(kept, withMissing ? lines : lines.mid(0, 3) + lines.mid(4));
        player->clear();
        player->loadDefaultList(qpath(kept));
        ASSERT_EQ(player->count(), 2);
        player->saveDefaultList(qpath(kept));
        EXPECT_EQ(readLines(kept), withMissing ? lines : lines.mid(0, 3) + lines.mid(4));
    }
}

TEST_F(AppPlayerTest, NextAndPrevious_Wrap_ShuffleChoosesAnyEntry) {
    player->addFiles(songs(3));
    struct Case {
        int from;
        bool next;
        int to;
    };
    const Case cases[] = {{0, true, 1},  {1, true, 2},  {2, true, 0}, {2, false, 1},
                          {1, false, 0}, {0, false, 2}, {7, false, 2}};
    for (const Case& c : cases) {
        player->setPlaylistIndex(c.from);
        c.next ? player->next() : player->previous();
        EXPECT_EQ(player->playlistIndex(), c.to) << c.from << (c.next ? " next" : " previous");
        EXPECT_EQ(player->currentFile(), player->entryFile(c.to));
    }
    player->setShuffleMode(-1);
    player->seedShuffle(7);
    std::set<int> chosen;
    for (int i = 0; i < 60; ++i) {
        player->next();
        chosen.insert(player->playlistIndex());
    }
    EXPECT_EQ(chosen, (std::set<int>{0, 1, 2}));
}

TEST_F(AppPlayerTest, Play_LoadsTheCurrentEntry_AndTheDecoderPlaysIt) {
    QSignalSpy states(player.get(), &Player::playerStateChanged);
    player->play(); // no file, no entry: nothing
    player->addFiles(songs(2));
    player->setPlaylistIndex(1);
    player->play();
    EXPECT_EQ(player->currentFile(), player->entryFile(1));
    ASSERT_NE(player->currentSong(), nullptr);
    EXPECT_EQ(player->currentSong()->Data.Layer, 3);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto& args : states)
                if (args.at(0).toInt() == Player::Playing)
                    return true;
            return false;
        },
        10000));
}

TEST_F(AppPlayerTest, EndOfSong_FollowsRepeatAndShuffle) {
    player->addFiles(songs(3));
    player->setPlaylistIndex(2);
    QSignalSpy states(player.get(), &Player::playerStateChanged);
    player->handlePlayerState(Player::EndOfStream); // repeat off, shuffle off: rests
    EXPECT_EQ(player->playlistIndex(), 2);
    // At rest the windows see a stopped player (timers off, meters down).
    ASSERT_EQ(states.size(), 1);
    EXPECT_EQ(states.at(0).at(0).toInt(), Player::Stopped);
    player->toggleRepeat();
    player->handlePlayerState(Player::EndOfStream); // the list plays on and wraps
    EXPECT_EQ(player->playlistIndex(), 0);
    player->handlePlayerState(Player::EndOfStream);
    EXPECT_EQ(player->playlistIndex(), 1);
}

namespace {

TEST_F(AppPlayerTest, ShownTagSetting_SwitchesEveryEntryAndTheCurrentSong) {
    const fs::path song = folder / "both.mp3";
    fs::copy_file(fixtureDir() / "mpeg1_44k_128k_stereo.mp3", song);
    ASSERT_TRUE(runTool("mid3v2", {"-t", "Title in ID3v2", song.string()}));
    ASSERT_TRUE(runTool("id3v2", {"-1", "-t", "Title in ID3v1", song.string()}));
    player->addFiles({qpath(song)});
    player->analyse(qpath(song));
    ASSERT_EQ(player->count(), 1);
    EXPECT_EQ(player->playlist().Items(0).GetTitle(), "Title in ID3v2");
    EXPECT_EQ(player->currentSong()->GetTitle(), "Title in ID3v2");

    QSignalSpy redraw(player.get(), &Player::playlistChanged);
    player->settings().edit([](TVardeckSettings& s) { s.ShownTag = 1; });
    EXPECT_EQ(redraw.count(), 1);
    EXPECT_EQ(player->playlist().Items(0).GetTitle(), "Title in ID3v1");
    EXPECT_EQ(player->currentSong()->GetTitle(), "Title in ID3v1");
    // Songs added later follow the setting too.
    player->addFiles({qpath(song)});
    EXPECT_EQ(player->playlist().Items(1).GetTitle(), "Title in ID3v1");
}

} // namespace

// Whatever made a song current, listeners see it in the promised order: the
// file once it is analysed, then the song; never a file with the previous
// song's analysis, never an analysis with the previous file.
TEST_F(AppPlayerTest, SongMadeCurrent_FileAnnouncedAfterItsAnalysis_ThenTheSong) {
    const QStringList paths = songs(4);
    player->addFile(paths[0]);
    player->addFile(paths[1]);
    QStringList heard;
    QObject::connect(
        player.get(), &Player::currentFileChanged, player.get(), [&](const QString& file) {
            const auto* song = player->currentSong();
            heard << QStringLiteral("file %1 analysed as %2")
                         .arg(QFileInfo(file).fileName(),
                              song ? QFileInfo(QString::fromStdString(song->FileName())).fileName()
                                   : QString());
        });
    QObject::connect(player.get(), &Player::currentSongChanged, player.get(), [&] {
        heard << QStringLiteral("song %1").arg(QFileInfo(player->currentFile()).fileName());
    });

    const struct {
        const char* how;
        std::function<void()> make;
        QString name;
    } cases[] = {
        {"entry made current", [&] { player->makeEntryCurrent(1); }, "song1.mp3"},
        {"song opened", [&] { player->openSong(paths[2]); }, "song2.mp3"},
        {"local path opened as an address", [&] { player->openAddress(paths[3]); }, "song3.mp3"},
        {"head start taken over", [&] { player->playingAlready(paths[0]); }, "song0.mp3"},
    };
    for (const auto& c : cases) {
        heard.clear();
        c.make();
        EXPECT_EQ(heard.join(" / ").toStdString(),
                  QStringLiteral("file %1 analysed as %1 / song %1").arg(c.name).toStdString())
            << c.how;
    }
}
