// The device library's entries: device outputs by name, and the device list
// (the sound server's sinks through libpulse, ALSA's devices through
// libasound, then what libout123's OSS driver reports).
#include "device_library.h"
#include "output.h"
#include "xaudio.h"

#include <cstdlib>
#include <mutex>
#include <out123.h>

namespace xaudio {

namespace {

// Where there is no sound server: ALSA's default device (libasound), else
// OSS through libout123. OpenAL and PortAudio are left out: they only wrap
// these and accept "no device" silently. ALSA devices are always opened
// through libasound directly, never through libout123's ALSA module:
// unloading that module leaves libasound's cached configuration pointing
// into freed code.
constexpr const char* kFallbackDrivers = "oss";
// libout123 lists only what libasound cannot: its ALSA module must not be
// loaded at all (see alsa_devices.cpp).
constexpr const char* kListedDrivers[] = {"oss"};

// A connection to the sound server begun while the first song opens
// (warmSystemOutput()), taken by the first system output that starts.
std::mutex g_warmMutex;
std::unique_ptr<OutputSink> g_warmServer;

std::unique_ptr<OutputSink> takeWarmServer() {
    std::lock_guard lock(g_warmMutex);
    return std::move(g_warmServer);
}

// The sound server if one answers, else the first libout123 driver that
// opens. Decided once, at the first start.
class SystemOutput : public OutputSink {
public:
    explicit SystemOutput(std::string fallback) : m_fallback(std::move(fallback)) {}

    bool start(const AudioFormat& format, std::string& error) override {
        if (m_out)
            return m_out->start(format, error);
        m_out = takeWarmServer();
        if (!m_out)
            m_out = makePulseOutput("");
        m_out->setBufferLength(m_bufferLength);
        std::string pulseError;
        if (m_out->start(format, pulseError))
            return true;
        if (m_out->timedOut()) {
            // ALSA's default device usually leads to the same server.
            error = pulseError;
            m_out.reset();
            return false;
        }
        std::string alsaError;
        m_out = makeAlsaOutput("default");
        m_out->setBufferLength(m_bufferLength);
        if (m_out->start(format, alsaError))
            return true;
        m_out = makeDeviceOutput(m_fallback, "");
        m_out->setBufferLength(m_bufferLength);
        if (m_out->start(format, error))
            return true;
        error = pulseError + "; " + alsaError + "; " + error;
        m_out.reset();
        return false;
    }
    bool write(const int16_t* samples, size_t frames, std::string& error) override {
        return m_out->write(samples, frames, error);
    }
    std::chrono::steady_clock::duration pacingDelay() override {
        return m_out ? m_out->pacingDelay() : decltype(pacingDelay()){};
    }
    void pause() override {
        if (m_out)
            m_out->pause();
    }
    void resume() override {
        if (m_out)
            m_out->resume();
    }
    void drop() override {
        if (m_out)
            m_out->drop();
    }
    void endOfData() override {
        if (m_out)
            m_out->endOfData();
    }
    void drain() override {
        if (m_out)
            m_out->drain();
    }
    void idle() override {
        if (m_out)
            m_out->idle();
    }
    size_t delayFrames() override { return m_out ? m_out->delayFrames() : 0; }
    bool setVolume(const OutputVolume& volume) override {
        return m_out && m_out->setVolume(volume);
    }

private:
    std::string m_fallback;
    std::unique_ptr<OutputSink> m_out;
};

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

} // namespace

void warmSystemOutput() {
    std::lock_guard lock(g_warmMutex);
    if (g_warmServer)
        return;
    g_warmServer = makePulseOutput("");
    g_warmServer->prepare();
}

std::vector<OutputDevice> listOutputDevices() {
    std::vector<OutputDevice> list;
    list.push_back({"/dev/wave/0", "System default output", kFallbackDrivers, ""});
    for (const auto& [name, description] : listPulseSinks())
        list.push_back(
            {"/dev/wave/" + std::to_string(list.size()), "pulse: " + description, "pulse", name});
    for (const auto& [name, description] : listAlsaDevices())
        list.push_back(
            {"/dev/wave/" + std::to_string(list.size()), "alsa: " + description, "alsa", name});
    if (out123_handle* ao = out123_new()) {
        out123_param(ao, OUT123_ADD_FLAGS, OUT123_QUIET, 0.0, nullptr);
        for (const char* driver : kListedDrivers) {
            char** names = nullptr;
            char** descriptions = nullptr;
            const int count = out123_devices(ao, driver, &names, &descriptions, nullptr);
            for (int i = 0; i < count; ++i) {
                const std::string description =
                    descriptions && descriptions[i] ? descriptions[i] : names[i];
                list.push_back({"/dev/wave/" + std::to_string(list.size()),
                                std::string(driver) + ": " + description, driver, names[i]});
            }
            if (count > 0)
                out123_stringlists_free(names, descriptions, count);
        }
        out123_del(ao);
    }
    list.push_back({"/dev/dsound/0", "ALSA direct output", "alsa", "default"});
    return list;
}

std::unique_ptr<OutputSink> makeListedSink(const OutputDevice& d) {
    if (d.driver == "pulse")
        return makePulseOutput(d.device);
    if (d.driver == "alsa")
        return makeAlsaOutput(d.device);
    return makeDeviceOutput(d.driver, d.device);
}

std::unique_ptr<OutputSink> makeDeviceSink(const std::string& name, std::string& error) {
    if (name == "/dev/dsound/0")
        return makeAlsaOutput("default");
    if (startsWith(name, "/dev/wave/")) {
        char* end = nullptr;
        const std::string digits = name.substr(10);
        const long index = std::strtol(digits.c_str(), &end, 10);
        if (!digits.empty() && *end == '\0' && index >= 0) {
            if (index == 0)
                return std::make_unique<SystemOutput>(kFallbackDrivers);
            const auto devices = listOutputDevices();
            if (static_cast<size_t>(index) < devices.size())
                return makeListedSink(devices[static_cast<size_t>(index)]);
            error = "No output device " + name;
            return nullptr;
        }
    }
    error = "Unknown output name " + name;
    return nullptr;
}

} // namespace xaudio

extern "C" XA_EXPORT const xaudio::DeviceEntries* xaudio_device_entries() {
    static const xaudio::DeviceEntries entries{&xaudio::listOutputDevices, &xaudio::makeDeviceSink,
                                               &xaudio::makeListedSink, &xaudio::warmSystemOutput};
    return &entries;
}
