// The player's input side: opening files and streams, transport, seeking,
// positions and time codes.
#include "device_library.h"
#include "player.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace xaudio {

namespace {
bool hasScheme(const std::string& name) {
    const auto colon = name.find("://");
    return colon != std::string::npos && colon > 0 &&
           std::all_of(name.begin(), name.begin() + static_cast<long>(colon), [](unsigned char c) {
               return std::isalnum(c) || c == '+' || c == '-' || c == '.';
           });
}
} // namespace

int Player::openInput(const std::string& name, bool playWhenReady) {
    // A song for a device: the device outputs load beside the opening, so
    // that the first frame finds them ready.
    if (m_outputName.rfind("/dev/", 0) == 0 && m_outputName != "/dev/null" &&
        !m_devicePreload.joinable())
        m_devicePreload = preloadDeviceEntries(m_outputName == kDefaultOutput && !m_output);
    // A new input takes the place of the last one without a stop: no state
    // 0 is reported, so a receiver's answer to it (a seek to the start) can
    // never reach the new song. A playing player plays the new input at
    // once; a paused one waits at its start for Play; after the end of a
    // song, the new song's audio follows what the device still plays.
    if (m_state == XA_PLAYER_STATE_PLAYING || m_state == XA_PLAYER_STATE_PAUSED) {
        if (m_output)
            m_output->drop();
        m_tailPending = false;
    }
    if (m_state == XA_PLAYER_STATE_PLAYING)
        playWhenReady = true;
    clearTap();
    closeInput();
    m_inputName = name;
    m_inputPath.clear();
    m_isStream = false;
    m_atEnd = m_endPending = false;
    m_reconnects = 0;
    m_streamBytes = 0;
    m_bytesWithoutFrame = 0;
    m_allowedWithoutFrame = kMaxBytesWithoutFrame;
    m_position = m_positionBase = 0;
    m_lastOffset = m_lastTimecode = -1;
    m_info = {};
    m_pitch.reset();

    if (name.empty()) {
        failInput(XA_ERROR_INVALID_PARAMETERS, "No input name given");
        return XA_ERROR_INVALID_PARAMETERS;
    }
    if (NetworkStream::handles(name)) {
        std::string error;
        if (!m_decoder.openFeed(error)) {
            failInput(XA_ERROR_OPEN_FAILED, "Cannot open " + name + ": " + error);
            return XA_ERROR_OPEN_FAILED;
        }
        m_isStream = true;
        m_playWhenReady = playWhenReady;
        m_input = InputState::Opening;
        m_stream = std::make_unique<NetworkStream>(name, [this] { m_queue.wake(); });
        m_notifier.postText(XA_MSG_NOTIFY_INPUT_NAME, name);
        return XA_SUCCESS;
    }
    if (hasScheme(name) && name.rfind("file://", 0) != 0) {
        failInput(XA_ERROR_UNSUPPORTED_SCHEME, "Unsupported address: " + name);
        return XA_ERROR_UNSUPPORTED_SCHEME;
    }
    m_inputPath = name.rfind("file://", 0) == 0 ? name.substr(7) : name;
    struct stat st {};
    const int statError = stat(m_inputPath.c_str(), &st) == 0 ? 0 : errno;
    if (statError || S_ISDIR(st.st_mode)) {
        const int code = statError ? XA_ERROR_NO_SUCH_FILE : XA_ERROR_OPEN_FAILED;
        failInput(code,
                  "Cannot open " + name + ": " + std::strerror(statError ? statError : EISDIR));
        return code;
    }
    std::string error;
    if (!m_decoder.openFile(m_inputPath, error)) {
        failInput(XA_ERROR_OPEN_FAILED, "Cannot open " + name + ": " + error);
        return XA_ERROR_OPEN_FAILED;
    }
    m_input = InputState::Open;
    m_notifier.postText(XA_MSG_NOTIFY_INPUT_NAME, name);
    reportOpened();
    if (playWhenReady)
        play();
    return XA_SUCCESS;
}

void Player::closeInput() {
    m_stream.reset();
    m_decoder.close();
    m_held.clear();
    m_input = InputState::None;
    m_playWhenReady = false;
}

void Player::failInput(int code, const std::string& text) {
    m_notifier.postError(XA_ERROR_SOURCE_INPUT, code, text);
    closeInput();
    if (m_output)
        m_output->drop();
    m_notifier.postState(XA_MSG_NOTIFY_INPUT_STATE, XA_INPUT_STATE_CLOSED);
    setState(XA_PLAYER_STATE_STOPPED);
}

