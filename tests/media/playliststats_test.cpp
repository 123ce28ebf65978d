// Playlist statistics over fixed lists.
#include "media/mpegaudiolist.h"
#include "media/mpegscan.h"
#include "media/playliststats.h"

#include <gtest/gtest.h>
#include <vector>

using namespace vardeck::media;

namespace {

// One list entry in short form. For an internet entry the other three values are not used.
struct Entry {
    int bitRate, sampleRate;
    bool tagged;
    bool internet = false; // an address from a radio list
};

TEST(PlaylistStats, FixedListsGiveTheWindowsLines) {
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        PlaylistStatsTexts texts;
    };
    // Worked values: (128 + 129 + 129) / 3 = 128.67 gives 128, and (-1 + 128) / 2 = 63.5 gives 63.
    // The maximum starts from 0, so a list of -1 rates reports 0 as its maximum but -1 as its
    // minimum. Songs with a rate of 0 do count, which halves 320 to 160 and 48000 to 24000.
    // Internet entries are left out of the sums and of the song total.
    const Case cases[] = {
        {"three songs, two tagged",
         {{128, 44100, true}, {160, 44100, false}, {192, 44100, true}},
         {"2/3 Tagged Songs", "160 kbpr Medium", "192 kbpr Max", "128 kbpr Min",
          "44100 Hz Medium"}},
        {"empty list",
         {},
         {"0/0 Tagged Songs", "0 kbpr Medium", "0 kbpr Max", "0 kbpr Min", "0 Hz Medium"}},
        {"averages truncate",
         {{128, 44100, false}, {129, 22050, false}, {129, 22050, false}},
         {"0/3 Tagged Songs", "128 kbpr Medium", "129 kbpr Max", "128 kbpr Min",
          "29400 Hz Medium"}},
        {"a Xing song counts with -1",
         {{-1, 44100, true}, {128, 48000, false}},
         {"1/2 Tagged Songs", "63 kbpr Medium", "128 kbpr Max", "-1 kbpr Min", "46050 Hz Medium"}},
        {"only Xing songs",
         {{-1, 44100, false}, {-1, 44100, false}},
         {"0/2 Tagged Songs", "-1 kbpr Medium", "0 kbpr Max", "-1 kbpr Min", "44100 Hz Medium"}},
        {"songs that failed analysis",
         {{0, 0, false}, {320, 48000, true}},
         {"1/2 Tagged Songs", "160 kbpr Medium", "320 kbpr Max", "0 kbpr Min", "24000 Hz Medium"}},
        {"internet entries left out",
         {{0, 0, false, true}, {128, 44100, true}, {0, 0, false, true}, {192, 48000, false}},
         {"1/2 Tagged Songs", "160 kbpr Medium", "192 kbpr Max", "128 kbpr Min",
          "46050 Hz Medium"}},
        {"internet entries only",
         {{0, 0, false, true}},
         {"0/0 Tagged Songs", "0 kbpr Medium", "0 kbpr Max", "0 kbpr Min", "0 Hz Medium"}},
    };
    for (const auto& c : cases) {
        // Adds the case name to a failure message; the checks below are the same for each case.
        SCOPED_TRACE(c.name);
        TMPEGAudioList list;
        for (const Entry& entry : c.entries) {
            TMPEGAudioRecord record{};
            // The reset comes before the assignments so that it cannot overwrite them.
            resetRecord(record);
            record.BitRate = entry.bitRate;
            record.SampleRate = entry.sampleRate;
            // The tag mark alone makes a song count as tagged; no title or artist is needed.
            if (entry.tagged)
                record.TagId = "TAG";
            if (entry.internet)
                list.AddAddress("http://radio.example/live");
            else
                list.AddData(record);
        }
        // Goes through both steps, numbers first and then texts, so truncation and wording are
        // checked together.
        const PlaylistStatsTexts texts = playlistStatsTexts(playlistStats(list));
        EXPECT_EQ(texts.tagged, c.texts.tagged);
        EXPECT_EQ(texts.bitRate, c.texts.bitRate);
        EXPECT_EQ(texts.maxBitRate, c.texts.maxBitRate);
        EXPECT_EQ(texts.minBitRate, c.texts.minBitRate);
        EXPECT_EQ(texts.frequency, c.texts.frequency);
    }
}

} // namespace
