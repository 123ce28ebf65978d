// Reads an internet stream (http, https, ftp, icy) on its own thread into a
// bounded buffer that the player thread drains while decoding.
#pragma once

#include "icy_demuxer.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace xaudio {

struct CurlLibrary;

struct StreamTimeouts {
    std::chrono::milliseconds connect{10000};
    std::chrono::milliseconds stall{15000}; // no byte while the buffer has room
};

class NetworkStream {
public:
    using Timeouts = StreamTimeouts;

    // What happened since the last poll(); read on the player thread.
    struct Events {
        std::string mimeType, stationName;
        std::vector<std::string> titles; // new ICY StreamTitle values, UTF-8
        int reconnects = 0;              // connections made again after a cut
    };

    enum class Status { Running, Finished, Failed };

    static constexpr size_t kBufferBytes = 256 * 1024;
    // A stream cut off after it had started is connected again, up to
    // kReconnectTries times in a row, after kReconnectBackoff, twice that,
    // four times that; a connection that held kSteadyConnection resets the
    // count.
    static constexpr int kReconnectTries = 3;
    static constexpr std::chrono::milliseconds kReconnectBackoff{500};
    static constexpr std::chrono::seconds kSteadyConnection{10};

    // Starts reading `url` (icy:// is read as http://). `wake` is called from
    // the reader thread whenever there is something new for the player.
    NetworkStream(std::string url, std::function<void()> wake, Timeouts timeouts = {});
    // Aborts the transfer and joins the reader: returns promptly.
    ~NetworkStream();
    NetworkStream(const NetworkStream&) = delete;
    NetworkStream& operator=(const NetworkStream&) = delete;

    // Moves up to `max` buffered audio bytes to `out`; never blocks.
    size_t read(uint8_t* out, size_t max);
    Events poll();
    Status status() const;
    // Once status() is Failed: the reason, and an XA_ERROR_* code.
    std::string errorText() const;
    int errorCode() const;

    // Whether `name` is an address this class reads (by its scheme).
    static bool handles(const std::string& name);

private:
    void run();
    static size_t onWrite(char* data, size_t size, size_t count, void* self);
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    void finish(Status status, int code, const std::string& text);

    std::string m_url;
    std::function<void()> m_wake;
    Timeouts m_timeouts;

    mutable std::mutex m_mutex; // guards everything below
    std::string m_buffer;
    Events m_events;
    Status m_status = Status::Running;
    std::string m_errorText;
    int m_errorCode = 0;

    // Reader thread only.
    IcyDemuxer m_demuxer;
    size_t m_metaInterval = 0;
    bool m_isIcy = false;
    bool m_hasLength = false;
    bool m_paused = false;
    bool m_receiving = false; // the first body byte arrived
    std::chrono::steady_clock::time_point m_lastData;

    const CurlLibrary* m_curl = nullptr; // null when libcurl cannot be loaded
    std::string m_curlError;
    void* m_multi = nullptr; // CURLM*, for the wake-up from other threads
    std::atomic<bool> m_abort{false};
    std::thread m_thread;
};

} // namespace xaudio