void Player::reportOpened() {
    m_info = m_decoder.info();
    const long rate = m_decoder.format().rate;
    m_notifier.postState(XA_MSG_NOTIFY_INPUT_STATE, XA_INPUT_STATE_OPEN);

    auto duration = std::make_unique<Notification>(XA_MSG_NOTIFY_STREAM_DURATION);
    // Seconds, rounded; 0 = unknown (a stream).
    duration->message.data.duration = m_info.length > 0 && rate > 0
                                          ? static_cast<uint32_t>((m_info.length + rate / 2) / rate)
                                          : 0;
    m_notifier.post(std::move(duration));

    auto params = std::make_unique<Notification>(XA_MSG_NOTIFY_STREAM_PARAMETERS);
    params->message.data.stream_parameters.frequency = static_cast<uint32_t>(m_info.sourceRate);
    params->message.data.stream_parameters.bitrate = static_cast<int16_t>(m_info.bitrate);
    params->message.data.stream_parameters.nb_channels = static_cast<uint8_t>(m_info.channels);
    m_notifier.post(std::move(params));
    reportPosition(Report::Always);
}

void Player::reportPosition(Report when, off_t position) {
    const long rate = m_decoder.format().rate;
    if (rate <= 0)
        return;
    long offset = 0;
    if (m_info.length > 0)
        offset = static_cast<long>(
            std::min<long double>(m_range, static_cast<long double>(position) * m_range /
                                               static_cast<long double>(m_info.length)));
    const long hundredths = static_cast<long>(position * 100 / rate);
    const long step = hundredths / m_granularity;
    const bool offsetDue = when == Report::Always || offset != m_lastOffset;
    const bool timecodeDue = when == Report::Always || step != m_lastTimecode;
    if (!offsetDue && !timecodeDue)
        return;
    // The clock is read only when a value has changed: a few times a second
    // in real time.
    const auto now = std::chrono::steady_clock::now();
    auto mayReport = [&](std::chrono::steady_clock::time_point& last) {
        if (when == Report::Paced && now - last < kMinReportInterval)
            return false;
        last = now;
        return true;
    };
    if (offsetDue && mayReport(m_lastOffsetReport)) {
        m_lastOffset = offset;
        auto n = std::make_unique<Notification>(XA_MSG_NOTIFY_INPUT_POSITION);
        n->message.data.position.offset = static_cast<uint32_t>(offset);
        n->message.data.position.range = static_cast<uint32_t>(m_range);
        m_notifier.post(std::move(n));
    }
    if (timecodeDue && mayReport(m_lastTimecodeReport)) {
        m_lastTimecode = step;
        auto n = std::make_unique<Notification>(XA_MSG_NOTIFY_INPUT_TIMECODE);
        const long seconds = hundredths / 100;
        n->message.data.timecode.h = static_cast<uint8_t>(std::min(seconds / 3600, 255L));
        n->message.data.timecode.m = static_cast<uint8_t>(seconds / 60 % 60);
        n->message.data.timecode.s = static_cast<uint8_t>(seconds % 60);
        n->message.data.timecode.f = static_cast<uint8_t>(hundredths % 100);
        m_notifier.post(std::move(n));
    }
}

