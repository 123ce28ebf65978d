// The sample tap (feedback modules) and the FFT analysers.
#include "test_media.h"
#include "testhome.h"
#include "xaudio_loader.h"

#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

namespace vardeck::test {
namespace {

// Drives the library's sample tap and its spectrum analyser through the loaded API table. For the
// tap, a test passes the address of registerModule as text; that function fills in the module's
// callbacks, and handler then sums up the decoded blocks in these atomics, which the test reads
// once playback has ended. Nothing resets them, so a second test that plays with the tap on would
// add to the first one's figures. The analyser test needs no player.
std::atomic<int> g_blocks{0};
std::atomic<int> g_channels{0};
std::atomic<int> g_samples{0};
std::atomic<int> g_peak{0};

// Accepts exactly the name the test later selects with XA_MSG_SET_FEEDBACK_MODULE; the two strings
// must stay equal.
int probe(const char* name) {
    return std::strcmp(name, "Visualisation") == 0 ? 0 : -1;
}
int query(void*, int) {
    return 0;
}
int handler(void*, const XA_FeedbackSamples* block) {
    ++g_blocks;
    g_channels = block->nb_channels;
    g_samples = block->nb_samples;
    int peak = 0;
    // nb_samples counts per channel, so the product covers the whole interleaved block. Widened to
    // int, a sample of -32768 has the magnitude 32768, which int16_t could not hold.
    for (int i = 0; i < block->nb_samples * block->nb_channels; ++i)
        peak = std::max(peak, std::abs(int(block->samples[i])));
    g_peak = std::max(g_peak.load(), peak);
    return 0;
}
int registerModule(XA_FeedbackModule* module) {
    module->api_version = XA_VERSION_PACK(3, 8, 0);
    module->probe = probe;
    module->query = query;
    module->sample_handler = handler;
    return 0;
}

TEST(Tap, FeedbackModule_ReceivesDecodedBlocks) {
    const XaudioApi* api = xaudio();
    ASSERT_NE(api, nullptr);
    PlayerHarness player(*api);
    char text[64];
    // The address goes out as bare uppercase hex digits, without a 0x prefix.
    std::snprintf(text, sizeof text, "function@%" PRIXPTR,
                  reinterpret_cast<uintptr_t>(&registerModule));
    ASSERT_EQ(api->send_S(player.player(), XA_MSG_COMMAND_FEEDBACK_MODULE_REGISTER, text), 0);
    api->send_S(player.player(), XA_MSG_SET_FEEDBACK_MODULE, "Visualisation");
    api->send_I(player.player(), XA_MSG_SET_FEEDBACK_RATE, 40);
    api->send_N(player.player(), XA_MSG_COMMAND_FEEDBACK_START);
    const auto wav = (makeTempDir("wav") / "out.wav").string();
    ASSERT_TRUE(player.playToEnd(decoderFixture("stereo_44k_cbr128.mp3"), "wav:" + wav));
    for (const auto& e : player.events())
        EXPECT_NE(e.code, XA_MSG_NOTIFY_NACK) << "command " << int(e.message.data.nack.command);
    // 400 blocks expected, 340 to 460 accepted.
    EXPECT_NEAR(g_blocks.load(), 10 * 40, 60); // 10 s at about 40 blocks a second
    EXPECT_EQ(g_channels.load(), 2);
    EXPECT_GE(g_samples.load(), 128);
    EXPECT_GT(g_peak.load(), 10000); // the 440 Hz tone at half scale
}

TEST(Tap, AddressOutsideLoadedCode_IsRefused) {
    const XaudioApi* api = xaudio();
    ASSERT_NE(api, nullptr);
    PlayerHarness player(*api);
    for (const char* text : {"function@10", "function@", "function@XYZ", "visual@1234"}) {
        SCOPED_TRACE(text);
        api->send_S(player.player(), XA_MSG_COMMAND_FEEDBACK_MODULE_REGISTER, text);
        ASSERT_TRUE(player.waitForCode(XA_MSG_NOTIFY_NACK));
    }
}

TEST(Fft, QuietAndToneSpectra) {
    const XaudioApi* api = xaudio();
    ASSERT_NE(api, nullptr);
    XA_FftAnalyzer* analyzer = nullptr;
    ASSERT_EQ(api->fft_new(&analyzer), 0);
    ASSERT_NE(analyzer, nullptr);

    int16_t quiet[128];
    for (int i = 0; i < 128; ++i)
        quiet[i] = static_cast<int16_t>((i * 7) % 5 - 2); // a few LSB of noise
    uint8_t bands[64];
    api->fft_set_samples(analyzer, quiet, 128);
    api->fft_get_spectrum(analyzer, bands, 64);
    EXPECT_LT(*std::max_element(bands, bands + 64), 60);

    // One step of 5 per decibel below a full-scale sine, nothing below
    // -51 dB: quiet passages give low bars, full scale reaches the top.
    struct Level {
        double amplitude;
        int band16; // the tone's band
    };
    // At 5 steps per decibel, half amplitude is 6.02 dB down and gives 255 - 30 = 225; 0.01 is 40
    // dB down and gives 55; 0.001 is 60 dB down, below the floor, and gives 0.
    for (const Level& level :
         {Level{1.0, 255}, Level{0.5, 225}, Level{0.1, 155}, Level{0.01, 55}, Level{0.001, 0}}) {
        SCOPED_TRACE(level.amplitude);
        int16_t tone[128]; // exactly in the 17th bin: band 16
        for (int i = 0; i < 128; ++i)
            tone[i] = static_cast<int16_t>(
                std::lround(32767 * level.amplitude * std::sin(2 * M_PI * 17 * i / 128.0)));
        api->fft_set_samples(analyzer, tone, 128);
        api->fft_get_spectrum(analyzer, bands, 64);
        EXPECT_NEAR(bands[16], level.band16, 2);
        for (int k = 0; k < 64; ++k) {
            // Bands 15 and 17 may carry a share of the tone; those further off must be exactly 0.
            if (std::abs(k - 16) > 1) {
                EXPECT_EQ(bands[k], 0) << "band " << k;
            }
        }
    }

    // Deleting returns 1 and clears the caller's pointer, so a repeated delete sees null and
    // returns 0.
    EXPECT_EQ(api->fft_delete(&analyzer), 1);
    EXPECT_EQ(analyzer, nullptr);
    EXPECT_EQ(api->fft_delete(&analyzer), 0);
}

} // namespace
} // namespace vardeck::test
