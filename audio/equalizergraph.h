// The equalizer's response graph (`eqImage`) as a pure function of the ten
// slider positions.
#pragma once

#include <QFont>
#include <QImage>

#include <array>

// Size of `eqImage`.
constexpr int EqualizerGraphWidth = 170;
constexpr int EqualizerGraphHeight = 52;

// Left edges of `eqScroll1` ... `eqScroll10` on the equalizer page.
constexpr std::array<int, 10> EqualizerSliderLefts{32, 51, 67, 83, 99, 115, 131, 147, 163, 179};

// Black with a frame in 46,46,46; the title "Equalyzer Graph" at (10, 10) in
// `font` and a grid every 10 pixels, both in 40,40,40; then one yellow
// polyline from (0, height / 2) through (slider left - 24, trunc(position x
// 0.325)) for each slider to (width, height / 2).
QImage drawEqualizerGraph(QSize size, const std::array<int, 10>& positions, const QFont& font);
