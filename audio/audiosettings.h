// The settings that go to the decoder, sent through the component: the
// shared apply steps of config/decodersettings.h over Txaudiomitspectrum.
#pragma once

#include "audio/xaudiomitspectrum.h"
#include "config/decodersettings.h"
#include "config/settingskeys.h"

#include <array>
#include <optional>

class TSettingsHooks;

// The decoder commands of the settings' apply steps, sent through `player`.
class TComponentDecoderCommands : public TDecoderCommands {
public:
    explicit TComponentDecoderCommands(Txaudiomitspectrum& player) : m_player(player) {}
    void setCodecEqualizer(const XA_EqualizerInfo* equalizer) override;
    void setOutputName(const std::string& name) override;
    void setCodecQuality(int quality) override;
    void setEnvironmentInteger(const char* name, int value) override;
    void setPriority(int priority) override;

private:
    Txaudiomitspectrum& m_player;
};

// Sends the equalizer: the record when `useEqualizer`, else null (off).
void sendEqualizer(Txaudiomitspectrum& player, bool useEqualizer,
                   const std::array<int, 10>& positions, bool linear);

// Binds the decoder's apply steps of the settings load to `player`:
// Equalizer, OutputDevice, OutputDriver, OutQuality, Pitch, ReplayGain and
// Priorities (the decoder priority; the program priority is the options
// window's). Any of them may raise EXaudioException when the decoder cannot
// start.
void bindDecoderApplySteps(TSettingsHooks& hooks, Txaudiomitspectrum& player);

// The decoder step that a settings apply step sends, if any.
std::optional<TDecoderStep> decoderStepOf(TSettingsStep step);
