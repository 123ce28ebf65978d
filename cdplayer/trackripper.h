// Ripping one audio track to an MP3 file: sectors read with error
// correction, encoded with libmp3lame, an ID3v1 tag appended. The file
// appears only when the track is complete. No widgets.
#pragma once

#include "cdplayer/disc.h"

#include <atomic>
#include <functional>
#include <string>

namespace vardeck::cdplayer {

// The tag texts of a track (UTF-8).
struct TrackTag {
    std::string title;
    std::string artist;
    std::string album;
    int track = 0;
};

// The tag of `track`: CD-Text title, performer (the track's, else the
// disc's) and album, or "Track NN" as title when the disc has no CD-Text.
TrackTag tagFor(const DiscInfo& disc, const DiscTrack& track);

// The file name of a ripped track: "NN - Title.mp3", or "Track NN.mp3";
// characters a file name cannot hold become '_'.
std::string mp3FileName(const TrackTag& tag);

struct RipOutcome {
    enum Kind { Done, Cancelled, Failed } kind = Failed;
    std::string path;    // the MP3 written (Done)
    std::string message; // what went wrong (Failed)
};

// Rips `track` of `disc` into `folder` (ending in '/'), at 192 kbit/s.
// `progress` gets the percentage done after each stretch of sectors;
// `cancel` is polled per sector. The sound goes to a hidden temporary file
// in the folder that is renamed to its name only at the end, so Cancel and
// failures leave no file behind (and an older file of that name stays).
RipOutcome ripTrack(Disc& disc, const DiscTrack& track, const std::string& folder,
                    const std::function<void(int percent)>& progress,
                    const std::atomic<bool>& cancel);

} // namespace vardeck::cdplayer
