// The device outputs (the sound server through libpulse, ALSA through
// libasound, OSS through libout123) live in a library of their own,
// libxaudio_devices.so, loaded by the first song: with those libraries come
// some twenty more (libsndfile and its codecs among them) and a few MB of
// resident memory that a player started without a song does not need.
// Both are looked for beside the decoder library, then beside the program.
// Until then, a device list is asked of a small helper program
// (xaudio-devices) that lists what the library would and ends.
#pragma once

#include "output.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace xaudio {

// The entry points of libxaudio_devices.so (xaudio_device_entries). C++
// types cross the boundary: both sides are built together from one tree.
struct DeviceEntries {
    std::vector<OutputDevice> (*listOutputDevices)();
    // A device output for a "/dev/..." name (see makeOutput); null with
    // `error` set when the name names no device.
    std::unique_ptr<OutputSink> (*makeDeviceSink)(const std::string& name, std::string& error);
    // The output of one entry of a list made before: the entry the user saw,
    // whatever a new listing would put at its index now.
    std::unique_ptr<OutputSink> (*makeListedSink)(const OutputDevice& device);
    // See warmSystemOutput().
    void (*warmSystemOutput)();
};

// The device library's entries, loaded on the first call (thread-safe);
// null when it cannot be loaded, `why` then says why.
const DeviceEntries* deviceEntries(std::string* why = nullptr);

// Starts loading the device library on a thread of its own unless it has
// loaded, so that a song being opened finds it ready when its first frame
// is written, and with `warmServer` begins the system output's connection
// to the sound server meanwhile. Returns the thread (not joinable when
// nothing was started).
std::thread preloadDeviceEntries(bool warmServer);

// The device list: from the loaded library when a song has loaded it, else
// from the helper program, else (no helper) from the library after all.
// Empty, with `why` set, when the library cannot be loaded.
std::vector<OutputDevice> listOutputDevicesAside(std::string* why = nullptr);

} // namespace xaudio
