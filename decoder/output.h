// Where decoded audio goes: sound devices through libout123, a WAV file, or
// a silent output that keeps real time.
#pragma once

#include "mpeg_decoder.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace xaudio {

// All calls come from the player thread.
class OutputSink {
public:
    virtual ~OutputSink() = default;
    // Opens the device (first call) and prepares for `format`.
    virtual bool start(const AudioFormat& format, std::string& error) = 0;
    // Plays interleaved 16-bit frames; may block for about one device buffer.
    virtual bool write(const int16_t* samples, size_t frames, std::string& error) = 0;
    // How long the player may wait before the next write (real-time pacing).
    virtual std::chrono::steady_clock::duration pacingDelay() { return {}; }
    virtual void pause() {}
    virtual void resume() {}
    // Discards what is queued (stop, seek).
    virtual void drop() {}
    // Lets what is queued play out (end of stream); files become complete.
    virtual void drain() {}
};

// One entry of the output device list. Entry N is opened by "/dev/wave/N".
struct OutputDevice {
    std::string name;        // "/dev/wave/N" or "/dev/dsound/0"
    std::string description;
    std::string driver;      // libout123 driver (list)
    std::string device;      // empty: the driver's default
};

// The default output first, then every device the sound drivers report,
// then the direct ALSA driver. Slow-ish (asks the drivers): call lazily.
std::vector<OutputDevice> listOutputDevices();

// Makes the output for `name`:
//   "/dev/wave/0"    system default (PulseAudio, else ALSA, else OSS)
//   "/dev/wave/N"    entry N of listOutputDevices()
//   "/dev/dsound/0"  the ALSA driver's default device
//   "wav:PATH"       a WAV file written as fast as decoding goes
//   "/dev/null", "null:"  silent, paced in real time
// Devices are opened by start(); a bad name returns null with `error` set.
std::unique_ptr<OutputSink> makeOutput(const std::string& name, std::string& error);
// Whether `name` has one of the forms above (the device may still be missing).
bool isOutputName(const std::string& name);

std::unique_ptr<OutputSink> makeDeviceOutput(const std::string& driver, const std::string& device);
std::unique_ptr<OutputSink> makeWavOutput(const std::string& path);
std::unique_ptr<OutputSink> makeNullOutput();

} // namespace xaudio
