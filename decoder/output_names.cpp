// Output names: files and the silent output made here, devices by the
// device library (loaded by the first device output).
#include "device_library.h"
#include "output.h"

namespace xaudio {

namespace {

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

} // namespace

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
    if (!startsWith(name, "/dev/")) {
        error = "Unknown output name " + name;
        return nullptr;
    }
    const DeviceEntries* devices = deviceEntries(&error);
    return devices ? devices->makeDeviceSink(name, error) : nullptr;
}

} // namespace xaudio
