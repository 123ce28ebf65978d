// The six meters and the "Master Distortion" lamp from the spectrum level,
// with the random source played by the test.
#include "audio/levelmeters.h"

#include <gtest/gtest.h>

#include <vector>

TEST(LevelMeters, ValuesOrderAndLampThreshold) {
    struct Case {
        int level;
        int m;
        bool lamp;
    };
    const Case cases[] = {
        {53, 26500, false}, // the highest peak a band can reach
        {64, 32000, false}, {65, 32500, true},
        {2, 1000, false}, // |M - 1000| = 0: random(0) gives 0
        {0, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        std::vector<int> asked;
        int next = 7;
        const TRandomSource random = [&](int n) {
            asked.push_back(n);
            return n > 0 ? next++ % n : 0;
        };
        const TMeterReading r = meterReading(k.level, false, random);
        // The spread comes from M before it is capped, so a level past the maximum still asks for
        // the full distance. Level 53 gives |26500 - 1000| = 25500, hence a = 1007 and b = 1008.
        const int spread = std::abs(k.m - 1000);
        EXPECT_EQ(asked, (std::vector<int>{spread, spread}));
        const int a = 1000 + (spread > 0 ? 7 % spread : 0);
        const int b = 1000 + (spread > 0 ? 8 % spread : 0);
        const int m = std::min(k.m, MeterMaximum);
        EXPECT_EQ(r.meters, (std::array<int, 6>{a, m, b, b, m, a}));
        EXPECT_EQ(r.distortion, k.lamp);
        EXPECT_FALSE(r.quiet);
    }
}

TEST(LevelMeters, QuietGivesZerosAndDrawsNoRandom) {
    int calls = 0;
    // A draw would return at least 1 and raise the count, so both the zeros and the count would
    // show it.
    const TMeterReading r = meterReading(53, true, [&](int) { return ++calls; });
    EXPECT_EQ(r.meters, (std::array<int, 6>{}));
    EXPECT_FALSE(r.distortion);
    EXPECT_TRUE(r.quiet);
    EXPECT_EQ(calls, 0);
}

TEST(LevelMeters, DefaultRandomStaysInRange) {
    const TRandomSource random = defaultRandomSource();
    EXPECT_EQ(random(0), 0);
    EXPECT_EQ(random(1), 0);
    for (int i = 0; i < 200; ++i) {
        const int v = random(3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
    }
}
