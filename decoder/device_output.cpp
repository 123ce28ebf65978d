// Sound device output through libout123.
#include "output.h"

#include <out123.h>

namespace xaudio {

namespace {

// Opens the device on the first start() and keeps the handle across format changes until
// destruction. m_started tells whether a format is running; pause(), resume(), drop() and drain()
// do nothing without it. write() relies on a successful start() before it.
class DeviceOutput : public OutputSink {
public:
    DeviceOutput(std::string driver, std::string device)
        : m_driver(std::move(driver)), m_device(std::move(device)) {}

    ~DeviceOutput() override {
        if (m_handle) {
            // Discards what is still buffered, so that deleting the handle does not wait for it to
            // be played.
            out123_drop(m_handle);
            out123_del(m_handle);
        }
    }

    bool start(const AudioFormat& format, std::string& error) override {
        if (!m_handle && !open(error))
            return false;
        // m_format counts only while m_started is set; after a failed start it still holds the
        // earlier format.
        if (m_started && format == m_format)
            return true;
        if (m_started)
            out123_stop(m_handle);
        // Cleared before the attempt, so a failure leaves the output stopped but open, and the
        // next start() tries again on the same handle.
        m_started = false;
        if (out123_start(m_handle, format.rate, format.channels, MPG123_ENC_SIGNED_16) !=
            OUT123_OK) {
            error = std::string("Cannot start the output: ") + out123_strerror(m_handle);
            return false;
        }
        m_format = format;
        m_started = true;
        return true;
    }

    bool write(const int16_t* samples, size_t frames, std::string& error) override {
        // For example, 1152 stereo frames are 1152 * 2 * 2 = 4608 bytes.
        const size_t bytes = frames * sizeof(int16_t) * static_cast<size_t>(m_format.channels);
        // The cast is needed because out123_play() takes a non-const pointer. It returns the bytes
        // played, and fewer than asked for counts as failure.
        if (out123_play(m_handle, const_cast<int16_t*>(samples), bytes) < bytes) {
            error = std::string("Output failed: ") + out123_strerror(m_handle);
            return false;
        }
        return true;
    }

    void pause() override {
        if (m_started)
            out123_pause(m_handle);
    }
    void resume() override {
        if (m_started)
            out123_continue(m_handle);
    }
    void drop() override {
        if (m_started)
            out123_drop(m_handle);
    }
    void drain() override {
        if (m_started)
            out123_drain(m_handle);
    }

private:
    bool open(std::string& error) {
        m_handle = out123_new();
        if (!m_handle) {
            error = "Cannot create the output";
            return false;
        }
        // Parameters are set before out123_open() so that they apply to the device being opened.
        out123_param(m_handle, OUT123_ADD_FLAGS, OUT123_QUIET, 0.0, nullptr);
        out123_param(m_handle, OUT123_NAME, 0, 0.0, "Vardeck");
        // A short device buffer keeps pause and volume changes quick.
        out123_param(m_handle, OUT123_DEVICEBUFFER, 0, 0.2, nullptr);
        if (out123_open(m_handle, m_driver.c_str(),
                        m_device.empty() ? nullptr : m_device.c_str()) != OUT123_OK) {
            // The message is read from the handle, so it must be built before the handle is
            // deleted.
            error = std::string("No output device available (") + out123_strerror(m_handle) + ")";
            out123_del(m_handle);
            // Null makes the next start() open again and keeps the destructor off the deleted
            // handle.
            m_handle = nullptr;
            return false;
        }
        return true;
    }

    std::string m_driver, m_device;
    out123_handle* m_handle = nullptr;
    AudioFormat m_format;
    bool m_started = false;
};

} // namespace

// No device is touched here: one that is missing or busy shows up as an error from the first
// start().
std::unique_ptr<OutputSink> makeDeviceOutput(const std::string& driver, const std::string& device) {
    return std::make_unique<DeviceOutput>(driver, device);
}

} // namespace xaudio
