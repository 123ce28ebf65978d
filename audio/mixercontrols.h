// The sound controls' arithmetic and their decoder calls: the main volume
// with attenuation and mute, the simple equalizer's dials, the pitch dial's
// steps and the mixer's reset sequence.
#pragma once

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class Txaudiomitspectrum;

// The decoder calls the sound controls make. Unset members are skipped.
struct TMixerDecoder {
    // Balance, PcmLevel, MasterLevel, each 0 ... 100 or -1 (leave unchanged).
    std::function<void(int balance, int pcmLevel, int masterLevel)> setOutputVolume;
    std::function<void()> outputMute;
    std::function<void()> outputUnmute;
    // 0 stereo, 1 mono left, 2 mono right, 3 mono mix.
    std::function<void(int channels)> setOutputChannels;
    // "OUTPUT.DIRECTSOUND.PITCH", 1000 normal.
    std::function<void(int pitch)> setPitch;
};

// The calls on the decoder component (which must outlive the result).
TMixerDecoder mixerDecoderOf(Txaudiomitspectrum& player);

// Master level for the main slider (0 at the top = loudest, 100 silent):
// trunc((100 - position) x f), f = 0.2 with attenuation, else 1.
int mainVolumeLevel(int position, bool attenuation);
// `masterLabel`'s text for a level: "100%".
QString mainVolumeLabel(int level);

// The main volume handler (`masterBalanceChange`): mute or unmute, then the
// master level. Returns the level sent.
int sendMainVolume(const TMixerDecoder& decoder, int position, bool attenuation, bool mute);

// The ten equalizer slider positions after the "Simple Equalyzer" dials
// (Bass b, Mid m, High x, each 0 ... 160) moved: sliders 1-3 only when
// b > 80, sliders 4-10 always.
std::array<int, 10> simpleEqualizerPositions(std::array<int, 10> positions, double bass, double mid,
                                             double high);

// The options window's pitch dial: 0 ... 2000 in steps of 2. It reports a
// change only when the step (value / 2 rounded, halves to even) changes,
// and then its value is twice the step.
class TPitchDial {
public:
    static constexpr int Normal = 1000;
    // The value after the step of `value`, when the step changed.
    std::optional<int> move(double value);
    int value() const { return 2 * m_step; }

private:
    int m_step = Normal / 2;
};

// The mixer's "Reset" in order, as the control changes that the window makes
// (each one runs its handler, which makes the decoder calls):
// balance slider 50, main volume slider 0, mixer gain slider 0, main mute
// and attenuation lamps off, pitch slider 1000, pitch 1000 sent, main volume
// handler. The decoder ends at balance 50, PCM 100, master 100, unmuted,
// pitch 1000.
struct TMixerResetSteps {
    std::function<void(int)> setBalancePosition;
    std::function<void(int)> setMainVolumePosition;
    std::function<void(int)> setGainPosition;
    std::function<void()> mainLampsOff;
    std::function<void(int)> setPitchPosition;
    std::function<void(int)> sendPitch;
    std::function<void()> runMainVolume;
};
void runMixerReset(const TMixerResetSteps& steps);

class TVolumeEcho;
// `decoder` with every balance, PCM and master level it sends (other than
// -1) noted in `echo` first.
TMixerDecoder noteSentLevels(TMixerDecoder decoder, std::shared_ptr<TVolumeEcho> echo);
