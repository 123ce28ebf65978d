// The overload watch: which loads pause, with which settings.
#include "app/overloadwatch.h"
#include "app/settingsmodel.h"
#include "testhome.h"

#include <gtest/gtest.h>

using vardeck::app::overloadPauses;
using vardeck::app::OverloadWatch;

TEST(OverloadWatch, PausesOncePerWatchedLoadAboveTheThreshold) {
    struct Case {
        bool enabled;
        int source; // 0 processor, 1 memory, 2 all
        int threshold;
        int cpu, mem;
        // With both loads watched each one counts on its own: 60 and 60 over a threshold of 50
        // make two pauses, 60 and 10 make one.
        int pauses;
    } cases[] = {
        {false, 0, 50, 90, 90, 0},                           // the watch is off
        {true, 0, 50, 51, 90, 1},  {true, 0, 50, 50, 90, 0}, // strictly above
        {true, 1, 50, 90, 40, 0},  {true, 1, 50, 10, 60, 1},
        {true, 2, 50, 60, 60, 2},  {true, 2, 50, 60, 10, 1},
        {true, 2, 50, 10, 10, 0},  {true, 2, 100, 100, 100, 0}, // at 100 never
        {true, 0, 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        TVardeckSettings s;
        s.WarningsEnable = c.enabled;
        // Exactly one of the three source flags is set for each case.
        s.CPUPowerWarning = c.source == 0;
        s.UsedMemWarning = c.source == 1;
        s.AllWarnings = c.source == 2;
        s.PercentWarningLevel = c.threshold;
        EXPECT_EQ(overloadPauses(s, c.cpu, c.mem), c.pauses)
            << c.enabled << " " << c.source << " " << c.threshold << " " << c.cpu << " " << c.mem;
    }
}

TEST(OverloadWatch, EachTickReportsAndPausesWhileTheLoadStaysAbove) {
    vardeck::app::SettingsModel settings(
        (vardeck::test::makeTempDir("watch") / "vardeck.ini").string());
    settings.edit([](TVardeckSettings& s) {
        s.WarningsEnable = true;
        s.PercentWarningLevel = 80;
    });
    // The lambdas hold references to these, so the test can change the load between ticks. Memory
    // stays at 30, below the threshold, and adds no pause.
    int load = 90;
    int pauses = 0;
    std::vector<int> reported;
    OverloadWatch watch(
        settings,
        [&load] {
            return vardeck::platform::SystemLoadReader::Sample{load, 30};
        },
        [&pauses] { ++pauses; });
    QObject::connect(&watch, &OverloadWatch::sampled,
                     [&reported](int cpu, int) { reported.push_back(cpu); });
    // Calling tick() directly keeps the test free of any timer.
    watch.tick();
    watch.tick();
    EXPECT_EQ(pauses, 2); // repeated while the load stays above
    load = 100;
    // The watch must use the settings as they are at each tick, not as they were when it was
    // built. A load of 100 is not above 100, so no pause is added.
    settings.edit([](TVardeckSettings& s) { s.PercentWarningLevel = 100; });
    watch.tick();
    EXPECT_EQ(pauses, 2);
    // Every tick reports its sample, the third one too, which paused nothing.
    EXPECT_EQ(reported, (std::vector<int>{90, 90, 100}));
}
