// The decoder's part of the settings sent through the component.
#include "audiosettings.h"

#include "config/settingsstore.h"

// Passes decoder settings on to the player component. TComponentDecoderCommands translates each
// command into a player call, converting strings and integers to the types it takes.
// sendDecoderStep drives these commands, either for a single equalizer change through
// sendEqualizer or from the hooks that bindDecoderApplySteps registers for the settings' apply
// steps.
void TComponentDecoderCommands::setCodecEqualizer(const XA_EqualizerInfo* equalizer) {
    m_player.SetCodecEqualizer(equalizer);
}

void TComponentDecoderCommands::setOutputName(const std::string& name) {
    m_player.SetOutputName(QString::fromStdString(name));
}

void TComponentDecoderCommands::setCodecQuality(int quality) {
    // The cast keeps the low 8 bits, so only 0 to 255 arrive unchanged.
    m_player.SetCodecQuality(static_cast<quint8>(quality));
}

void TComponentDecoderCommands::setEnvironmentInteger(const char* name, int value) {
    m_player.SetPlayerEnvironmentInteger(QString::fromLatin1(name), value);
}

void TComponentDecoderCommands::setPriority(int priority) {
    m_player.setPriority(static_cast<quint32>(priority));
}

void sendEqualizer(Txaudiomitspectrum& player, bool useEqualizer,
                   const std::array<int, 10>& positions, bool linear) {
    // Only the three equalizer fields are filled in; the others keep their defaults, as just the
    // Equalizer step is sent.
    TDecoderSettings s;
    s.UseEqualyzer = useEqualizer;
    s.EqualyzerTrack = positions;
    s.LinearEqualyzation = linear;
    TComponentDecoderCommands commands(player);
    sendDecoderStep(TDecoderStep::Equalizer, s, commands);
}

// Steps that do not concern the decoder give nullopt, which bindDecoderApplySteps uses to leave
// them unbound.
std::optional<TDecoderStep> decoderStepOf(TSettingsStep step) {
    switch (step) {
    case TSettingsStep::Equalizer:
        return TDecoderStep::Equalizer;
    case TSettingsStep::OutputDevice:
        return TDecoderStep::OutputDevice;
    case TSettingsStep::OutputDriver:
        return TDecoderStep::OutputDriver;
    case TSettingsStep::OutQuality:
        return TDecoderStep::OutQuality;
    case TSettingsStep::Pitch:
        return TDecoderStep::Pitch;
    case TSettingsStep::ReplayGain:
        return TDecoderStep::ReplayGain;
    case TSettingsStep::Priorities:
        return TDecoderStep::Priority;
    default:
        return std::nullopt;
    }
}

void bindDecoderApplySteps(TSettingsHooks& hooks, Txaudiomitspectrum& player) {
    Txaudiomitspectrum* p = &player;
    for (int i = 0; i < TSettingsStepCount; ++i) {
        const auto step = static_cast<TSettingsStep>(i);
        // Going through all steps keeps decoderStepOf the one place that decides which are bound.
        if (const std::optional<TDecoderStep> decoderStep = decoderStepOf(step))
            hooks.on(step, [p, decoderStep](const TVardeckSettings& s) {
                TComponentDecoderCommands commands(*p);
                sendDecoderStep(*decoderStep, s, commands);
            });
    }
}
