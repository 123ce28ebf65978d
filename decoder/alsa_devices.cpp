// ALSA's playback devices as libasound's device hints name them, those
// that can play. Listed
// here, not through libout123: its ALSA module, loaded for a listing and
// unloaded after it, leaves libasound's cached configuration pointing into
// freed code, and the next ALSA open crashes.
#include "output.h"

#include <alsa/asoundlib.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

namespace xaudio {

namespace {

// A hint's field, owned; empty when the hint lacks it.
std::string hintField(const void* hint, const char* id) {
    const std::unique_ptr<char, decltype(&std::free)> value(snd_device_name_get_hint(hint, id),
                                                            &std::free);
    return value ? std::string(value.get()) : std::string();
}

// Whether `name` can play the player's sound: it opens for playback and
// takes interleaved 16-bit stereo at 44.1 or 48 kHz. Most of ALSA's hints
// are plug-ins that cannot stand alone here (rate converters and mixers
// over a card there is none of, "jack" without its server, "oss" without
// /dev/dsp, up- and down-mixers that want other channel counts). A device
// that is busy (a sound server holds the card) is a device all the same.
// Nothing is played: the parameters are only tried, not set.
bool canPlay(const std::string& name) {
    snd_pcm_t* pcm = nullptr;
    const int opened = snd_pcm_open(&pcm, name.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (opened == -EBUSY)
        return true;
    if (opened < 0)
        return false;
    snd_pcm_hw_params_t* params = nullptr;
    snd_pcm_hw_params_alloca(&params);
    bool takes = snd_pcm_hw_params_any(pcm, params) >= 0 &&
                 snd_pcm_hw_params_set_access(pcm, params, SND_PCM_ACCESS_RW_INTERLEAVED) >= 0 &&
                 snd_pcm_hw_params_set_format(pcm, params, SND_PCM_FORMAT_S16) >= 0 &&
                 snd_pcm_hw_params_set_channels(pcm, params, 2) >= 0;
    takes = takes && (snd_pcm_hw_params_test_rate(pcm, params, 44100, 0) >= 0 ||
                      snd_pcm_hw_params_test_rate(pcm, params, 48000, 0) >= 0);
    snd_pcm_close(pcm);
    return takes;
}

// libasound's messages about the devices tried that cannot play ("Cannot
// open device /dev/dsp", ...) are the expected answer here, not errors.
void quiet(const char*, int, const char*, int, const char*, ...) {}

} // namespace

std::vector<std::pair<std::string, std::string>> listAlsaDevices() {
    std::vector<std::pair<std::string, std::string>> devices;
    snd_lib_error_set_handler(&quiet);
    struct LoudAgain {
        ~LoudAgain() { snd_lib_error_set_handler(nullptr); }
    } loudAgain;
    void** hints = nullptr;
    if (snd_device_name_hint(-1, "pcm", &hints) < 0 || !hints)
        return devices;
    for (void** hint = hints; *hint; ++hint) {
        const std::string name = hintField(*hint, "NAME");
        // No IOID: input and output alike.
        if (name.empty() || name == "null" || hintField(*hint, "IOID") == "Input" || !canPlay(name))
            continue;
        std::string description = hintField(*hint, "DESC");
        for (char& c : description)
            if (c == '\n')
                c = ' ';
        devices.emplace_back(name, description.empty() ? name : description);
    }
    snd_device_name_free_hint(hints);
    return devices;
}

} // namespace xaudio
