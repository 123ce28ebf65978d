// The settings of vardeck.ini that go to the decoder: their keys and reading
// rules, and the commands that apply them, in the settings load's order. Free
// of the toolkit: the program entry plays a command-line song with them before
// the user interface is loaded, and the settings load applies them through the
// same functions.
#pragma once

#include "xaudio.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace vardeck::platform {
class IniFile;
}

// What a read does with an integer outside [min, max].
enum class TSettingRange {
    Any,         // taken as read
    Clamp,       // the slider holding it clamps to its range
    KeepCurrent, // a choice of radio buttons: an unknown value selects nothing
};

// The decoder's part of the settings record (TVardeckSettings derives from
// it); the initial values are the defaults.
struct TDecoderSettings {
    bool UseEqualyzer = false;
    std::array<int, 10> EqualyzerTrack{80, 80, 80, 80, 80,
                                       80, 80, 80, 80, 80}; // slider positions 0-160
    int OutputDeviceIndex = 0;
    bool UseWaveMapper = true;
    int OutQuality = 0; // 0 full, 1 half, 2 quarter
    int PitchPosition = 1000;
    int ReplayGainMode = 0;   // 0 off, 1 track gain, 2 album gain
    int ReplayGainPreamp = 0; // dB applied to songs without ReplayGain values, -15..15
    bool LinearEqualyzation = true;
    int CodecPriority = 0; // "Lowest" ... "Highest"

    bool operator==(const TDecoderSettings&) const = default;
};

// One key of the decoder's part, with its reading rule.
struct TDecoderKey {
    std::string_view name;
    std::variant<bool& (*)(TDecoderSettings&), int& (*)(TDecoderSettings&)> field;
    TSettingRange range = TSettingRange::Any;
    int min = 0;
    int max = 0;
};

// The decoder's keys in the order the settings load reads them.
std::span<const TDecoderKey> decoderSettingKeys();
// The row of `name`; throws std::logic_error for a name that is no decoder key.
const TDecoderKey& decoderSettingKey(std::string_view name);

// IniFile::readInteger of `key` in section "Options" with `fallback`, then the
// key's range rule; KeepCurrent keeps `current` for a value outside the range.
int readSettingInteger(const vardeck::platform::IniFile& ini, std::string_view key, int fallback,
                       int current, TSettingRange range, int min, int max);

// The decoder's keys of `ini` ("Options"), each read as the settings load
// reads it; missing keys give the defaults.
TDecoderSettings readDecoderSettings(const vardeck::platform::IniFile& ini);

// What the settings load sends to the decoder, one entry point per kind of
// command; implemented over the component and over the bare library.
class TDecoderCommands {
public:
    virtual ~TDecoderCommands() = default;
    // Null switches the equalizer off; the record is copied during the call.
    virtual void setCodecEqualizer(const XA_EqualizerInfo* equalizer) = 0;
    virtual void setOutputName(const std::string& name) = 0;
    virtual void setCodecQuality(int quality) = 0;
    virtual void setEnvironmentInteger(const char* name, int value) = 0;
    virtual void setPriority(int priority) = 0;
};

// The decoder's apply steps of the settings load, in load order.
enum class TDecoderStep {
    Equalizer,
    OutputDevice,
    OutputDriver,
    OutQuality,
    Pitch,
    ReplayGain,
    Priority
};
inline constexpr std::array<TDecoderStep, 7> DecoderStepsInLoadOrder = {
    TDecoderStep::Equalizer,  TDecoderStep::OutputDevice, TDecoderStep::OutputDriver,
    TDecoderStep::OutQuality, TDecoderStep::Pitch,        TDecoderStep::ReplayGain,
    TDecoderStep::Priority,
};

// Sends what `step` applies of `settings`.
void sendDecoderStep(TDecoderStep step, const TDecoderSettings& settings,
                     TDecoderCommands& decoder);
// True when `step` sends the same commands for `a` as for `b`.
bool sameDecoderStep(TDecoderStep step, const TDecoderSettings& a, const TDecoderSettings& b);

// The decoder's equalizer record for ten slider positions (0-160, 80 flat,
// 0 most boost). The first eight sliders feed the 32 bands (1, 1, 2, 2, 2, 6,
// 6, 12 bands); the right channel copies the left. Linear: band value = 80 -
// position. Logarithmic: for a slider below the middle (offset o > 0),
// -|trunc(ln(o / 16))|; above the middle the same with the sign turned.
XA_EqualizerInfo equalizerRecord(const std::array<int, 10>& positions, bool linear);
// "/dev/wave/" + index.
std::string outputDeviceName(int deviceIndex);
// "/dev/wave/0" for the wave mapper, "/dev/dsound/0" for direct output.
std::string outputDriverName(bool useWaveMapper);

// The environment variable naming a decoder output that replaces the device
// chosen by the settings ("wav:/tmp/out.wav", "null:"): for machines without
// sound and for whole-program tests. Sent after the settings' own outputs.
inline constexpr const char* OutputOverrideVariable = "VARDECK_OUTPUT";
