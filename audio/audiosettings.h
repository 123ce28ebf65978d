// The settings that go to the decoder: the apply steps of the settings load
// for the output device and driver, quality, pitch, decoder priority and the
// equalizer, as calls on the component.
#pragma once

#include "audio/xaudiomitspectrum.h"

#include <array>

class TSettingsHooks;

// The decoder's equalizer record for ten slider positions (0-160, 80 flat,
// 0 most boost). The first eight sliders feed the 32 bands (1, 1, 2, 2, 2, 6,
// 6, 12 bands); the right channel copies the left. Linear: band value = 80 -
// position. Logarithmic: for a slider below the middle (offset o > 0),
// -|trunc(ln(o / 16))|; above the middle the same with the sign turned.
XA_EqualizerInfo equalizerRecord(const std::array<int, 10>& positions, bool linear);

// Sends the equalizer: the record when `useEqualizer`, else null (off).
void sendEqualizer(Txaudiomitspectrum& player, bool useEqualizer, const std::array<int, 10>& positions,
                   bool linear);
// "/dev/wave/" + index.
void sendOutputDevice(Txaudiomitspectrum& player, int deviceIndex);
// "/dev/wave/0" for the wave mapper, "/dev/dsound/0" for direct output.
void sendOutputDriver(Txaudiomitspectrum& player, bool useWaveMapper);
// 0 full, 1 half, 2 quarter sample rate.
void sendOutQuality(Txaudiomitspectrum& player, int quality);
// "OUTPUT.DIRECTSOUND.PITCH", 1000 normal.
void sendPitch(Txaudiomitspectrum& player, int pitch);

// Binds the decoder's apply steps of the settings load to `player`:
// Equalizer, OutputDevice, OutputDriver, OutQuality, Pitch and Priorities
// (the decoder priority; the program priority is the options window's).
// Any of them may raise EXaudioException when the decoder cannot start.
void bindDecoderApplySteps(TSettingsHooks& hooks, Txaudiomitspectrum& player);
