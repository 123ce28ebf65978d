// The decoder's settings: keys, reading rules, and the commands of each apply
// step.
#include "decodersettings.h"

#include "platform/inifile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace {

// Reads the decoder's settings from the ini file and turns them into decoder commands. One table,
// Keys, ties each key name to a field and a range rule; readDecoderSettings walks it to fill a
// record. sendDecoderStep then sends the part of that record belonging to one step, and
// sameDecoderStep compares two records by what that step would send. Both go through
// equalizerRecord, so sending and comparing agree on the band values. The only state is the
// constant table.
constexpr std::string_view Section = "Options";
constexpr int FlatPosition = 80;

// The unary plus turns the captureless lambda into a plain function pointer. Its return type,
// bool& or int&, follows the member and selects the alternative of TDecoderKey::field.
#define FIELD(member)                                                                              \
    +[](TDecoderSettings & s) -> auto& {                                                           \
        return s.member;                                                                           \
    }
// Leaves the range at TSettingRange::Any, so integers are taken as read.
#define KEY(name, member)                                                                          \
    TDecoderKey {                                                                                  \
        name, FIELD(member)                                                                        \
    }
// For slider values: an out-of-range number moves to the nearer end, so a ReplayGainPreamp of 40
// becomes 15.
#define CLAMPED(name, member, lo, hi)                                                              \
    TDecoderKey {                                                                                  \
        name, FIELD(member), TSettingRange::Clamp, lo, hi                                          \
    }
// For numbered choices, where the nearest valid number would be a different choice and not an
// approximation.
#define CHOICE(name, member, lo, hi)                                                               \
    TDecoderKey {                                                                                  \
        name, FIELD(member), TSettingRange::KeepCurrent, lo, hi                                    \
    }

// Constant-initialised: the settings table of the store copies its rules
// during its own initialisation.
constexpr TDecoderKey Keys[] = {
    KEY("UseEqualyzer", UseEqualyzer),
    CLAMPED("EqualyzerTrack1", EqualyzerTrack[0], 0, 160),
    CLAMPED("EqualyzerTrack2", EqualyzerTrack[1], 0, 160),
    CLAMPED("EqualyzerTrack3", EqualyzerTrack[2], 0, 160),
    CLAMPED("EqualyzerTrack4", EqualyzerTrack[3], 0, 160),
    CLAMPED("EqualyzerTrack5", EqualyzerTrack[4], 0, 160),
    CLAMPED("EqualyzerTrack6", EqualyzerTrack[5], 0, 160),
    CLAMPED("EqualyzerTrack7", EqualyzerTrack[6], 0, 160),
    CLAMPED("EqualyzerTrack8", EqualyzerTrack[7], 0, 160),
    CLAMPED("EqualyzerTrack9", EqualyzerTrack[8], 0, 160),
    CLAMPED("EqualyzerTrack10", EqualyzerTrack[9], 0, 160),
    KEY("OutputDeviceIndex", OutputDeviceIndex),
    KEY("UseWaveMapper", UseWaveMapper),
    CHOICE("OutQuality", OutQuality, 0, 2),
    CLAMPED("PitchPosition", PitchPosition, 0, 2000),
    CHOICE("ReplayGainMode", ReplayGainMode, 0, 2),
    CLAMPED("ReplayGainPreamp", ReplayGainPreamp, -15, 15),
    KEY("LinearEqualyzation", LinearEqualyzation),
    KEY("CodecPriority", CodecPriority),
};

#undef CHOICE
#undef CLAMPED
#undef KEY
#undef FIELD

// Joins several lambdas into one callable, so that std::visit picks the one whose parameter
// matches the held pointer type.
template <typename... F> struct Overloaded : F... { using F::operator()...; };
template <typename... F> Overloaded(F...) -> Overloaded<F...>;

// Converts one slider position to a band value; positions below the middle give positive values.
// Linear: position 0 gives 80 and 160 gives -80, which both fit the int8_t of the record.
int bandValue(int position, bool linear) {
    const int offset = position - FlatPosition;
    if (linear)
        return -offset;
    // The logarithm of zero is minus infinity, which cannot be converted to int, so the middle is
    // handled first.
    if (offset == 0)
        return 0;
    // The logarithm takes only the distance from the middle; the sign is put back below. Position
    // 160: offset 80, ln(5) = 1.6, truncated to 1, result -1.
    const int magnitude =
        std::abs(static_cast<int>(std::trunc(std::log(std::abs(offset) * 0.0625))));
    return offset > 0 ? -magnitude : magnitude;
}

} // namespace

std::span<const TDecoderKey> decoderSettingKeys() {
    return Keys;
}

// The match is exact, including case. The reference points into the static table and stays valid
// for the whole run.
const TDecoderKey& decoderSettingKey(std::string_view name) {
    for (const TDecoderKey& key : Keys)
        if (key.name == name)
            return key;
    throw std::logic_error("no decoder setting " + std::string(name));
}

// `fallback` stands in for a missing key, while `current` matters only when a KeepCurrent value is
// out of range. With OutQuality=7 in the file, the caller's present quality is returned.
int readSettingInteger(const vardeck::platform::IniFile& ini, std::string_view key, int fallback,
                       int current, TSettingRange range, int min, int max) {
    const int value = ini.readInteger(Section, key, fallback);
    switch (range) {
    case TSettingRange::Any:
        return value;
    case TSettingRange::Clamp:
        return std::clamp(value, min, max);
    case TSettingRange::KeepCurrent:
        return value >= min && value <= max ? value : current;
    }
    // Reached only if `range` holds a value outside the enumeration.
    return value;
}

