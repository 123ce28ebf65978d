// The decoder's part of the settings: equalizer record, output names,
// quality, pitch and priority sent through the component.
#include "audiosettings.h"

#include "config/settingsstore.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int FlatPosition = 80;

int bandValue(int position, bool linear) {
    const int offset = position - FlatPosition;
    if (linear)
        return -offset;
    if (offset == 0)
        return 0;
    const int magnitude = std::abs(static_cast<int>(std::trunc(std::log(std::abs(offset) * 0.0625))));
    return offset > 0 ? -magnitude : magnitude;
}

} // namespace

XA_EqualizerInfo equalizerRecord(const std::array<int, 10>& positions, bool linear) {
    // Bands fed by sliders 1-8, lowest first.
    static constexpr int bandsPerSlider[8] = {1, 1, 2, 2, 2, 6, 6, 12};
    XA_EqualizerInfo record{};
    int band = 0;
    for (int slider = 0; slider < 8; ++slider)
        for (int n = 0; n < bandsPerSlider[slider]; ++n)
            record.left[band++] = static_cast<int8_t>(bandValue(positions[static_cast<std::size_t>(slider)], linear));
    std::copy(std::begin(record.left), std::end(record.left), std::begin(record.right));
    return record;
}

void sendEqualizer(Txaudiomitspectrum& player, bool useEqualizer, const std::array<int, 10>& positions,
                   bool linear) {
    if (!useEqualizer) {
        player.SetCodecEqualizer(nullptr);
        return;
    }
    const XA_EqualizerInfo record = equalizerRecord(positions, linear);
    player.SetCodecEqualizer(&record);
}

void sendOutputDevice(Txaudiomitspectrum& player, int deviceIndex) {
    player.SetOutputName(QStringLiteral("/dev/wave/") + QString::number(deviceIndex));
}

void sendOutputDriver(Txaudiomitspectrum& player, bool useWaveMapper) {
    player.SetOutputName(useWaveMapper ? QStringLiteral("/dev/wave/0") : QStringLiteral("/dev/dsound/0"));
}

void sendOutQuality(Txaudiomitspectrum& player, int quality) { player.SetCodecQuality(static_cast<quint8>(quality)); }

void sendPitch(Txaudiomitspectrum& player, int pitch) {
    player.SetPlayerEnvironmentInteger(QStringLiteral(XA_ENV_PITCH), pitch);
}

void bindDecoderApplySteps(TSettingsHooks& hooks, Txaudiomitspectrum& player) {
    Txaudiomitspectrum* p = &player;
    hooks.on(TSettingsStep::Equalizer, [p](const TVardeckSettings& s) {
        sendEqualizer(*p, s.UseEqualyzer, s.EqualyzerTrack, s.LinearEqualyzation);
    });
    hooks.on(TSettingsStep::OutputDevice, [p](const TVardeckSettings& s) { sendOutputDevice(*p, s.OutputDeviceIndex); });
    hooks.on(TSettingsStep::OutputDriver, [p](const TVardeckSettings& s) { sendOutputDriver(*p, s.UseWaveMapper); });
    hooks.on(TSettingsStep::OutQuality, [p](const TVardeckSettings& s) { sendOutQuality(*p, s.OutQuality); });
    hooks.on(TSettingsStep::Pitch, [p](const TVardeckSettings& s) { sendPitch(*p, s.PitchPosition); });
    hooks.on(TSettingsStep::ReplayGain, [p](const TVardeckSettings& s) {
        p->SetPlayerEnvironmentInteger(QStringLiteral(XA_ENV_REPLAYGAIN), s.ReplayGainMode);
        p->SetPlayerEnvironmentInteger(QStringLiteral(XA_ENV_REPLAYGAIN_PREAMP), s.ReplayGainPreamp);
    });
    hooks.on(TSettingsStep::Priorities,
             [p](const TVardeckSettings& s) { p->setPriority(static_cast<quint32>(s.CodecPriority)); });
}
