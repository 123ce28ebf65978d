// A player's queue of commands, filled by the control_message_send_* entry
// points and emptied by the player thread.
#pragma once

#include "xaudio.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace xaudio {

// One command with its arguments copied out of the caller's memory.
struct Command {
    int code = 0;
    int32_t ints[4] = {0, 0, 0, 0};
    std::string text1, text2;
    void* pointer = nullptr;                   // IPI commands: passed through untouched
    std::optional<XA_EqualizerInfo> equalizer; // SET_CODEC_EQUALIZER: the copied record
};

// Thread-safe, bounded FIFO with a wake-up that other parts of the player
// (the network reader) can use as well, so the player thread sleeps on one
// condition only.
class CommandQueue {
public:
    static constexpr size_t kCapacity = 1024;

    // Returns false when the queue is full or closed.
    bool push(Command command);
    std::optional<Command> tryPop();

    // Sleeps until a command arrives, wake() is called, or `timeout` passes.
    void waitFor(std::chrono::steady_clock::duration timeout);
    void wake();

    // After close() push() refuses and waits return at once.
    void close();

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<Command> m_commands;
    bool m_woken = false;
    bool m_closed = false;
};

} // namespace xaudio
