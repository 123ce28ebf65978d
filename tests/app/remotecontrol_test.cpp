// The remote controls as the instance carries them out, on a player without
// a song: the volume's direction, what is refused, and the status line.
#include "app/player.h"
#include "app/remotecontrol.h"
#include "testhome.h"

#include <gtest/gtest.h>

using namespace vardeck;

TEST(RemoteControl, VolumeRefusalsAndTheStatusLine) {
    app::Player player((test::makeTempDir("remote") / "vardeck.ini").string());
    core::RemoteControl remote(player);
    // 100 is loudest: the slider's position 0.
    EXPECT_TRUE(remote.run("volume", "100"));
    EXPECT_EQ(player.mainVolume(), 0);
    EXPECT_TRUE(remote.run("volume", "30"));
    EXPECT_EQ(player.mainVolume(), 70);
    for (const auto& [word, argument] :
         std::vector<std::pair<QString, QString>>{{"volume", "101"},
                                                  {"volume", "-1"},
                                                  {"volume", "loud"},
                                                  {"volume", ""},
                                                  {"seek", "10"}, // no song: nothing to seek in
                                                  {"seek", "x"},
                                                  {"next", "1"},
                                                  {"shuffle", ""},
                                                  {"", ""}})
        EXPECT_FALSE(remote.run(word, argument))
            << word.toStdString() << " " << argument.toStdString();
    EXPECT_EQ(player.mainVolume(), 70);
    EXPECT_EQ(remote.nowPlaying(), "Stopped\t\t0:00\t0:00");
}

TEST(RemoteControl, StatusTimes_MinutesAndSeconds_HoursFromAnHour) {
    EXPECT_EQ(core::statusTimeText(0), "0:00");
    EXPECT_EQ(core::statusTimeText(59), "0:59");
    EXPECT_EQ(core::statusTimeText(600), "10:00");
    EXPECT_EQ(core::statusTimeText(3725), "1:02:05");
    EXPECT_EQ(core::statusTimeText(-5), "0:00");
}
