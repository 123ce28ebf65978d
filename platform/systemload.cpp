// Processor and memory load from /proc.
#include "platform/systemload.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace vardeck::platform {

namespace {

// Turns the text of /proc/stat and /proc/meminfo into two percentages. The parsers cut out the
// lines they want and pass the rest of each to numbersAfter, which collects unsigned numbers until
// something else stops it. The counters in /proc/stat only grow, so a processor load needs two
// readings: SystemLoadReader::read keeps the last one in m_last and hands both to processorLoad.
// Memory needs one reading and carries no state.
std::vector<std::uint64_t> numbersAfter(std::string_view line) {
    std::vector<std::uint64_t> numbers;
    const char* p = line.data();
    const char* end = line.data() + line.size();
    while (p < end) {
        // from_chars does not skip blanks itself. The unit ends the list: "  16384 kB" gives just
        // 16384.
        while (p < end && *p == ' ')
            ++p;
        std::uint64_t value = 0;
        const auto [next, error] = std::from_chars(p, end, value);
        if (error != std::errc())
            break;
        numbers.push_back(value);
        p = next;
    }
    return numbers;
}

// The whole of a small file of /proc (their size is 0 to stat, so read on
// until the end); empty when it cannot be read.
std::string readSmallFile(const std::string& path) {
    std::string text;
    if (std::FILE* file = std::fopen(path.c_str(), "re")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, n);
        std::fclose(file);
    }
    return text;
}

} // namespace

std::vector<CpuTimes> parseProcStat(std::string_view text) {
    std::vector<CpuTimes> cpus;
    while (!text.empty()) {
        const std::size_t eol = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, eol);
        // The clamp covers a last line without a newline, where eol + 1 would lie past the end.
        text.remove_prefix(std::min(eol + 1, text.size()));
        // "cpu0 user nice system idle iowait irq softirq steal ..."
        if (line.size() < 4 || line.substr(0, 3) != "cpu" || line[3] < '0' || line[3] > '9')
            continue;
        const std::size_t blank = line.find(' ');
        if (blank == std::string_view::npos)
            continue;
        const std::vector<std::uint64_t> n = numbersAfter(line.substr(blank));
        if (n.size() < 4)
            continue;
        CpuTimes times;
        // user nice system idle iowait irq softirq steal; guest time is
        // already counted in user.
        for (std::size_t i = 0; i < std::min<std::size_t>(n.size(), 8); ++i)
            times.total += n[i];
        // Waiting for I/O counts as idle. With "cpu0 100 0 50 800 50" the total is 1000, idle 850
        // and busy 150.
        const std::uint64_t idle = n[3] + (n.size() > 4 ? n[4] : 0);
        times.busy = times.total - idle;
        cpus.push_back(times);
    }
    return cpus;
}

int parseMemInfo(std::string_view text) {
    auto valueOf = [text](std::string_view key) -> long long {
        const std::size_t at = text.find(key);
        if (at == std::string_view::npos || (at > 0 && text[at - 1] != '\n'))
            return -1;
        const std::vector<std::uint64_t> n = numbersAfter(text.substr(at + key.size()));
        return n.empty() ? -1 : static_cast<long long>(n.front());
    };
    const long long total = valueOf("MemTotal:");
    if (total <= 0)
        return -1;
    long long available = valueOf("MemAvailable:");
    if (available < 0) // kernels before 3.14
        available = std::max(0LL, valueOf("MemFree:")) + std::max(0LL, valueOf("Cached:"));
    // With a total of 16000 and 4000 available this gives 75. Capping available at total keeps the
    // difference from going negative.
    const double used = 100.0 * double(total - std::min(available, total)) / double(total);
    return std::clamp(static_cast<int>(std::lround(used)), 0, 100);
}

int processorLoad(const std::vector<CpuTimes>& before, const std::vector<CpuTimes>& now) {
    if (now.empty())
        return 0;
    long long sum = 0;
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (i >= before.size() || now[i].total <= before[i].total || now[i].busy < before[i].busy)
            continue;
        const double fraction =
            double(now[i].busy - before[i].busy) / double(now[i].total - before[i].total);
        sum += std::lround(fraction * 100.0);
    }
    return std::clamp(static_cast<int>(sum / static_cast<long long>(now.size())), 0, 100);
}

SystemLoadReader::SystemLoadReader(std::string statPath, std::string memInfoPath)
    : m_statPath(std::move(statPath)), m_memInfoPath(std::move(memInfoPath)) {}

SystemLoadReader::Sample SystemLoadReader::read() {
    std::vector<CpuTimes> now = parseProcStat(readSmallFile(m_statPath));
    Sample sample;
    // An unreadable stat file leaves m_last empty, so the reading after it reports 0 again.
    sample.cpu = m_last.empty() ? 0 : processorLoad(m_last, now);
    m_last = std::move(now);
    sample.mem = std::max(0, parseMemInfo(readSmallFile(m_memInfoPath)));
    return sample;
}

} // namespace vardeck::platform