void Player::pollStream() {
    NetworkStream::Events events = m_stream->poll();
    if (!events.mimeType.empty())
        m_notifier.postText(XA_MSG_NOTIFY_STREAM_MIME_TYPE, events.mimeType);
    if (!events.stationName.empty() || !events.titles.empty() || events.reconnects) {
        auto n = std::make_unique<Notification>(XA_MSG_NOTIFY_STREAM_PROPERTIES);
        if (events.reconnects) {
            m_reconnects += events.reconnects;
            n->properties.push_back({n->keep("Reconnects"), XA_PROPERTY_TYPE_INTEGER, {}});
            n->properties.back().value.integer = m_reconnects;
        }
        if (!events.stationName.empty()) {
            n->properties.push_back({n->keep("icy-name"), XA_PROPERTY_TYPE_STRING, {}});
            n->properties.back().value.string = n->keep(events.stationName);
        }
        for (const auto& title : events.titles) {
            n->properties.push_back({n->keep("StreamTitle"), XA_PROPERTY_TYPE_STRING, {}});
            n->properties.back().value.string = n->keep(title);
        }
        n->message.data.properties.nb_properties = static_cast<uint32_t>(n->properties.size());
        n->message.data.properties.properties = n->properties.data();
        m_notifier.post(std::move(n));
    }
    if (m_input != InputState::Opening)
        return;
    // Decode up to the first frame: then the format is known and the input
    // is ready. The frame is kept and played first.
    for (;;) {
        const int16_t* samples = nullptr;
        size_t frames = 0;
        const auto result = m_decoder.decode(samples, frames);
        if (result == MpegDecoder::Result::Frame) {
            m_bytesWithoutFrame = 0;
            const size_t channels = static_cast<size_t>(m_decoder.format().channels);
            m_held.assign(samples, samples + frames * channels);
            m_input = InputState::Open;
            reportOpened();
            if (m_playWhenReady)
                play();
            return;
        }
        if (result == MpegDecoder::Result::NeedMore && !streamHoldsNoAudio()) {
            if (feedFromStream())
                continue;
            switch (m_stream->status()) {
            case NetworkStream::Status::Running:
                return;
            case NetworkStream::Status::Failed:
                return failInput(m_stream->errorCode(), m_stream->errorText());
            case NetworkStream::Status::Finished:
                break;
            }
        }
        return failInput(XA_ERROR_DECODE, "No MPEG audio found in " + m_inputName);
    }
}

Player::Step Player::playStep() {
    if (!m_held.empty()) {
        const std::vector<int16_t> held = std::move(m_held);
        m_held.clear();
        const size_t frames = held.size() / static_cast<size_t>(m_decoder.format().channels);
        m_position += static_cast<off_t>(frames);
        if (!writeAudio(held.data(), frames))
            return Step::Idle;
        followHeard();
        return Step::Continue;
    }
    const int16_t* samples = nullptr;
    size_t frames = 0;
    for (;;) {
        const auto result = m_decoder.decode(samples, frames);
        if (result == MpegDecoder::Result::Frame)
            break;
        if (result == MpegDecoder::Result::NeedMore && m_stream) {
            if (streamHoldsNoAudio()) {
                failInput(XA_ERROR_DECODE, "No MPEG audio found in " + m_inputName);
                return Step::Idle;
            }
            if (feedFromStream())
                continue;
            switch (m_stream->status()) {
            case NetworkStream::Status::Running:
                return Step::Starved;
            case NetworkStream::Status::Failed:
                failInput(m_stream->errorCode(), m_stream->errorText());
                return Step::Idle;
            case NetworkStream::Status::Finished:
                break;
            }
        }
        // The end, or damage the decoder cannot get past: what could be
        // decoded has been played, once the limiter has let out its last.
        if (m_decoder.finish(samples, frames) == MpegDecoder::Result::Frame)
            break;
        endOfStream();
        return Step::Idle;
    }
    m_bytesWithoutFrame = 0;
    m_position += static_cast<off_t>(frames);
    if (!writeAudio(samples, frames))
        return Step::Idle;
    followHeard();
    return Step::Continue;
}

size_t Player::feedFromStream() {
    m_readBuffer.resize(16384);
    const size_t got = m_stream->read(m_readBuffer.data(), m_readBuffer.size());
    if (!got)
        return 0;
    // An ID3v2 tag at the start (a song file served over HTTP) may be large
    // (a cover picture): its bytes come on top of the allowance. Its header:
    // "ID3", version (2), flags (1), size (4 bytes of 7 bits), footer flag 0x10.
    const uint8_t* h = m_readBuffer.data();
    if (m_streamBytes == 0 && got >= 10 && std::memcmp(h, "ID3", 3) == 0 &&
        ((h[6] | h[7] | h[8] | h[9]) & 0x80) == 0) {
        const size_t size =
            (size_t(h[6]) << 21) | (size_t(h[7]) << 14) | (size_t(h[8]) << 7) | size_t(h[9]);
        m_allowedWithoutFrame = kMaxBytesWithoutFrame + 10 + size + ((h[5] & 0x10) ? 10 : 0);
    }
    m_streamBytes += got;
    m_bytesWithoutFrame += got;
    m_decoder.feed(m_readBuffer.data(), got);
    return got;
}

