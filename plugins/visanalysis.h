// What a visualisation module is fed on each tick: the newest 576 frames of
// the sound as unsigned 8-bit waveforms, and our spectrum of those frames.
#pragma once

#include <cstdint>

namespace vardeck::plugins {

struct VisFrame {
    static constexpr int Samples = 576; // per channel, the convention's size
    // 128 is the centre line: a 16-bit sample s becomes s / 256 + 128.
    uint8_t waveform[2][Samples];
    // Value i is the level at i * rate / 1152 Hz (0 up to just under half
    // the sample rate): a full-scale sine gives 255, five steps a decibel,
    // 51 dB below full scale and less give 0 (the scale of our spectrum
    // display).
    uint8_t spectrum[2][Samples];
};

// Fills `frame` from the newest Samples frames of each channel (`left`,
// `right`, oldest first).
void analyseVisBlock(const int16_t* left, const int16_t* right, VisFrame& frame);

// A silent frame: the waveforms on the centre line, the spectra zero.
void silentVisFrame(VisFrame& frame);

} // namespace vardeck::plugins
