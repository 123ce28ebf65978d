// Output names and device listing over libout123.
#include "output.h"

#include <cstdlib>
#include <out123.h>

namespace xaudio {

namespace {

// Drivers that reach real sound hardware, in order of preference. OpenAL and
// PortAudio are left out: they only wrap these and accept "no device" silently.
constexpr const char* kSystemDrivers = "pulse,alsa,oss";
constexpr const char* kListedDrivers[] = {"pulse", "alsa", "oss"};

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

} // namespace

std::vector<OutputDevice> listOutputDevices() {
    std::vector<OutputDevice> list;
    list.push_back({"/dev/wave/0", "System default output", kSystemDrivers, ""});
    if (out123_handle* ao = out123_new()) {
        out123_param(ao, OUT123_ADD_FLAGS, OUT123_QUIET, 0.0, nullptr);
        for (const char* driver : kListedDrivers) {
            char** names = nullptr;
            char** descriptions = nullptr;
            const int count = out123_devices(ao, driver, &names, &descriptions, nullptr);
            for (int i = 0; i < count; ++i) {
                const std::string description = descriptions && descriptions[i] ? descriptions[i] : names[i];
                list.push_back({"/dev/wave/" + std::to_string(list.size()),
                                std::string(driver) + ": " + description, driver, names[i]});
            }
            if (count > 0)
                out123_stringlists_free(names, descriptions, count);
        }
        out123_del(ao);
    }
    list.push_back({"/dev/dsound/0", "ALSA direct output", "alsa", ""});
    return list;
}

bool isOutputName(const std::string& name) {
    if (startsWith(name, "wav:"))
        return name.size() > 4;
    if (name == "/dev/null" || name == "null:" || name == "/dev/dsound/0")
        return true;
    if (!startsWith(name, "/dev/wave/") || name.size() == 10 || name.size() > 14)
        return false;
    return name.find_first_not_of("0123456789", 10) == std::string::npos;
}

std::unique_ptr<OutputSink> makeOutput(const std::string& name, std::string& error) {
    if (startsWith(name, "wav:") && name.size() > 4)
        return makeWavOutput(name.substr(4));
    if (name == "/dev/null" || name == "null:")
        return makeNullOutput();
    if (name == "/dev/dsound/0")
        return makeDeviceOutput("alsa", "");
    if (startsWith(name, "/dev/wave/")) {
        char* end = nullptr;
        const std::string digits = name.substr(10);
        const long index = std::strtol(digits.c_str(), &end, 10);
        if (!digits.empty() && *end == '\0' && index >= 0) {
            if (index == 0)
                return makeDeviceOutput(kSystemDrivers, "");
            const auto devices = listOutputDevices();
            if (static_cast<size_t>(index) < devices.size())
                return makeDeviceOutput(devices[index].driver, devices[index].device);
            error = "No output device " + name;
            return nullptr;
        }
    }
    error = "Unknown output name " + name;
    return nullptr;
}

} // namespace xaudio
