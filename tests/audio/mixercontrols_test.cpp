// The sound controls' arithmetic: main volume, simple equalizer, pitch dial
// steps, the reset order and the echo of sent levels.
#include "audio/mixercontrols.h"
#include "audio/volumeecho.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the decoder calls as text.
struct CallLog {
    std::vector<std::string> calls;
    // The closures hold a pointer to this log, so the log must outlive the decoder made from it
    // and must not be moved or copied away in between.
    TMixerDecoder decoder() {
        TMixerDecoder d;
        // Main volume travels as the third argument; the main volume cases below send -1 for the
        // other two.
        d.setOutputVolume = [this](int b, int p, int m) {
            calls.push_back("volume " + std::to_string(b) + "," + std::to_string(p) + "," +
                            std::to_string(m));
        };
        d.outputMute = [this] { calls.push_back("mute"); };
        d.outputUnmute = [this] { calls.push_back("unmute"); };
        d.setOutputChannels = [this](int c) { calls.push_back("channels " + std::to_string(c)); };
        d.setPitch = [this](int p) { calls.push_back("pitch " + std::to_string(p)); };
        return d;
    }
};

} // namespace

TEST(MainVolume, LevelLabelAndCalls) {
    struct Case {
        int position;
        bool attenuation, mute;
        std::vector<std::string> calls;
        const char* label;
    };
    // The slider runs downwards: the level is 100 - position, and attenuation takes a fifth of it
    // with the fraction cut off. Position 37 leaves 63, and 12.6 becomes 12.
    const Case cases[] = {
        {0, false, false, {"unmute", "volume -1,-1,100"}, "100%"},
        {0, true, false, {"unmute", "volume -1,-1,20"}, "20%"},
        {37, true, false, {"unmute", "volume -1,-1,12"}, "12%"}, // trunc(63 x 0.2)
        {25, false, true, {"mute", "volume -1,-1,75"}, "75%"},   // muting still sends the level
        {100, false, false, {"unmute", "volume -1,-1,0"}, "0%"},
    };
    for (const Case& c : cases) {
        CallLog log;
        // The mute state goes out before the level in each case, and the returned level is the
        // attenuated one that the label then shows.
        const int level = sendMainVolume(log.decoder(), c.position, c.attenuation, c.mute);
        EXPECT_EQ(log.calls, c.calls) << c.position;
        EXPECT_EQ(mainVolumeLabel(level), QString::fromLatin1(c.label));
    }
}

