// ALSA's playback devices as libasound's device hints name them. Listed
// here, not through libout123: its ALSA module, loaded for a listing and
// unloaded after it, leaves libasound's cached configuration pointing into
// freed code, and the next ALSA open crashes.
#include "output.h"

#include <alsa/asoundlib.h>

#include <cstdlib>
#include <memory>

namespace xaudio {

namespace {

// A hint's field, owned; empty when the hint lacks it.
std::string hintField(const void* hint, const char* id) {
    const std::unique_ptr<char, decltype(&std::free)> value(snd_device_name_get_hint(hint, id), &std::free);
    return value ? std::string(value.get()) : std::string();
}

} // namespace

std::vector<std::pair<std::string, std::string>> listAlsaDevices() {
    std::vector<std::pair<std::string, std::string>> devices;
    void** hints = nullptr;
    if (snd_device_name_hint(-1, "pcm", &hints) < 0 || !hints)
        return devices;
    for (void** hint = hints; *hint; ++hint) {
        const std::string name = hintField(*hint, "NAME");
        // No IOID: input and output alike.
        if (name.empty() || name == "null" || hintField(*hint, "IOID") == "Input")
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
