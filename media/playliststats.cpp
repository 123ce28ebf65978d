// Playlist statistics.
#include "media/playliststats.h"

#include "media/mpegaudiolist.h"

#include <algorithm>

namespace vardeck::media {

// Walks the list once, gathering counts, sums and extremes of the songs that are not internet
// entries, then derives the averages; a second function turns the finished figures into display
// text without looking at the list again.
PlaylistStats playlistStats(const TMPEGAudioList& list) {
    PlaylistStats stats;
    int64_t sumBitRate = 0;
    int64_t sumSampleRate = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const TMPEGAudio& song = list[i];
        // Internet entries were never analysed: they have no figures.
        if (song.IsInternet())
            continue;
        // The first counted song seeds the minimum, which would otherwise stay at its initial 0
        // for positive rates.
        if (stats.count++ == 0)
            stats.minBitRate = song.Data.BitRate;
        stats.tagged += song.HasShownTag() ? 1 : 0;
        sumBitRate += song.Data.BitRate;
        sumSampleRate += song.Data.SampleRate;
        stats.maxBitRate = std::max(stats.maxBitRate, song.Data.BitRate);
        stats.minBitRate = std::min(stats.minBitRate, song.Data.BitRate);
    }
    // Avoids dividing by zero when the list is empty or holds internet entries only.
    if (stats.count == 0)
        return stats;
    stats.averageBitRate = sumBitRate / stats.count;
    stats.averageSampleRate = sumSampleRate / stats.count;
    return stats;
}

PlaylistStatsTexts playlistStatsTexts(const PlaylistStats& stats) {
    return {std::to_string(stats.tagged) + "/" + std::to_string(stats.count) + " Tagged Songs",
            std::to_string(stats.averageBitRate) + " kbpr Medium",
            std::to_string(stats.maxBitRate) + " kbpr Max",
            std::to_string(stats.minBitRate) + " kbpr Min",
            std::to_string(stats.averageSampleRate) + " Hz Medium"};
}

} // namespace vardeck::media
