// A minute of sound while every core is busy, in a test executable of its
// own: it runs alone, so that neither it nor the tests beside it are judged
// on a machine it has filled.
#include "sound_fixture.h"
#include "test_media.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vardeck::test {
namespace {

// Processes that keep every core busy at this process's nice level (the
// player's own), until destroyed.
class BusyProcesses {
public:
    explicit BusyProcesses(unsigned perCore) {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < perCore * cores; ++i) {
            const pid_t child = fork();
            if (child == 0) {
                volatile unsigned long spin = 0;
                for (;;)
                    spin = spin + 1;
            }
            if (child > 0)
                m_children.push_back(child);
        }
    }
    ~BusyProcesses() {
        for (const pid_t child : m_children)
            kill(child, SIGKILL);
        for (const pid_t child : m_children)
            waitpid(child, nullptr, 0);
    }
    BusyProcesses(const BusyProcesses&) = delete;
    BusyProcesses& operator=(const BusyProcesses&) = delete;

private:
    std::vector<pid_t> m_children;
};

// A minute of playing while every core is busy: the device buffer carries
// the player over the time the scheduler keeps it from running.
TEST_F(Sound, BusyMachine_AMinuteWithoutDropOut) {
    const auto file = decoderFixture("stereo_44k_62s_cbr128.mp3");
    const Pcm ref = decodeDirect(file);
    record();
    api->send_S(p, XA_MSG_COMMAND_INPUT_OPEN, file.c_str());
    if (!startPlaying()) {
        GTEST_SKIP() << "the sound server's output cannot be opened here: " << outputError;
    }
    {
        BusyProcesses busy(2);
        player->pump(60s);
    }
    api->send_N(p, XA_MSG_COMMAND_STOP);
    ASSERT_TRUE(player->waitForState(XA_PLAYER_STATE_STOPPED));
    const auto rec = recorded();

    const Walk w = walk(rec, firstSoundFrame(rec), ref.samples, firstSoundFrame(ref.samples));
    EXPECT_EQ(w.mismatch, SIZE_MAX) << "a block missing or repeated at recording frame "
                                    << w.mismatch << " (song frame " << w.refEnd << ")";
    EXPECT_EQ(w.gaps, 0u) << "the device ran dry";
    EXPECT_GT(w.refEnd, size_t(PulseServer::kRate) * 60);
}

} // namespace
} // namespace vardeck::test
