// Command queue of one player.
#include "command_queue.h"

namespace xaudio {

bool CommandQueue::push(Command command) {
    {
        std::lock_guard lock(m_mutex);
        // A closed queue refuses new commands, but those already in it can still be taken with
        // tryPop().
        if (m_closed || m_commands.size() >= kCapacity)
            return false;
        m_commands.push_back(std::move(command));
    }
    m_cv.notify_one();
    return true;
}

std::optional<Command> CommandQueue::tryPop() {
    std::lock_guard lock(m_mutex);
    if (m_commands.empty())
        return std::nullopt;
    Command c = std::move(m_commands.front());
    m_commands.pop_front();
    return c;
}

void CommandQueue::waitFor(std::chrono::steady_clock::duration timeout) {
    std::unique_lock lock(m_mutex);
    // m_woken remembers a wake() that came before the wait began, so it is not lost. It is cleared
    // below and serves one wait, whereas m_closed stays set and ends every later one.
    m_cv.wait_for(lock, timeout, [&] { return m_woken || m_closed || !m_commands.empty(); });
    m_woken = false;
}

void CommandQueue::wake() {
    {
        std::lock_guard lock(m_mutex);
        m_woken = true;
    }
    m_cv.notify_one();
}

void CommandQueue::close() {
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_cv.notify_all();
}

} // namespace xaudio
