// Assigns every notification event of a component to a recorder that logs
// "EventName(arguments)" in firing order.
#pragma once

#include "audio/xaudiomitspectrum.h"

#include <sstream>
#include <string>
#include <vector>

namespace vardeck::test {

namespace detail {
// QString has no stream operator for standard streams, so it is converted first.
inline void put(std::ostringstream& out, const QString& v) {
    out << v.toStdString();
}
// A quint8 is an unsigned char, which a stream would write as a character; the cast logs 7 as "7".
inline void put(std::ostringstream& out, quint8 v) {
    out << int(v);
}
// Addresses differ from run to run, so only null or not null is logged, which keeps expected logs
// stable.
inline void put(std::ostringstream& out, const void* v) {
    out << (v ? "ptr" : "null");
}
// Takes the types that have no closer overload above. An int*, for example, lands here and not in
// the const void* overload, which would need a conversion.
template <typename T> void put(std::ostringstream& out, const T& v) {
    out << v;
}

// New put() overloads must stand above this template: for standard and Qt argument types, a later
// one in this namespace would not be found.
template <typename... Args> std::string format(const char* name, const Args&... args) {
    std::ostringstream out;
    out << name << "(";
    // Empty before the first argument and a comma afterwards, so two arguments give "Name(1,2)"
    // and none give "Name()". Without arguments the fold vanishes, and the cast to void keeps the
    // variable from counting as unused.
    const char* separator = "";
    ((out << separator, put(out, args), separator = ","), ...);
    (void)separator;
    out << ")";
    return out.str();
}
} // namespace detail

// The handlers keep a reference to the log, so it must outlive every event the component can still
// fire. Each assignment replaces the handler that was set before.
inline void recordEvents(Txaudiomitspectrum& c, std::vector<std::string>& log) {
// The generic lambda fits any event signature that starts with the component pointer, which is
// left out of the log. An event is logged only if it has a line below.
#define RECORD(event)                                                                              \
    c.event = [&log](Txaudiomitspectrum*, const auto&... args) {                                   \
        log.push_back(detail::format(#event, args...));                                            \
    }
    RECORD(OnNotifyReady);
    RECORD(OnNotifyAck);
    RECORD(OnNotifyNack);
    RECORD(OnNotifyPong);
    RECORD(OnNotifyExited);
    RECORD(OnNotifyPlayerState);
    RECORD(OnNotifyPlayerMode);
    RECORD(OnNotifyPlayerEnvironmentInteger);
    RECORD(OnNotifyPlayerEnvironmentString);
    RECORD(OnNotifyInputState);
    RECORD(OnNotifyInputName);
    RECORD(OnNotifyInputCaps);
    RECORD(OnNotifyInputPosition);
    RECORD(OnNotifyInputPositionRange);
    RECORD(OnNotifyInputTimecode);
    RECORD(OnNotifyInputTimecodeGranularity);
    RECORD(OnNotifyInputModule);
    RECORD(OnNotifyInputModuleInfo);
    RECORD(OnNotifyInputDeviceInfo);
    RECORD(OnNotifyInputFilterInfo);
    RECORD(OnNotifyOutputState);
    RECORD(OnNotifyOutputName);
    RECORD(OnNotifyOutputCaps);
    RECORD(OnNotifyOutputVolume);
    RECORD(OnNotifyOutputBalance);
    RECORD(OnNotifyOutputPcmLevel);
    RECORD(OnNotifyOutputMasterLevel);
    RECORD(OnNotifyOutputChannels);
    RECORD(OnNotifyOutputPorts);
    RECORD(OnNotifyOutputModule);
    RECORD(OnNotifyOutputModuleInfo);
    RECORD(OnNotifyOutputDeviceInfo);
    RECORD(OnNotifyOutputFilterInfo);
    RECORD(OnNotifyStreamMimeType);
    RECORD(OnNotifyStreamDuration);
    RECORD(OnNotifyStreamParameters);
    RECORD(OnNotifyStreamProperties);
    RECORD(OnNotifyCodecModule);
    RECORD(OnNotifyCodecModuleInfo);
    RECORD(OnNotifyCodecDeviceInfo);
    RECORD(OnNotifyCodecQuality);
    RECORD(OnNotifyCodecEqualizer);
    RECORD(OnNotifyNotificationMask);
    RECORD(OnNotifyDebugLevel);
    RECORD(OnNotifyProgress);
    RECORD(OnNotifyDebug);
    RECORD(OnNotifyError);
#undef RECORD
}

} // namespace vardeck::test
