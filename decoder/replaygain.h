// The ReplayGain level: the loudness values a song's tags carry (ID3v2
// TXXX:REPLAYGAIN_* and RVA2 frames, or the LAME header), applied by
// libmpg123 while it synthesises, so a peak that would pass full scale
// lowers the gain instead of clipping. Songs without values get the pre-amp.
#pragma once

struct mpg123_handle_struct;

namespace xaudio {

struct ReplayGainSetting {
    int mode = 0;     // XA_REPLAYGAIN_OFF, _TRACK or _ALBUM (xaudio.h)
    int preampDb = 0; // for songs without values, -15..15 dB
};

// Before a song is opened: which of its values libmpg123 applies.
void prepareReplayGain(mpg123_handle_struct* handle, const ReplayGainSetting& setting);

// Once the song's tags are read (its first frame found): the pre-amp level
// when the mode is on and the song has no value for it, else unity. Returns
// the factor set.
double settleReplayGain(mpg123_handle_struct* handle, const ReplayGainSetting& setting);

} // namespace xaudio
