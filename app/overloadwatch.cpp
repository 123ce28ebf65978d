// The overload watch: its pause rule and its tick.
#include "app/overloadwatch.h"

#include "app/settingsmodel.h"

namespace vardeck::app {

// Turns load samples into pause commands: tick() takes a sample, announces it, then calls the
// pause callback as often as overloadPauses() says, from 0 to 2 times. AllWarnings is tested
// first, then UsedMemWarning, then CPUPowerWarning, so the first one set decides alone.
int overloadPauses(const TVardeckSettings& s, int cpu, int mem) {
    if (!s.WarningsEnable)
        return 0;
    const int threshold = s.PercentWarningLevel;
    if (s.AllWarnings)
        return int(cpu > threshold) + int(mem > threshold);
    if (s.UsedMemWarning)
        return int(mem > threshold);
    if (s.CPUPowerWarning)
        return int(cpu > threshold);
    return 0;
}

OverloadWatch::OverloadWatch(const SettingsModel& settings, Reader read,
                             std::function<void()> pause, QObject* parent)
    : QObject(parent), m_settings(settings), m_read(std::move(read)), m_pause(std::move(pause)) {}

void OverloadWatch::tick() {
    const platform::SystemLoadReader::Sample sample = m_read();
    emit sampled(sample.cpu, sample.mem);
    for (int n = overloadPauses(m_settings.values(), sample.cpu, sample.mem); n > 0; --n)
        m_pause();
}

} // namespace vardeck::app
