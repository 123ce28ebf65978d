// Where decoded audio goes: the sound server through libpulse, other sound
// devices through libout123, a WAV file, or a silent output that keeps real
// time.
#pragma once

#include "mpeg_decoder.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace xaudio {

// The device buffer the sound server is asked for: what the player may be
// kept from running (a busy machine) before the listener hears a drop-out,
// and what a late next song may take to open before the join is heard.
// Pause, stop and seek do not wait for it (the device corks and flushes);
// devices that take volume changes themselves (setVolume()) do not either.
// The player may choose another (XA_ENV_OUTPUT_BUFFER).
constexpr std::chrono::milliseconds kDeviceBuffer{400};
constexpr std::chrono::milliseconds kMinDeviceBuffer{50}, kMaxDeviceBuffer{2000};
// What a sound server is asked to mix ahead of the device at most (a
// quarter of the buffer when that is less), and so how often it wakes to
// mix. The rest of the buffer waits in the server, before the stream's
// volume. The server
// rewinds what it has mixed when the stream is corked or flushed or its
// volume changes, so none of those waits for it; a server that cannot
// rewind would be heard this much late.
constexpr std::chrono::milliseconds kServerMixAhead{100};
// A device is topped up in chunks of a third of its buffer, so that the
// sound server (and the player thread) sleep in between rather than waking
// per frame, and the buffer never holds less than two thirds.
constexpr int kChunksPerBuffer = 3;
// Frames the player hands a device per wake at least: one MPEG frame's worth.
constexpr size_t kFramesPerWake = 1152;

// Gains that a device may apply itself, so that they are heard at once
// rather than behind what the device holds.
struct OutputVolume {
    float left = 1.0f; // amplitude factors; a mono stream uses `left`
    float right = 1.0f;
    bool muted = false;
    bool operator==(const OutputVolume&) const = default;
};

// All calls come from the player thread.
class OutputSink {
public:
    virtual ~OutputSink() = default;
    // The buffer to ask for when the device opens next.
    virtual void setBufferLength(std::chrono::milliseconds length) { m_bufferLength = length; }
    // Opens the device (first call) and prepares for `format`.
    virtual bool start(const AudioFormat& format, std::string& error) = 0;
    // Begins opening the device where that can go on beside the caller (a
    // sound server's connection), for a start() soon after; errors wait for
    // start(). Does not block.
    virtual void prepare() {}
    // Plays interleaved 16-bit frames; may block for about one device buffer.
    virtual bool write(const int16_t* samples, size_t frames, std::string& error) = 0;
    // How long the player may wait before the next write (real-time pacing).
    virtual std::chrono::steady_clock::duration pacingDelay() { return {}; }
    virtual void pause() {}
    virtual void resume() {}
    // Discards what is queued (stop, seek).
    virtual void drop() {}
    // The song has ended: what is queued plays out on its own, and audio of
    // a next song written soon enough follows it without a gap. Files
    // become complete. Does not block.
    virtual void endOfData() {}
    // Lets what is queued play out and waits for it (the real end); files
    // become complete.
    virtual void drain() {}
    // Nothing will be written for a while (stopped, or the last song has
    // played out): a device may let the sound server sleep. The next write
    // wakes it.
    virtual void idle() {}
    // The last start() failed because the device did not answer in time:
    // another way to the same device (ALSA's PulseAudio plug-in) would hang
    // too.
    virtual bool timedOut() const { return false; }
    // Frames written but not yet heard (the device's latency).
    virtual size_t delayFrames() { return 0; }
    // Applies `volume` in the device, at once, for what it holds too;
    // false: the device cannot, the player scales the samples instead.
    virtual bool setVolume(const OutputVolume&) { return false; }

protected:
    std::chrono::milliseconds m_bufferLength = kDeviceBuffer;
};

// One entry of the output device list. Entry N is opened by "/dev/wave/N".
struct OutputDevice {
    std::string name; // "/dev/wave/N" or "/dev/dsound/0"
    std::string description;
    std::string driver; // "pulse" (libpulse), "alsa" (libasound) or libout123 drivers (a list)
    std::string device; // empty: the driver's default
};

// The default output first, then every device the sound drivers report,
// then the direct ALSA driver. Slow-ish (asks the drivers): call lazily. In
// the device library; listOutputDevicesAside() lists without loading it.
std::vector<OutputDevice> listOutputDevices();

// Makes the output for `name`:
//   "/dev/wave/0"    system default (PulseAudio, else ALSA, else OSS)
//   "/dev/wave/N"    entry N of listOutputDevices()
//   "/dev/dsound/0"  ALSA's default device (libasound)
//   "wav:PATH"       a WAV file written as fast as decoding goes
//   "/dev/null", "null:"  silent, paced in real time
// Devices are opened by start(); a bad name returns null with `error` set.
std::unique_ptr<OutputSink> makeOutput(const std::string& name, std::string& error);
// Whether `name` has one of the forms above (the device may still be missing).
bool isOutputName(const std::string& name);

// The devices' part of makeOutput ("/dev/wave/N", "/dev/dsound/0"), in the
// device library (device_library.h).
std::unique_ptr<OutputSink> makeDeviceSink(const std::string& name, std::string& error);
// The output of an entry of listOutputDevices(), by its driver and device.
std::unique_ptr<OutputSink> makeListedSink(const OutputDevice& device);

std::unique_ptr<OutputSink> makePulseOutput(const std::string& sink);
// Begins connecting to the sound server for the system output ("/dev/wave/0")
// that starts next, so that the connection is made while a song opens.
void warmSystemOutput();
// An ALSA device ("default": ALSA's default device) through libasound.
std::unique_ptr<OutputSink> makeAlsaOutput(const std::string& device);
// (name, description) of the sound server's sinks; empty without a server.
std::vector<std::pair<std::string, std::string>> listPulseSinks();
// (name, description) of ALSA's playback devices from libasound's hints,
// only those that open and take 16-bit stereo (most hints are plug-ins that
// cannot play on their own).
std::vector<std::pair<std::string, std::string>> listAlsaDevices();
std::unique_ptr<OutputSink> makeDeviceOutput(const std::string& driver, const std::string& device);
std::unique_ptr<OutputSink> makeWavOutput(const std::string& path);
std::unique_ptr<OutputSink> makeNullOutput();

} // namespace xaudio
