// Processor and memory load from /proc texts, and one real reading.
#include "platform/systemload.h"
#include "platform/threadpriority.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

using namespace vardeck::platform;

// The first line, the sum over all processors, must be skipped, or it would count as a third
// processor. For cpu0 busy is 50 + 0 + 50 = 100 and total is 100 + 400 = 500; for cpu1 the 20 of
// iowait joins the 380 idle.
TEST(SystemLoad, ProcStat_ReadsEachProcessorNotTheSum) {
    const char* text = "cpu  100 0 100 800 0 0 0 0 0 0\n"
                       "cpu0 50 0 50 400 0 0 0 0 0 0\n"
                       "cpu1 50 0 50 380 20 0 0 0 0 0\n"
                       "intr 12345\n";
    const std::vector<CpuTimes> cpus = parseProcStat(text);
    ASSERT_EQ(cpus.size(), 2u);
    EXPECT_EQ(cpus[0].busy, 100u);
    EXPECT_EQ(cpus[0].total, 500u);
    EXPECT_EQ(cpus[1].busy, 100u); // iowait counts as idle
    EXPECT_EQ(cpus[1].total, 500u);
}

// Each pair is busy and total time, and the load comes from the differences between two readings:
// 200 - 100 busy out of 1100 - 1000 total is 100 percent. Equal totals must give 0 and not a
// division by zero.
TEST(SystemLoad, ProcessorLoad_AveragesTheRoundedFractionsAndClamps) {
    const std::vector<CpuTimes> before = {{100, 1000}, {100, 1000}};
    struct Case {
        std::vector<CpuTimes> now;
        int load;
    } cases[] = {
        {{{200, 1100}, {100, 1100}}, 50},  // one busy, one idle
        {{{200, 1100}, {200, 1100}}, 100}, // both busy: never above 100
        {{{100, 1000}, {100, 1000}}, 0},   // no time passed
        {{{175, 1100}}, 75},               // a processor went away: only those left
        {{{133, 1100}, {166, 1100}}, 49},  // 33 + 66 = 99, div 2
    };
    for (const Case& c : cases)
        EXPECT_EQ(processorLoad(before, c.now), c.load);
}

// Load is the part not available: (1000 - 250) / 1000 is 75 percent. Without MemAvailable, free
// and cached memory are added: 1000 - 200 leaves 80 percent. Text without these fields gives -1.
TEST(SystemLoad, MemInfo_UsesAvailableMemoryOrFreeAndCached) {
    EXPECT_EQ(parseMemInfo("MemTotal: 1000 kB\nMemFree: 100 kB\nMemAvailable: 250 kB\n"), 75);
    EXPECT_EQ(parseMemInfo("MemTotal: 1000 kB\nMemFree: 100 kB\nCached: 100 kB\n"), 80);
    EXPECT_EQ(parseMemInfo("nothing here"), -1);
}

TEST(SystemLoad, RealProc_GivesLoadsWithinRange) {
    SystemLoadReader reader;
    EXPECT_EQ(reader.read().cpu, 0); // no earlier reading
    // The load is a difference between two readings, so time must pass for the kernel's counters
    // to advance.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const SystemLoadReader::Sample sample = reader.read();
    EXPECT_GE(sample.cpu, 0);
    EXPECT_LE(sample.cpu, 100);
    EXPECT_GT(sample.mem, 0);
    EXPECT_LE(sample.mem, 100);
}

TEST(ThreadPriority, ListEntries_MapToThreadPrioritiesAndNiceValues) {
    const int expected[] = {-15, -2, -1, 0, 1, 2, 15};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(priorityOfListEntry(i), expected[i]);
    EXPECT_FALSE(priorityOfListEntry(-1)); // no entry chosen
    EXPECT_FALSE(priorityOfListEntry(7));
    EXPECT_EQ(niceForPriority(15), -15);
    EXPECT_EQ(niceForPriority(-15), 15);
}

// Runs in a thread of its own, because an unprivileged thread may not be able to lower its nice
// value again. Linux keeps the value per thread, which lets the last check prove that the main
// thread is unaffected.
TEST(ThreadPriority, LoweringGivesOnlyThisThreadTheNiceValue) {
    int threadNice = 0;
    const int processNice = getpriority(PRIO_PROCESS, 0);
    std::thread([&] {
        // "Lowest": nice 2, which needs no privilege unless the process runs
        // nicer already.
        EXPECT_EQ(setCurrentThreadPriority(-2), processNice <= 2);
        // Read while the thread still runs, since its id is not valid after it ends.
        threadNice = getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
    }).join();
    // A process already at nice 5 would have to raise its priority to reach 2; the call is then
    // expected to fail and the value to stay 5.
    EXPECT_EQ(threadNice, std::max(processNice, 2));
    EXPECT_EQ(getpriority(PRIO_PROCESS, 0), processNice);
}
