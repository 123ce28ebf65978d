// The player's output side: opening outputs, the sample chain (tap, levels,
// pitch), volume notifications and the device list.
#include "device_library.h"
#include "player.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace xaudio {

std::unique_ptr<OutputSink> Player::makeNamedOutput(std::string& error) {
    std::optional<OutputDevice> listed;
    {
        std::lock_guard lock(m_listedMutex);
        for (const OutputDevice& device : m_listedDevices)
            if (device.name == m_outputName && device.name != kDefaultOutput)
                listed = device;
    }
    if (listed) {
        const DeviceEntries* devices = deviceEntries(&error);
        return devices ? devices->makeListedSink(*listed) : nullptr;
    }
    return makeOutput(m_outputName, error);
}

bool Player::startOutput(const AudioFormat& format) {
    std::string error;
    bool opened = m_output && m_output->start(format, error);
    if (!opened && !m_output) {
        m_output = makeNamedOutput(error);
        if (m_output) {
            const auto buffer = m_envIntegers.find(XA_ENV_OUTPUT_BUFFER);
            if (buffer != m_envIntegers.end())
                m_output->setBufferLength(std::clamp(std::chrono::milliseconds(buffer->second),
                                                     kMinDeviceBuffer, kMaxDeviceBuffer));
            opened = m_output->start(format, error);
            if (opened)
                m_notifier.postState(XA_MSG_NOTIFY_OUTPUT_STATE, XA_OUTPUT_STATE_OPEN);
        }
    }
    if (opened)
        return true;
    const bool made = m_output != nullptr;
    const std::string reason = made ? "Cannot open output " + m_outputName + ": " + error : error;
    const int code = made ? XA_ERROR_OUTPUT_OPEN_FAILED : XA_ERROR_NO_OUTPUT_DEVICE;
    if (fallBackToDefault(code, reason))
        return startOutput(format);
    failOutput(code, reason);
    return false;
}

bool Player::fallBackToDefault(int code, const std::string& reason) {
    // A chosen device that fails (gone, busy, a plug-in that cannot play)
    // leaves the sound on the system default, which the player then names;
    // a file output or the default itself that fails stops.
    if (m_outputName.rfind("/dev/", 0) != 0 || m_outputName == kDefaultOutput ||
        m_outputName == "/dev/null")
        return false;
    m_notifier.postError(XA_ERROR_SOURCE_OUTPUT, code,
                         reason + "; playing on the system default output");
    m_outputName = kDefaultOutput;
    m_notifier.postText(XA_MSG_NOTIFY_OUTPUT_NAME, m_outputName);
    m_output.reset();
    m_outputPaused = false;
    return true;
}

bool Player::writeAudio(const int16_t* samples, size_t frames) {
    const AudioFormat format = m_decoder.format();
    std::string error;
    if (!startOutput(format))
        return false;
    // The tap sees the decoded samples, before levels and pitch, when they
    // are heard.
    if (m_tap.running()) {
        // Blocks are recycled: a block's allocation per decoded frame would
        // be the only one on this path.
        std::vector<int16_t> copy;
        if (!m_spareTapBuffers.empty()) {
            copy = std::move(m_spareTapBuffers.back());
            m_spareTapBuffers.pop_back();
        }
        copy.assign(samples, samples + frames * static_cast<size_t>(format.channels));
        m_tapQueue.push_back({m_position, format.rate, format.channels, std::move(copy)});
    }

    // Gains the device takes are heard at once; otherwise they are in the
    // samples, heard a device buffer later.
    const bool deviceGains = m_output->setVolume(m_levels.gains(format.channels));
    const int16_t* out = samples;
    size_t outFrames = frames;
    if (!(deviceGains ? m_levels.channelModeIsUnity() : m_levels.isUnity())) {
        m_work.assign(samples, samples + frames * static_cast<size_t>(format.channels));
        m_levels.apply(m_work.data(), frames, format.channels, !deviceGains);
        out = m_work.data();
    }
    if (m_pitch.active()) {
        outFrames = m_pitch.process(out, frames, format, m_pitched);
        out = m_pitched.data();
    }
    if (outFrames && !m_output->write(out, outFrames, error)) {
        const std::string reason = "Cannot play on output " + m_outputName + ": " + error;
        if (fallBackToDefault(XA_ERROR_OUTPUT_OPEN_FAILED, reason)) {
            if (!startOutput(format))
                return false;
            if (m_output->write(out, outFrames, error)) {
                m_tailPending = false;
                return true;
            }
        }
        failOutput(XA_ERROR_OUTPUT_OPEN_FAILED, error);
        return false;
    }
    m_tailPending = false;
    return true;
}

