// Headroom for the equalizer: a gain before the bands that keeps a boost
// from clipping a loud song.
#pragma once

#include "xaudio.h"

namespace xaudio {

// Up to this much more than the highest boost is taken off, for the peaks
// that MPEG coding and band limits add above a song's level.
constexpr double kEqualizerMarginDb = 3.0;

// The amplitude factor applied to every band of `eq`: 1 when no band is
// boosted (a flat or cut-only equalizer sounds exactly as without this),
// else the highest boost B taken off again, and min(B, margin) more, so
// that the level changes smoothly as a slider leaves flat.
double equalizerPreGain(const XA_EqualizerInfo& eq);

} // namespace xaudio
