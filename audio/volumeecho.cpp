// Sent values waiting for their confirmation.
#include "audio/volumeecho.h"

#include <algorithm>

void TVolumeEcho::sent(Channel channel, int value) {
    auto& waiting = m_waiting[static_cast<std::size_t>(channel)];
    waiting.push_back(value);
    // The seventeenth waiting value pushes out the oldest.
    if (waiting.size() > MaxWaiting)
        waiting.pop_front();
}

bool TVolumeEcho::isEcho(Channel channel, int value) {
    auto& waiting = m_waiting[static_cast<std::size_t>(channel)];
    const auto it = std::find(waiting.begin(), waiting.end(), value);
    if (it == waiting.end()) {
        waiting.clear();
        return false;
    }
    // With 20, 30, 40 waiting, a report of 30 leaves only 40. Of equal values, the oldest is
    // matched first.
    waiting.erase(waiting.begin(), it + 1);
    return true;
}