void Player::endOfStream() {
    // No drain: the device plays out what it holds while the receiver opens
    // the next song, whose audio then follows without a gap.
    if (m_output) {
        m_output->endOfData();
        m_tailPending = true;
        const long rate = m_decoder.format().rate;
        const auto held =
            rate > 0 ? std::chrono::microseconds(static_cast<long long>(m_output->delayFrames()) *
                                                 1000000 / rate)
                     : std::chrono::microseconds{};
        m_tailDeadline = std::chrono::steady_clock::now() + held + kTailSlack;
    }
    reportPosition(Report::Changed);
    m_atEnd = true;
    if (m_isStream)
        closeInput(); // a new Play connects again
    m_endPending = true;
    announceEnd();
}

bool Player::announceEnd() {
    if (!m_endPending)
        return true;
    const long rate = m_decoder.format().rate;
    const size_t delay = m_output ? m_output->delayFrames() : 0;
    if (rate > 0 && delay > static_cast<size_t>(rate * kEndNotice.count() / 1000) &&
        std::chrono::steady_clock::now() < m_tailDeadline - kEndNotice)
        return false;
    m_endPending = false;
    setState(XA_PLAYER_STATE_EOF);
    return true;
}

int Player::play() {
    if (m_state == XA_PLAYER_STATE_PLAYING)
        return XA_SUCCESS;
    if (m_input == InputState::None) {
        if (!m_isStream || m_inputName.empty())
            return XA_ERROR_INVALID_STATE;
        return openInput(m_inputName, true);
    }
    if (m_input == InputState::Opening) {
        m_playWhenReady = true;
        return XA_SUCCESS;
    }
    if (m_atEnd && !m_endPending) // a pause in the last moments goes on to the end
        seek(0, 1);
    if (m_outputPaused && m_output)
        m_output->resume();
    m_outputPaused = false;
    setState(XA_PLAYER_STATE_PLAYING);
    return XA_SUCCESS;
}

void Player::pause() {
    m_playWhenReady = false;
    if (m_state != XA_PLAYER_STATE_PLAYING)
        return;
    reportPosition(Report::Changed); // a report held back by the pacing
    if (m_output && !m_outputPaused) {
        m_output->pause();
        m_outputPaused = true;
    }
    setState(XA_PLAYER_STATE_PAUSED);
}

void Player::stop() {
    m_playWhenReady = false;
    m_endPending = false;
    if (m_output) {
        m_output->drop();
        if (m_outputPaused)
            m_output->resume();
        m_output->idle();
    }
    m_outputPaused = false;
    m_tailPending = false;
    clearTap();
    if (m_isStream) {
        closeInput(); // no point buffering a live stream nobody listens to
    } else if (m_input == InputState::Open) {
        seek(0, 1);
    }
    setState(XA_PLAYER_STATE_STOPPED);
}

bool Player::seek(int offset, int range) {
    if (m_input != InputState::Open || !m_decoder.seekable() || range <= 0 || m_info.length <= 0)
        return false;
    offset = std::clamp(offset, 0, range);
    const auto target =
        static_cast<off_t>(static_cast<long double>(m_info.length) * offset / range);
    if (!m_decoder.seek(target))
        return false;
    m_position = m_positionBase = m_decoder.tell();
    m_held.clear();
    // After the end, what the device still holds is the song's last audio:
    // it plays out (a seek to the start is how a receiver rewinds a song
    // that has ended, and the next song joins that tail).
    if (m_output && !m_atEnd)
        m_output->drop();
    m_atEnd = m_endPending = false;
    m_tailPending = m_tailPending && m_output;
    clearTap();
    m_pitch.reset();
    reportPosition(Report::Always);
    return true;
}

void Player::setQuality(int quality) {
    if (quality == m_decoder.quality())
        return;
    m_decoder.setQuality(quality);
    // A file in play is opened again at the same time; a stream keeps its
    // rate until it is opened again.
    if (m_input != InputState::Open || m_isStream)
        return;
    const long oldRate = m_decoder.format().rate;
    const off_t position = m_position;
    std::string error;
    if (!m_decoder.openFile(m_inputPath, error))
        return failInput(XA_ERROR_OPEN_FAILED, "Cannot open " + m_inputName + ": " + error);
    m_info = m_decoder.info();
    const long newRate = m_decoder.format().rate;
    if (oldRate > 0 && position > 0)
        m_decoder.seek(static_cast<off_t>(static_cast<long double>(position) * newRate / oldRate));
    m_position = m_positionBase = m_decoder.tell();
    m_pitch.reset();
}

} // namespace xaudio
