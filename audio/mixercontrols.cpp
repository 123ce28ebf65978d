// Volume, simple equalizer, pitch dial and mixer reset.
#include "audio/mixercontrols.h"

#include "audio/volumeecho.h"
#include "audio/xaudiomitspectrum.h"

#include <algorithm>
#include <cmath>

// Turns control positions into decoder values and calls. mixerDecoderOf wraps a player in
// callbacks that hold its plain address, so the player must outlive every copy of them.
// noteSentLevels can wrap such a set again, and sendMainVolume works the same with either. The
// equalizer and pitch parts only calculate and leave sending to their callers, while runMixerReset
// runs its caller's callbacks in a fixed order.
TMixerDecoder mixerDecoderOf(Txaudiomitspectrum& player) {
    Txaudiomitspectrum* p = &player;
    TMixerDecoder decoder;
    decoder.setOutputVolume = [p](int balance, int pcm, int master) {
        p->SetOutputVolume(balance, pcm, master);
    };
    decoder.outputMute = [p] { p->OutputMute(); };
    decoder.outputUnmute = [p] { p->OutputUnmute(); };
    decoder.setOutputChannels = [p](int channels) { p->SetOutputChannels(channels); };
    decoder.setPitch = [p](int pitch) {
        p->SetPlayerEnvironmentInteger(QStringLiteral(XA_ENV_PITCH), pitch);
    };
    return decoder;
}

int mainVolumeLevel(int position, bool attenuation) {
    return static_cast<int>(std::trunc((100 - position) * (attenuation ? 0.2 : 1.0)));
}

QString mainVolumeLabel(int level) {
    return QString::number(level) + QLatin1Char('%');
}

int sendMainVolume(const TMixerDecoder& decoder, int position, bool attenuation, bool mute) {
    if (mute && decoder.outputMute)
        decoder.outputMute();
    else if (!mute && decoder.outputUnmute)
        decoder.outputUnmute();
    // The level goes out even while muted; -1 leaves balance and PCM alone.
    const int level = mainVolumeLevel(position, attenuation);
    if (decoder.setOutputVolume)
        decoder.setOutputVolume(-1, -1, level);
    return level;
}

std::array<int, 10> simpleEqualizerPositions(std::array<int, 10> positions, double bass, double mid,
                                             double high) {
    const auto cut = [](double v) { return static_cast<int>(std::trunc(v)); };
    // Bass runs against the slider scale: 120 gives 40, 76 and 80. At 80 or below, the first three
    // sliders keep the positions passed in.
    if (bass > 80) {
        positions[0] = 160 - cut(bass);
        positions[1] = std::min(160 - cut(0.7 * bass), 80);
        positions[2] = std::min(160 - cut(0.5 * bass), 80);
    }
    positions[3] = cut(0.7 * mid);
    positions[4] = cut(mid);
    positions[5] = cut(mid);
    positions[6] = cut(0.7 * mid);
    positions[7] = cut(0.25 * high);
    positions[8] = cut(0.5 * high);
    positions[9] = cut(high);
    return positions;
}

std::optional<int> TPitchDial::move(double value) {
    // From 1000, a move to 1001 gives 500.5, rounds to step 500 and reports nothing; 1003 gives
    // step 502 and reports 1004.
    const int step = static_cast<int>(std::nearbyint(std::clamp(value, 0.0, 2000.0) / 2));
    if (step == m_step)
        return std::nullopt;
    m_step = step;
    return this->value();
}

void runMixerReset(const TMixerResetSteps& steps) {
    const auto call = [](const auto& f, auto... args) {
        if (f)
            f(args...);
    };
    call(steps.setBalancePosition, 50);
    call(steps.setMainVolumePosition, 0);
    call(steps.setGainPosition, 0);
    call(steps.mainLampsOff);
    call(steps.setPitchPosition, TPitchDial::Normal);
    call(steps.sendPitch, TPitchDial::Normal);
    // Runs last, so that the handler finds the slider at 0 and the lamps off.
    call(steps.runMainVolume);
}

TMixerDecoder noteSentLevels(TMixerDecoder decoder, std::shared_ptr<TVolumeEcho> echo) {
    auto send = std::move(decoder.setOutputVolume);
    decoder.setOutputVolume = [send, echo](int balance, int pcm, int master) {
        // Noted before sending, so the value is already waiting when its confirmation arrives; -1
        // changes nothing and is not noted.
        if (balance >= 0)
            echo->sent(TVolumeEcho::Balance, balance);
        if (pcm >= 0)
            echo->sent(TVolumeEcho::PcmLevel, pcm);
        if (master >= 0)
            echo->sent(TVolumeEcho::MasterLevel, master);
        if (send)
            send(balance, pcm, master);
    };
    return decoder;
}
