// OverloadWatch: once a second the processor and memory load; playback is
// paused while the watched load stays above the threshold ("Use System
// Warning" of the options window's System page).
#pragma once

#include "config/vardecksettings.h"
#include "platform/systemload.h"

#include <QObject>

#include <functional>

namespace vardeck::app {

class SettingsModel;

// How many pause commands the watch gives for one sample: none when the
// watch is off; under "Cpu Power Consumation" one when cpu > threshold, under
// "Memory in Use" one when mem > threshold, under "All System Overload" one
// for each of the two that is over. Loads are 0-100, so a threshold of 100
// never pauses.
int overloadPauses(const TVardeckSettings& settings, int cpu, int mem);

class OverloadWatch : public QObject {
    Q_OBJECT

public:
    using Reader = std::function<platform::SystemLoadReader::Sample()>;

    // `read` gives one sample per call; `pause` is the playback controller's
    // pause command.
    OverloadWatch(const SettingsModel& settings, Reader read, std::function<void()> pause,
                  QObject* parent = nullptr);

    // One tick of the watch: read, report sampled(), pause as due.
    void tick();

signals:
    void sampled(int cpu, int mem);

private:
    const SettingsModel& m_settings;
    Reader m_read;
    std::function<void()> m_pause;
};

} // namespace vardeck::app
