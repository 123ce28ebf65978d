// Level meters from the spectrum level.
#include "audio/levelmeters.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>

// Supplies the random numbers and turns a spectrum level into meter values. Copies of the returned
// function share one engine, so they continue a single sequence.
TRandomSource defaultRandomSource() {
    auto engine = std::make_shared<std::minstd_rand>(std::random_device{}());
    return [engine](int n) {
        // The distribution needs an upper bound of at least 0.
        if (n <= 1)
            return 0;
        return std::uniform_int_distribution<int>(0, n - 1)(*engine);
    };
}

TMeterReading meterReading(int level, bool quiet, const TRandomSource& random) {
    TMeterReading reading;
    if (quiet) {
        reading.quiet = true;
        return reading;
    }
    // Widened before multiplying to avoid int overflow. Level 64 gives exactly 32000, lamp off; 65
    // gives 32500, lamp on and the meter clamped.
    const long long m = static_cast<long long>(level) * MeterMaximum / 64; // L x 32000 x 0.015625
    reading.distortion = m > MeterMaximum;
    // The cap makes the spread fit an int. At level 2, m is 1000, so the spread is 0 and both a
    // and b are 1000.
    const int spread = static_cast<int>(std::min<long long>(std::llabs(m - 1000), 1 << 30));
    const int a = 1000 + random(spread);
    const int b = 1000 + random(spread);
    const auto meter = [](long long v) {
        return static_cast<int>(std::clamp<long long>(v, 0, MeterMaximum));
    };
    reading.meters = {meter(a), meter(m), meter(b), meter(b), meter(m), meter(a)};
    return reading;
}
