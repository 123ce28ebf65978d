// The six level meters and the "Master Distortion" lamp, derived on each
// refresh tick from the level L of the last spectrum drawing.
#pragma once

#include <array>
#include <functional>

// random(n): a uniform integer 0 ... n - 1; random(0) and random(1) are 0.
using TRandomSource = std::function<int(int n)>;

// A source drawing from a generator of its own (for the main window).
TRandomSource defaultRandomSource();

constexpr int MeterMaximum = 32000;

struct TMeterReading {
    // dbmeter1 ... dbmeter6, each 0 ... 32000.
    std::array<int, 6> meters{};
    bool distortion = false; // the "Master Distortion" lamp
    // The meters are quiet: the box shows its background picture again.
    bool quiet = false;
};

// One `RefreshTimer` tick. `quiet` holds when "Disable Meter" is checked, the
// player shows its stopped glyph or the style is "None": all meters 0, lamp
// off. Otherwise the lamp is on when L x 500 > 32000, M = L x 500 and
// A, B = 1000 + random(|M - 1000|) (drawn in that order); the meters read
// A, M, B, B, M, A. Meters are clamped to 0 ... 32000.
TMeterReading meterReading(int level, bool quiet, const TRandomSource& random);