TEST(SimpleEqualizer, DialsMoveTheSliders) {
    std::array<int, 10> start;
    start.fill(33);
    struct Case {
        double bass, mid, high;
        std::array<int, 10> expected;
    };
    // Bass works against its sliders: they get 160 minus 1, 0.7 and 0.5 times the dial, at most
    // 80. Mid sets the next four to 0.7, 1, 1 and 0.7 times its dial, high the last three to 0.25,
    // 0.5 and 1 times. Fractions are cut: high 3 gives 0.75 -> 0 and 1.5 -> 1.
    const Case cases[] = {
        {80, 80, 80, {33, 33, 33, 56, 80, 80, 56, 20, 40, 80}}, // bass 80 leaves sliders 1-3
        {160, 80, 80, {0, 48, 80, 56, 80, 80, 56, 20, 40, 80}},
        {100,
         0,
         160,
         {60, 80, 80, 0, 0, 0, 0, 40, 80, 160}}, // 160 - 70 = 90 and 160 - 50 = 110 stop at 80
        {81, 10, 3, {79, 80, 80, 7, 10, 10, 7, 0, 1, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(simpleEqualizerPositions(start, c.bass, c.mid, c.high), c.expected) << c.bass;
}

TEST(PitchDial, ReportsOnlyWhenTheStepChanges) {
    // One dial serves all the moves, so each expectation depends on the ones before it. A new dial
    // already stands at step 500, value 1000, which is why 500.5, rounded to the even 500, reports
    // nothing.
    TPitchDial dial;
    EXPECT_EQ(dial.move(1001), std::nullopt) << "1001 / 2 rounds to the same step";
    EXPECT_EQ(dial.move(1002), 1002);
    // The reported value is twice the rounded step, so an odd position never comes back as it was:
    // 1003 gives step 502 and 1004.
    EXPECT_EQ(dial.move(1003), 1004) << "501.5 rounds to even";
    EXPECT_EQ(dial.move(1005), std::nullopt) << "502.5 rounds to even as well";
    EXPECT_EQ(dial.move(0), 0);
    // Positions past the end are held at 2000, and that is also the value kept.
    EXPECT_EQ(dial.move(5000), 2000);
    EXPECT_EQ(dial.value(), 2000);
}

TEST(MixerReset, RunsTheStepsInOrder) {
    std::vector<std::string> steps;
    TMixerResetSteps s;
    s.setBalancePosition = [&](int p) { steps.push_back("balance " + std::to_string(p)); };
    s.setMainVolumePosition = [&](int p) { steps.push_back("main " + std::to_string(p)); };
    s.setGainPosition = [&](int p) { steps.push_back("gain " + std::to_string(p)); };
    s.mainLampsOff = [&] { steps.push_back("lamps off"); };
    s.setPitchPosition = [&](int p) { steps.push_back("pitch slider " + std::to_string(p)); };
    s.sendPitch = [&](int p) { steps.push_back("send pitch " + std::to_string(p)); };
    s.runMainVolume = [&] { steps.push_back("main volume"); };
    // The list is compared as a whole, so a step that is missing, repeated or out of place fails.
    // Placing the pitch slider and sending the pitch are separate steps, and the main volume runs
    // last, when the slider is already back at 0.
    runMixerReset(s);
    EXPECT_EQ(steps,
              (std::vector<std::string>{"balance 50", "main 0", "gain 0", "lamps off",
                                        "pitch slider 1000", "send pitch 1000", "main volume"}));
}

TEST(VolumeEcho, ConfirmationsAreEchoesOutsideChangesAreNot) {
    // The wrapped decoder and the test share this object: the wrapper notes what is sent, the test
    // plays the confirmations coming back.
    auto echo = std::make_shared<TVolumeEcho>();
    CallLog log;
    const TMixerDecoder decoder = noteSentLevels(log.decoder(), echo);
    // Attenuation on, main slider at the top: 20 is sent and confirmed.
    sendMainVolume(decoder, 0, true, false);
    // A match uses up the noted value, so one sent level excuses one confirmation only.
    EXPECT_TRUE(echo->isEcho(TVolumeEcho::MasterLevel, 20));
    EXPECT_FALSE(echo->isEcho(TVolumeEcho::MasterLevel, 20)) << "a second 20 comes from outside";

    // A quick drag sends several values; their confirmations arrive later.
    decoder.setOutputVolume(-1, 10, -1);
    decoder.setOutputVolume(-1, 20, -1);
    decoder.setOutputVolume(-1, 30, -1);
    // Values are matched in the order sent. Confirming 10 leaves 20 and 30 waiting; confirming 30
    // then drops 20 with it.
    EXPECT_TRUE(echo->isEcho(TVolumeEcho::PcmLevel, 10));
    EXPECT_TRUE(echo->isEcho(TVolumeEcho::PcmLevel, 30)) << "20 may have been coalesced";
    EXPECT_FALSE(echo->isEcho(TVolumeEcho::PcmLevel, 20))
        << "older values are forgotten once a later one is confirmed";

    // Channels are apart; -1 is not a value sent.
    decoder.setOutputVolume(40, -1, -1);
    // The first argument belongs to the balance, the second to PCM and the third to the master
    // level, so this 40 counts for the balance alone.
    EXPECT_FALSE(echo->isEcho(TVolumeEcho::MasterLevel, 40));
    EXPECT_TRUE(echo->isEcho(TVolumeEcho::Balance, 40));
    // Six are the unmute and the volume from the main slider, three PCM values and one balance.
    EXPECT_EQ(log.calls.size(), 6u) << "every call still reaches the decoder";
}
