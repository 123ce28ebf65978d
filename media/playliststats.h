// Figures over a whole playlist: tagged songs, bit rates, sample rates.
#pragma once

#include <cstdint>
#include <string>

namespace vardeck::media {

class TMPEGAudioList;

struct PlaylistStats {
    int count = 0;
    int tagged = 0;
    // Truncated averages; 0 for an empty list. A Xing song counts with its
    // BitRate of -1, in the average, the maximum and the minimum alike.
    int64_t averageBitRate = 0;
    int64_t averageSampleRate = 0;
    // The largest BitRate, 0 when none is above 0; the smallest (0 for an
    // empty list).
    int32_t maxBitRate = 0;
    int32_t minBitRate = 0;
};

// Over the list's songs; internet entries are left out (count included).
PlaylistStats playlistStats(const TMPEGAudioList& list);

// The lines the statistics window shows, in order: "2/3 Tagged Songs",
// "160 kbpr Medium", "192 kbpr Max", "128 kbpr Min", "44100 Hz Medium".
struct PlaylistStatsTexts {
    std::string tagged, bitRate, maxBitRate, minBitRate, frequency;
};
PlaylistStatsTexts playlistStatsTexts(const PlaylistStats& stats);

} // namespace vardeck::media
