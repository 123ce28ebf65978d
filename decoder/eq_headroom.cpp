// The equalizer's automatic pre-gain.
#include "eq_headroom.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace xaudio {

double equalizerPreGain(const XA_EqualizerInfo& eq) {
    const int highest = std::max(*std::max_element(std::begin(eq.left), std::end(eq.left)),
                                 *std::max_element(std::begin(eq.right), std::end(eq.right)));
    if (highest <= 0)
        return 1.0;
    const double boostDb = highest / 4.0; // band value v is v/4 dB
    return std::pow(10.0, -(boostDb + std::min(boostDb, kEqualizerMarginDb)) / 20.0);
}

} // namespace xaudio
