// Processor and memory load of the machine, read from /proc/stat and
// /proc/meminfo. The parsers take the files' text and do no I/O of their own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vardeck::platform {

// One processor's time counters ("cpuN" lines of /proc/stat), in ticks.
struct CpuTimes {
    std::uint64_t busy = 0;
    std::uint64_t total = 0;
};

// The "cpuN" lines of /proc/stat text (not the summed "cpu" line), in order.
std::vector<CpuTimes> parseProcStat(std::string_view text);
// Memory in use in percent (0-100) from /proc/meminfo text: 100 - available
// / total; -1 when the text has no MemTotal.
int parseMemInfo(std::string_view text);

// The processor load between two readings: the sum over the processors of
// each one's busy fraction x 100, rounded, divided by the number of
// processors, clamped to 0-100. A processor that came or went between the
// readings counts as idle.
int processorLoad(const std::vector<CpuTimes>& before, const std::vector<CpuTimes>& now);

// Reads the files once a call; the processor load is measured since the
// previous call (0 at the first).
class SystemLoadReader {
public:
    explicit SystemLoadReader(std::string statPath = "/proc/stat",
                              std::string memInfoPath = "/proc/meminfo");

    struct Sample {
        int cpu = 0; // percent
        int mem = 0; // percent
    };
    Sample read();

private:
    std::string m_statPath;
    std::string m_memInfoPath;
    std::vector<CpuTimes> m_last;
};

} // namespace vardeck::platform