TDecoderSettings readDecoderSettings(const vardeck::platform::IniFile& ini) {
    TDecoderSettings settings;
    // A second record that stays untouched, so fallbacks do not depend on what has been read so
    // far. It is not const because the field accessors take a mutable reference.
    TDecoderSettings defaults;
    for (const TDecoderKey& key : Keys) {
        std::visit(Overloaded{
                       [&](bool& (*field)(TDecoderSettings&)) {
                           field(settings) = ini.readBool(Section, key.name, field(defaults));
                       },
                       [&](int& (*field)(TDecoderSettings&)) {
                           field(settings) =
                               readSettingInteger(ini, key.name, field(defaults), field(settings),
                                                  key.range, key.min, key.max);
                       },
                   },
                   key.field);
    }
    return settings;
}

// The two output steps use the same command, setOutputName, so their order matters: in
// DecoderStepsInLoadOrder the driver's name is sent after the device's.
void sendDecoderStep(TDecoderStep step, const TDecoderSettings& s, TDecoderCommands& decoder) {
    switch (step) {
    case TDecoderStep::Equalizer:
        if (s.UseEqualyzer) {
            const XA_EqualizerInfo record = equalizerRecord(s.EqualyzerTrack, s.LinearEqualyzation);
            decoder.setCodecEqualizer(&record);
        } else {
            decoder.setCodecEqualizer(nullptr);
        }
        break;
    case TDecoderStep::OutputDevice:
        decoder.setOutputName(outputDeviceName(s.OutputDeviceIndex));
        break;
    case TDecoderStep::OutputDriver:
        decoder.setOutputName(outputDriverName(s.UseWaveMapper));
        break;
    case TDecoderStep::OutQuality:
        decoder.setCodecQuality(s.OutQuality);
        break;
    case TDecoderStep::Pitch:
        decoder.setEnvironmentInteger(XA_ENV_PITCH, s.PitchPosition);
        break;
    case TDecoderStep::ReplayGain:
        decoder.setEnvironmentInteger(XA_ENV_REPLAYGAIN, s.ReplayGainMode);
        decoder.setEnvironmentInteger(XA_ENV_REPLAYGAIN_PREAMP, s.ReplayGainPreamp);
        break;
    case TDecoderStep::Priority:
        decoder.setPriority(s.CodecPriority);
        break;
    }
}

bool sameDecoderStep(TDecoderStep step, const TDecoderSettings& a, const TDecoderSettings& b) {
    switch (step) {
    case TDecoderStep::Equalizer: {
        if (a.UseEqualyzer != b.UseEqualyzer)
            return false;
        // With the equalizer off on both sides each sends null, whatever the sliders hold.
        if (!a.UseEqualyzer)
            return true;
        // Compares the resulting bands and not the positions, so differences that never reach the
        // decoder count as equal: a move of slider 9 or 10, or logarithmic positions 81 and 82,
        // which both give -2.
        const XA_EqualizerInfo x = equalizerRecord(a.EqualyzerTrack, a.LinearEqualyzation);
        const XA_EqualizerInfo y = equalizerRecord(b.EqualyzerTrack, b.LinearEqualyzation);
        return std::equal(std::begin(x.left), std::end(x.left), std::begin(y.left)) &&
               std::equal(std::begin(x.right), std::end(x.right), std::begin(y.right));
    }
    case TDecoderStep::OutputDevice:
        return a.OutputDeviceIndex == b.OutputDeviceIndex;
    case TDecoderStep::OutputDriver:
        return a.UseWaveMapper == b.UseWaveMapper;
    case TDecoderStep::OutQuality:
        return a.OutQuality == b.OutQuality;
    case TDecoderStep::Pitch:
        return a.PitchPosition == b.PitchPosition;
    case TDecoderStep::ReplayGain:
        return a.ReplayGainMode == b.ReplayGainMode && a.ReplayGainPreamp == b.ReplayGainPreamp;
    case TDecoderStep::Priority:
        return a.CodecPriority == b.CodecPriority;
    }
    // An unknown step counts as changed.
    return false;
}

// Each slider's value is repeated over its group of bands: the third slider fills bands 2 and 3,
// the eighth bands 20 to 31. The group sizes must add up to the length of record.left, since
// `band` runs on without a check.
XA_EqualizerInfo equalizerRecord(const std::array<int, 10>& positions, bool linear) {
    // Bands fed by sliders 1-8, lowest first.
    static constexpr int bandsPerSlider[8] = {1, 1, 2, 2, 2, 6, 6, 12};
    XA_EqualizerInfo record{};
    int band = 0;
    for (int slider = 0; slider < 8; ++slider)
        for (int n = 0; n < bandsPerSlider[slider]; ++n)
            record.left[band++] =
                static_cast<int8_t>(bandValue(positions[static_cast<std::size_t>(slider)], linear));
    std::copy(std::begin(record.left), std::end(record.left), std::begin(record.right));
    return record;
}

std::string outputDeviceName(int deviceIndex) {
    return "/dev/wave/" + std::to_string(deviceIndex);
}

// The wave mapper's name is the same string that outputDeviceName gives for index 0.
std::string outputDriverName(bool useWaveMapper) {
    return useWaveMapper ? "/dev/wave/0" : "/dev/dsound/0";
}