off_t Player::heardPosition(size_t delayFrames) const {
    return std::max(m_positionBase, m_position - static_cast<off_t>(delayFrames));
}

void Player::followHeard() {
    const off_t heard = heardPosition();
    feedTap(heard);
    reportPosition(Report::Paced, heard);
}

void Player::feedTap(off_t heard) {
    if (m_tapQueue.empty())
        return;
    if (!m_tap.running())
        return clearTap();
    while (!m_tapQueue.empty()) {
        const TapBlock& b = m_tapQueue.front();
        const size_t frames = b.frames();
        if (b.start() > heard)
            break; // its first sample is not heard yet
        // Of the blocks heard since the last wake only the newest is handed
        // on (a module shows one block at a time). A block of a few frames,
        // the rest of a song's encoder delay or padding, is passed over: it
        // would stand for a whole wake as a click of noise.
        const bool newest = m_tapQueue.size() == 1 || m_tapQueue[1].start() > heard;
        if (newest && frames >= FeedbackTap::kShortestBlock)
            m_tap.deliver(b.samples.data(), frames, b.channels, b.rate);
        else
            m_tap.skip(frames);
        m_spareTapBuffers.push_back(std::move(m_tapQueue.front().samples));
        m_tapQueue.pop_front();
    }
}

std::chrono::steady_clock::duration Player::followDelay() {
    const long rate = m_decoder.format().rate;
    if (!m_output || rate <= 0)
        return std::chrono::steady_clock::duration::max();
    const off_t heard = heardPosition();
    off_t next = std::numeric_limits<off_t>::max();
    if (!m_tapQueue.empty()) {
        next = m_tapQueue.front().start();
    }
    // The next time code and the next position step.
    const off_t timecodeFrames = std::max<off_t>(1, static_cast<off_t>(rate) * m_granularity / 100);
    next = std::min(next, (heard / timecodeFrames + 1) * timecodeFrames);
    if (m_info.length > 0 && m_range > 0) {
        const long double step = static_cast<long double>(m_info.length) / m_range;
        const auto offset = static_cast<off_t>(static_cast<long double>(heard) / step);
        next = std::min(next, static_cast<off_t>(std::ceil((offset + 1) * step)));
    }
    const auto frames = std::max<off_t>(next - heard, 0);
    return std::max<std::chrono::steady_clock::duration>(
        kFollowStep, std::chrono::microseconds(frames * 1000000 / rate));
}

void Player::followTail() {
    if (!m_tailPending)
        return;
    const size_t delay = m_output ? m_output->delayFrames() : 0;
    const off_t heard = heardPosition(delay);
    reportPosition(Report::Paced, heard);
    feedTap(heard);
    if (delay == 0 || std::chrono::steady_clock::now() >= m_tailDeadline) {
        m_tailPending = false;
        reportPosition(Report::Changed, heardPosition(0)); // all of it has been heard
        clearTap();
        if (m_output) {
            m_output->drain();
            m_output->idle();
        }
    }
}

