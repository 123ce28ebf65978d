// A private PulseAudio server for tests: a user-mode `pulseaudio` with one
// null sink in a temporary runtime folder, and a recorder of what that sink
// plays (its monitor source), with the time each block arrived.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace vardeck::test {

class PulseServer {
public:
    static constexpr const char* kSinkName = "vardeck_null";
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    // Starts the server (runs as root too) and points PULSE_SERVER of this
    // process at it, so the code under test and child processes find it.
    // Check started(); failure() says why not.
    PulseServer();
    // Stops the server and waits for it; restores PULSE_SERVER.
    ~PulseServer();
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

    bool started() const { return m_pid > 0 && m_failure.empty(); }
    const std::string& failure() const { return m_failure; }
    // "unix:<socket>", the value for PULSE_SERVER.
    const std::string& address() const { return m_address; }
    // KEY=VALUE lines a child process needs to reach this server.
    std::vector<std::string> environment() const;

private:
    std::filesystem::path m_dir;
    std::string m_address;
    std::string m_failure;
    std::string m_savedServer;
    bool m_hadServer = false;
    pid_t m_pid = -1;
};

// Records the null sink's monitor as 16-bit stereo at kRate from
// construction to stop() or destruction. The monitor runs on while nothing
// plays (silence), so frame i of the recording is i / kRate seconds after
// the first.
class SinkRecorder {
public:
    using Clock = std::chrono::steady_clock;

    explicit SinkRecorder(const PulseServer& server);
    ~SinkRecorder();
    SinkRecorder(const SinkRecorder&) = delete;
    SinkRecorder& operator=(const SinkRecorder&) = delete;

    bool recording() const { return m_ok; }
    void stop();
    // A copy of what was recorded so far (interleaved).
    std::vector<int16_t> samples() const;
    size_t frames() const;
    // The recording's frame that the monitor delivered at `time`, estimated
    // from the arrival times of the blocks. The null sink passes audio to
    // its monitor as it mixes it, which is when a real device would take it.
    double frameAt(Clock::time_point time) const;
    // When the block holding `frame` arrived (the last block's arrival for a
    // frame past the end). The sink's mix-ahead is rewound when new audio
    // comes, so frames and times do not keep step across a change: for the
    // time to a change, the arrival of the block that carries it is the
    // figure, never early and late by at most one block.
    Clock::time_point arrivalOf(size_t frame) const;

private:
    void run();

    const PulseServer& m_server;
    mutable std::mutex m_mutex;
    std::vector<int16_t> m_samples;
    // (frames recorded after this block, its arrival time)
    std::vector<std::pair<size_t, Clock::time_point>> m_marks;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_ok{false};
    std::thread m_thread;
};

// The first frame from `from` on where any channel of `samples`
// (interleaved) is non-zero; the number of frames when there is none.
size_t firstSoundFrame(const std::vector<int16_t>& samples, size_t from = 0, int channels = 2);

} // namespace vardeck::test
