// The device list never loads libout123's ALSA module (whose unloading broke
// the next ALSA open), and an ALSA open after a listing runs clean under
// AddressSanitizer. The listing runs in a process of its own, with the
// dynamic loader reporting every library it loads.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct ProcessRun {
    int status = -1;
    std::string output;
};

ProcessRun runWithLoaderReport(const std::string& program) {
    const std::string command = "LD_DEBUG=files ASAN_OPTIONS=detect_leaks=0 " + program + " 2>&1";
    ProcessRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), got);
    run.status = ::pclose(pipe);
    return run;
}

} // namespace

TEST(AlsaDevices, ListingLoadsNoAlsaModule_AndTheAlsaOpenAfterItRunsClean) {
    const ProcessRun run = runWithLoaderReport(ALSA_AFTER_LISTING);
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.output;
    EXPECT_EQ(run.output.find("AddressSanitizer"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("output_alsa"), std::string::npos)
        << "libout123's ALSA module was loaded";
    EXPECT_NE(run.output.find("/dev/dsound/0"), std::string::npos) << run.output;
}