void Player::failOutput(int code, const std::string& text) {
    m_notifier.postError(XA_ERROR_SOURCE_OUTPUT, code, text);
    m_output.reset(); // the next Play tries to open it again
    m_outputPaused = false;
    m_tailPending = m_endPending = false;
    clearTap();
    setState(XA_PLAYER_STATE_STOPPED);
}

void Player::closeOutput() {
    if (m_output)
        m_output->drop();
    m_output.reset();
    m_outputPaused = false;
    m_tailPending = false;
    clearTap();
}

void Player::setVolume(int balance, int pcmLevel, int masterLevel) {
    // Negative values leave a setting unchanged; only changes are reported,
    // since the receiver answers a report by sending the value again.
    auto update = [](int value, int& field) {
        if (value < 0)
            return false;
        value = std::min(value, 100);
        if (value == field)
            return false;
        field = value;
        return true;
    };
    const bool b = update(balance, m_levels.balance);
    const bool p = update(pcmLevel, m_levels.pcmLevel);
    const bool m = update(masterLevel, m_levels.masterLevel);
    if (b || p || m) {
        applyDeviceVolume();
        postVolume(XA_MSG_NOTIFY_OUTPUT_VOLUME);
    }
    if (b)
        postVolume(XA_MSG_NOTIFY_OUTPUT_BALANCE);
    if (p)
        postVolume(XA_MSG_NOTIFY_OUTPUT_PCM_LEVEL);
    if (m)
        postVolume(XA_MSG_NOTIFY_OUTPUT_MASTER_LEVEL);
}

void Player::applyDeviceVolume() {
    // Not before the device is open: the first write sets it.
    if (m_output && m_decoder.format().channels > 0)
        m_output->setVolume(m_levels.gains(m_decoder.format().channels));
}

void Player::postVolume(int code) {
    auto n = std::make_unique<Notification>(code);
    n->message.data.volume.master_level = static_cast<uint8_t>(m_levels.masterLevel);
    n->message.data.volume.pcm_level = static_cast<uint8_t>(m_levels.pcmLevel);
    n->message.data.volume.balance = static_cast<uint8_t>(m_levels.balance);
    m_notifier.post(std::move(n));
}

void Player::reportOutputDevices(int command) {
    // Listing asks the sound server and every ALSA card, which takes as long
    // as opening a song: it runs beside the player thread, so that a Play
    // right after it (a song on the command line) is not kept waiting.
    if (m_deviceLister.joinable())
        m_deviceLister.join();
    m_deviceLister = std::thread([this, command] {
        postOutputDevices();
        ack(command);
    });
}

void Player::postOutputDevices() {
    std::string why;
    const auto devices = listOutputDevicesAside(&why);
    {
        std::lock_guard lock(m_listedMutex);
        m_listedDevices = devices;
    }
    // No list at all: the window says why nothing will play on a device.
    if (devices.empty() && !why.empty())
        m_notifier.postError(XA_ERROR_SOURCE_OUTPUT, XA_ERROR_NO_OUTPUT_DEVICE, why);
    auto module = std::make_unique<Notification>(XA_MSG_NOTIFY_OUTPUT_MODULE_INFO);
    module->message.data.module_info.id = 0;
    module->message.data.module_info.nb_devices =
        static_cast<uint8_t>(std::min<size_t>(devices.size(), 255));
    module->message.data.module_info.name = module->keep("out123");
    module->message.data.module_info.description = module->keep("Sound output through libout123");
    m_notifier.post(std::move(module));
    for (size_t i = 0; i < devices.size(); ++i) {
        auto n = std::make_unique<Notification>(XA_MSG_NOTIFY_OUTPUT_DEVICE_INFO);
        n->message.data.device_info.module_id = 0;
        n->message.data.device_info.index = static_cast<uint8_t>(i);
        n->message.data.device_info.flags = 0;
        n->message.data.device_info.name = n->keep(devices[i].name);
        n->message.data.device_info.description = n->keep(devices[i].description);
        m_notifier.post(std::move(n));
    }
}

} // namespace xaudio
