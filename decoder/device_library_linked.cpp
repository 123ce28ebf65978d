// The device outputs linked in (the pieces' own tests and benchmarks): no
// library to load, the list made in the process.
#include "device_library.h"

extern "C" const xaudio::DeviceEntries* xaudio_device_entries();

namespace xaudio {

const DeviceEntries* deviceEntries(std::string*) {
    return xaudio_device_entries();
}

std::thread preloadDeviceEntries(bool) {
    return {};
}

std::vector<OutputDevice> listOutputDevicesAside() {
    return listOutputDevices();
}

} // namespace xaudio
