// Start-up marks for finding where the time of a start goes: with
// VARDECK_STARTUP_TRACE set, each mark prints the monotonic clock in
// milliseconds and its label to standard error. Costs a flag test otherwise.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace vardeck::core {

inline void startupMark(const char* label) {
    static const bool enabled = std::getenv("VARDECK_STARTUP_TRACE") != nullptr;
    if (!enabled)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "startup %10.3f ms  %s\n", double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6, label);
}

} // namespace vardeck::core
