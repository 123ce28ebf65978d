// Start-up marks for finding where the time of a start goes: with
// VARDECK_STARTUP_TRACE set, each mark prints the monotonic clock and the
// process's processor time in milliseconds, and its label, to standard error.
// Costs a flag test otherwise.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace vardeck::core {

inline void startupMark(const char* label) {
    static const bool enabled = std::getenv("VARDECK_STARTUP_TRACE") != nullptr;
    if (!enabled)
        return;
    const auto ms = [](clockid_t clock) {
        timespec now{};
        clock_gettime(clock, &now);
        return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    };
    std::fprintf(stderr, "startup %10.3f ms %8.3f cpu-ms  %s\n", ms(CLOCK_MONOTONIC),
                 ms(CLOCK_PROCESS_CPUTIME_ID), label);
}

} // namespace vardeck::core
