// ReplayGain through libmpg123's RVA setting and its output scale.
#include "replaygain.h"

#include "codec_library.h"

#include "xaudio.h"

#include <cmath>

namespace xaudio {

void prepareReplayGain(mpg123_handle* handle, const ReplayGainSetting& setting) {
    const long rva = setting.mode == XA_REPLAYGAIN_TRACK   ? MPG123_RVA_MIX
                     : setting.mode == XA_REPLAYGAIN_ALBUM ? MPG123_RVA_ALBUM
                                                           : MPG123_RVA_OFF;
    loadedCodecs().mpg123_param(handle, MPG123_RVA, rva, 0.0);
    loadedCodecs().mpg123_volume(handle, 1.0);
}

namespace {

// libmpg123 reports a gain of exactly 0 dB, and no change of scale, for a
// song without the value its RVA setting asks for.
bool hasValue(mpg123_handle* handle) {
    double base = 1.0, really = 1.0, gainDb = 0.0;
    loadedCodecs().mpg123_getvolume(handle, &base, &really, &gainDb);
    return gainDb != 0.0 || really != base;
}

} // namespace

double settleReplayGain(mpg123_handle* handle, const ReplayGainSetting& setting) {
    // A song without album value plays by its track value.
    if (setting.mode == XA_REPLAYGAIN_ALBUM && !hasValue(handle)) {
        loadedCodecs().mpg123_param(handle, MPG123_RVA, MPG123_RVA_MIX, 0.0);
        loadedCodecs().mpg123_volume(handle, 1.0);
    }
    const bool withoutValues = !hasValue(handle);
    const double factor = setting.mode != XA_REPLAYGAIN_OFF && withoutValues
                              ? std::pow(10.0, setting.preampDb / 20.0)
                              : 1.0;
    loadedCodecs().mpg123_volume(handle, factor);
    return factor;
}

} // namespace xaudio
