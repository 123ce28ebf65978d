// What the player plays: exact samples at unity, levels and channel modes,
// equalizer, pitch and quality, checked on the WAV output.
#include "tagtools.h"
#include "test_media.h"
#include "testhome.h"
#include "xaudio_loader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace vardeck::test {
namespace {

// Plays songs through the player API into a WAV file and checks the samples read back, against a
// direct decode, another playback or a measured level. The fixture holds the API table and one WAV
// path for the whole test. Each call of play makes a new player, applies the settings before
// playback starts and returns the samples in memory, so settings do not carry over and the next
// playback may overwrite the file. The free helpers encode songs, build equalizer settings and
// measure loudness.
class Playback : public ::testing::Test {
protected:
    void SetUp() override {
        api = xaudio();
        ASSERT_NE(api, nullptr);
        wavPath = (makeTempDir("wav") / "out.wav").string();
    }

    // Plays `file` to a WAV file on a fresh player after `setup`.
    Pcm play(const std::string& file, const std::function<void(PlayerHarness&)>& setup = {}) {
        PlayerHarness player(*api);
        // Calling an empty std::function throws, so a playback without settings skips this step.
        if (setup)
            setup(player);
        // A fatal ASSERT cannot be used in a function that returns a value. After a failure here
        // the caller still gets whatever readWav finds.
        EXPECT_TRUE(player.playToEnd(file, "wav:" + wavPath));
        return readWav(wavPath);
    }

    const XaudioApi* api = nullptr;
    std::string wavPath;
};

TEST_F(Playback, UnityGain_MatchesDirectLibmpg123Decode) {
    const auto file = decoderFixture("stereo_44k_cbr128.mp3");
    const Pcm reference = decodeDirect(file);
    // Keeps an empty or cut-off decode from matching an equally empty playback. At 44100 Hz,
    // 400000 frames are about nine seconds.
    ASSERT_GT(reference.frames(), 400000u);
    const Pcm played = play(file);
    EXPECT_EQ(played.rate, reference.rate);
    EXPECT_EQ(played.channels, reference.channels);
    ASSERT_EQ(played.samples.size(), reference.samples.size());
    EXPECT_TRUE(played.samples == reference.samples);
}

TEST_F(Playback, LevelsMuteAndChannelModes_ChangeSamples) {
    struct Case {
        const char* name;
        std::function<void(PlayerHarness&)> setup;
        // Turns a left and right sample of the reference into the pair that the setting has to
        // produce.
        std::function<std::pair<double, double>(double, double)> expected;
    };
    // An argument of -1 leaves that level as it is, so a case can change one level alone. The
    // values are captured by copy because the returned lambda outlives this call.
    auto volume = [](int balance, int pcm, int master) {
        return [=](PlayerHarness& p) {
            p.api().send_III(p.player(), XA_MSG_SET_OUTPUT_VOLUME, balance, pcm, master);
        };
    };
    auto channels = [](int mode) {
        return
            [=](PlayerHarness& p) { p.api().send_I(p.player(), XA_MSG_SET_OUTPUT_CHANNELS, mode); };
    };
    const Case cases[] = {
        {"balance full left", volume(0, -1, -1),
         [](double l, double) {
             return std::pair{l, 0.0};
         }},
        {"balance full right", volume(100, -1, -1),
         [](double, double r) {
             return std::pair{0.0, r};
         }},
        {"balance 75", volume(75, -1, -1),
         [](double l, double r) {
             // Right of the centre only the left side gets quieter: (100 - 75) / 50 = 0.5. At 100
             // the same sum gives 0, the case above.
             return std::pair{l * 0.5, r};
         }},
        {"pcm 50", volume(-1, 50, -1),
         [](double l, double r) {
             return std::pair{l * 0.5, r * 0.5};
         }},
        {"pcm 50 master 50", volume(-1, 50, 50),
         [](double l, double r) {
             // The two levels multiply: 0.5 * 0.5 = 0.25.
             return std::pair{l * 0.25, r * 0.25};
         }},
        {"mute", [](PlayerHarness& p) { p.api().send_N(p.player(), XA_MSG_COMMAND_OUTPUT_MUTE); },
         [](double, double) {
             return std::pair{0.0, 0.0};
         }},
        {"mono left", channels(XA_OUTPUT_CHANNELS_MONO_LEFT),
         [](double l, double) {
             return std::pair{l, l};
         }},
        {"mono right", channels(XA_OUTPUT_CHANNELS_MONO_RIGHT),
         [](double, double r) {
             return std::pair{r, r};
         }},
        {"mono mix", channels(XA_OUTPUT_CHANNELS_MONO_MIX),
         [](double l, double r) {
             // The mix is cut toward zero like an integer division: -3 and 0 give -1.5, which
             // becomes -1.
             return std::pair{std::trunc((l + r) / 2), std::trunc((l + r) / 2)};
         }},
    };
    const auto file = decoderFixture("stereo_44k_cbr128.mp3");
    const Pcm reference = decodeDirect(file);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Pcm played = play(file, c.setup);
        ASSERT_EQ(played.samples.size(), reference.samples.size());
        size_t wrong = 0;
        for (size_t f = 0; f < reference.frames(); ++f) {
            const auto [l, r] = c.expected(reference.at(f, 0), reference.at(f, 1));
            // One step of difference is allowed, since scaled samples have to be rounded to whole
            // numbers.
            if (std::abs(played.at(f, 0) - l) > 1 || std::abs(played.at(f, 1) - r) > 1)
                ++wrong;
        }
        EXPECT_EQ(wrong, 0u);
    }
}

// A fixture encoded now: sox makes the sound (`synth` arguments), lame the
// song.
std::string encodeSong(const std::filesystem::path& dir, const std::string& name,
                       const std::vector<std::string>& synth) {
    const std::string wav = (dir / (name + ".wav")).string();
    const std::string mp3 = (dir / (name + ".mp3")).string();
    // In sox, format options apply to the file named after them and effects follow the output
    // file, so `synth` and its arguments have to come last. The -n stands for no input file.
    std::vector<std::string> args{"-n", "-r", "44100", "-b", "16", wav, "synth"};
    args.insert(args.end(), synth.begin(), synth.end());
    EXPECT_TRUE(runTool("sox", args)) << name;
    EXPECT_TRUE(runTool("lame", {"--quiet", "-b", "192", wav, mp3})) << name;
    return mp3;
}

// Works in int because the magnitude of -32768 is 32768, which int16_t cannot hold. A result below
// 32767 therefore rules out both ends of the sample range.
int peakOf(const Pcm& pcm) {
    int highest = 0;
    for (const int16_t s : pcm.samples)
        highest = std::max(highest, std::abs(int(s)));
    return highest;
}

double rms(const Pcm& pcm) {
    double sum = 0;
    for (const int16_t s : pcm.samples)
        sum += double(s) * double(s);
    // No samples count as silence, which avoids a division by zero.
    return pcm.samples.empty() ? 0 : std::sqrt(sum / double(pcm.samples.size()));
}

// Sets bands [from, to) to the same value on both sides and leaves the others at 0. Four steps
// make one decibel: 80 is +20 dB, 24 is +6 dB and -40 is -10 dB. Values have to fit int8_t, so at
// most 127.
auto equalizer(int from, int to, int value) {
    return [=](PlayerHarness& p) {
        XA_EqualizerInfo eq{};
        for (int band = from; band < to; ++band)
            eq.left[band] = eq.right[band] = static_cast<int8_t>(value);
        p.api().send_P(p.player(), XA_MSG_SET_CODEC_EQUALIZER, &eq);
    };
}

TEST_F(Playback, EqualizerBoost_RaisesItsBandAndLeavesTheOthers) {
    const auto file = decoderFixture("eq_mono_300_10k.mp3");
    const Pcm flat = play(file);
    const Pcm boosted = play(file, equalizer(0, 1, 80)); // +20 dB on the band holding 300 Hz
    // +20 dB is a factor of 10^(20/20) = 10 in amplitude.
    EXPECT_NEAR(toneLevel(boosted, 0, 300) / toneLevel(flat, 0, 300), 10.0, 0.5);
    EXPECT_NEAR(toneLevel(boosted, 0, 10000) / toneLevel(flat, 0, 10000), 1.0, 0.05);
}

// The limiter after the equalizer: a boost is heard as a boost, and only
// peaks that would pass full scale are brought down.
TEST_F(Playback, EqualizerLimiter_BoostsWithoutClipping) {
    const auto dir = makeTempDir("limiter");
    const std::string tone =
        encodeSong(dir, "tone_200_minus20dB", {"4", "sine", "200", "vol", "0.1"});
    const std::string noise =
        encodeSong(dir, "noise_fullscale", {"3", "whitenoise", "vol", "1.0", "channels", "2"});
    // The two tones start on separate channels, and remix puts both into each side. The low volume
    // leaves room for the bass boost checked below.
    const std::string bass =
        encodeSong(dir, "bass_100_treble_3k",
                   {"4", "sine", "100", "sine", "3000", "remix", "1,2", "1,2", "vol", "0.3"});
    {
        SCOPED_TRACE("a -20 dBFS tone with its band at +20 dB");
        const double gainDb =
            20 * std::log10(rms(play(tone, equalizer(0, 1, 80))) / rms(play(tone)));
        // The tone peaks at 0.1 of full scale, so +20 dB would take it right up to 1.0. The bound
        // leaves the limiter and the encoding 3 dB to take away.
        EXPECT_GE(gainDb, 17.0);
    }
    {
        SCOPED_TRACE("full-scale noise with every band at the top");
        const Pcm played = play(noise, equalizer(0, 32, 80));
        // The limiter looks ahead, so it holds samples back. Equal sizes show that they all came
        // out at the end.
        ASSERT_EQ(played.samples.size(), decodeDirect(noise).samples.size());
        EXPECT_LT(peakOf(played), 32767);
        EXPECT_EQ(std::count(played.samples.begin(), played.samples.end(), int16_t(-32768)), 0);
        // Turning everything far down would also avoid clipping, so the level has to stay above a
        // quarter of full scale, 8192.
        EXPECT_GT(rms(played), 0.25 * 32768) << "still loud";
    }
    {
        SCOPED_TRACE("a +6 dB bass boost that stays below full scale");
        // The direct decode gets the same four bands at the same value as the playback below, so
        // the limiter is the only difference left between them.
        int8_t bands[32]{};
        std::fill(bands, bands + 4, int8_t(24));
        const Pcm unlimited = decodeDirect(bass, bands);
        // Both conditions concern the song, not the player: the boosted peaks have to stay below
        // full scale, or the limiter would rightly act, and the boost has to be large enough to
        // matter.
        ASSERT_LT(peakOf(unlimited), 32000) << "the fixture's boosted peaks pass full scale";
        ASSERT_GT(peakOf(unlimited), 1.5 * peakOf(decodeDirect(bass)))
            << "the boost does not raise the peaks";
        const Pcm played = play(bass, equalizer(0, 4, 24));
        ASSERT_EQ(played.samples.size(), unlimited.samples.size());
        // Says how far the level is off when the exact comparison in the next line fails.
        EXPECT_NEAR(rms(played) / rms(unlimited), 1.0, 0.001);
        EXPECT_TRUE(played.samples == unlimited.samples) << "the limiter touched the sound";
    }
}

// A song that reaches full scale: no setting of the bands makes it clip,
// and a flat equalizer leaves every sample as it was.
TEST_F(Playback, EqualizerLimiter_FullScaleSongNeverClips) {
    const auto file = decoderFixture("fullscale_100_500.mp3");
    const Pcm reference = decodeDirect(file);
    // Without peaks this close to full scale, the cases below could pass with no limiter at all.
    ASSERT_GE(peakOf(reference), 32700) << "the fixture is not a full-scale song";
    struct Case {
        const char* name;
        int from, to, value; // bands [from, to) at value, the rest flat
    };
    // Even the smallest boost matters here: 6 steps are +1.5 dB, a factor of about 1.19, while a
    // peak of 32700 has only 67 steps left.
    const Case cases[] = {
        {"every band at the top", 0, 32, 80},
        {"the bass at the top", 0, 4, 80},
        {"the lowest band a little up", 0, 1, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Pcm played = play(file, equalizer(c.from, c.to, c.value));
        ASSERT_EQ(played.samples.size(), reference.samples.size());
        EXPECT_LT(peakOf(played), 32767);
    }
    // Neither value raises a band, so the playback has to equal a direct decode with the same
    // bands, sample for sample.
    for (const int value : {0, -40}) {
        SCOPED_TRACE(value ? "cut only" : "flat");
        int8_t bands[32]{};
        std::fill(bands, bands + 3, int8_t(value));
        const Pcm played = play(file, equalizer(0, 3, value));
        EXPECT_TRUE(played.samples == decodeDirect(file, bands).samples);
    }
    // Compares with a decode that was given no bands, so 32 bands at 0 have to act like no
    // equalizer.
    EXPECT_TRUE(play(file, equalizer(0, 32, 0)).samples == reference.samples);
}

TEST_F(Playback, EqualizerSwitchedOff_IsExactAgain) {
    const auto file = decoderFixture("eq_mono_300_10k.mp3");
    const Pcm reference = decodeDirect(file);
    const Pcm played = play(file, [](PlayerHarness& p) {
        XA_EqualizerInfo eq{};
        eq.left[3] = eq.right[3] = -40;
        p.api().send_P(p.player(), XA_MSG_SET_CODEC_EQUALIZER, &eq);
        // A null pointer switches the equalizer off. It is sent after the cut and before playback,
        // so nothing of the cut may remain in the samples.
        p.api().send_P(p.player(), XA_MSG_SET_CODEC_EQUALIZER, nullptr);
    });
    EXPECT_TRUE(played.samples == reference.samples);
}

TEST_F(Playback, Pitch2000_HalvesLengthAndRaisesAnOctave) {
    const auto file = decoderFixture("stereo_44k_cbr128.mp3");
    const Pcm reference = decodeDirect(file);
    const Pcm played = play(file, [](PlayerHarness& p) {
        // 2000 plays at double speed while the output rate stays the same: 400000 frames become
        // about 200000, and the 440 Hz tone is heard at 880 Hz.
        p.api().send_SI(p.player(), XA_MSG_SET_PLAYER_ENVIRONMENT_INTEGER, XA_ENV_PITCH, 2000);
    });
    EXPECT_EQ(played.rate, reference.rate);
    EXPECT_NEAR(double(played.frames()), reference.frames() / 2.0, reference.frames() * 0.01);
    EXPECT_GT(toneLevel(played, 0, 880), 0.4);
    EXPECT_LT(toneLevel(played, 0, 440), 0.01);
}

TEST_F(Playback, HalfAndQuarterQuality_DivideTheSampleRate) {
    const auto file = decoderFixture("stereo_44k_cbr128.mp3");
    const Pcm reference = decodeDirect(file);
    for (int quality : {1, 2}) {
        SCOPED_TRACE(quality);
        // Quality 1 halves the rate and 2 quarters it: 44100 Hz becomes 22050 or 11025 Hz.
        const long divisor = quality == 1 ? 2 : 4;
        const Pcm played = play(file, [quality](PlayerHarness& p) {
            p.api().send_I(p.player(), XA_MSG_SET_CODEC_QUALITY, quality);
        });
        EXPECT_EQ(played.rate, reference.rate / divisor);
        // The length may differ by one MPEG frame of 1152 samples.
        EXPECT_NEAR(double(played.frames()), double(reference.frames()) / divisor, 1152.0);
        EXPECT_GT(toneLevel(played, 0, 440), 0.4); // still the same song
    }
}

// The ReplayGain level, against the untagged song played at unity: the ratio
// of every sample pair, measured on the loud parts.
double levelRatio(const Pcm& played, const Pcm& reference) {
    // Divides the sums of the magnitudes, so loud samples weigh most and signs do not cancel out.
    // 100 and -200 against 200 and -400 give 300 / 600 = 0.5. A silent reference gives 0 instead
    // of a division by zero.
    double sumPlayed = 0, sumReference = 0;
    const std::size_t n = std::min(played.samples.size(), reference.samples.size());
    for (std::size_t i = 0; i < n; ++i) {
        sumPlayed += std::abs(double(played.samples[i]));
        sumReference += std::abs(double(reference.samples[i]));
    }
    return sumReference > 0 ? sumPlayed / sumReference : 0;
}

TEST_F(Playback, ReplayGain_TrackGainLowersPeakLimitsAndPreampFillsIn) {
    namespace fs = std::filesystem;
    // lame wrote the song's own track gain (-6.2 dB) into its LAME header.
    const auto plain = decoderFixture("stereo_44k_cbr128.mp3");
    const Pcm reference = play(plain);
    // A song without any value: no LAME header.
    const auto bare = (fixtureDir() / "mpeg1_44k_128k_stereo_noinfo.mp3").string();
    const Pcm bareReference = play(bare);
    const fs::path dir = makeTempDir("gain");
    // Tagged by a real tagger; the left tone peaks at half of full scale.
    const auto tagged = [&](const std::string& name, const std::vector<std::string>& frames) {
        // mid3v2 changes the file it is given, so the tags go into a copy and the fixture stays as
        // it is.
        const fs::path file = dir / name;
        fs::copy_file(plain, file);
        std::vector<std::string> args = frames;
        args.push_back(file.string());
        EXPECT_TRUE(runTool("mid3v2", args));
        return file.string();
    };
    // Both values are sent in every case, so the pre-amp is 0 where a case names none.
    const auto mode = [](int value, int preamp = 0) {
        return [=](PlayerHarness& p) {
            p.api().send_SI(p.player(), XA_MSG_SET_PLAYER_ENVIRONMENT_INTEGER, XA_ENV_REPLAYGAIN,
                            value);
            p.api().send_SI(p.player(), XA_MSG_SET_PLAYER_ENVIRONMENT_INTEGER,
                            XA_ENV_REPLAYGAIN_PREAMP, preamp);
        };
    };
    const std::string minus6 = tagged("minus6.mp3", {"--TXXX", "REPLAYGAIN_TRACK_GAIN:-6.00 dB",
                                                     "--TXXX", "REPLAYGAIN_TRACK_PEAK:0.500000"});
    // +12 dB would be a factor of 3.98, but the stated peak allows only 1 / 0.8 = 1.25. The limit
    // follows the tag: the real peak of 0.5 would have allowed 2.
    const std::string plus12 = tagged("plus12.mp3", {"--TXXX", "REPLAYGAIN_TRACK_GAIN:+12.00 dB",
                                                     "--TXXX", "REPLAYGAIN_TRACK_PEAK:0.800000"});
    struct Case {
        const char* name;
        std::string file;
        std::function<void(PlayerHarness&)> setup;
        double ratio;
    };
    // About 0.501. The peak of 0.5 in the first tagged song would allow a factor of 2, so it does
    // not limit this gain.
    const double minus6dB = std::pow(10.0, -6.0 / 20);
    // Where a song has its own gain, the expected ratio leaves the pre-amp out: the header's -6.2
    // dB gives 0.49, while adding -12 dB would give 0.12.
    const Case cases[] = {
        {"-6 dB track gain", minus6, mode(XA_REPLAYGAIN_TRACK), minus6dB},
        {"album mode falls back to the track gain", minus6, mode(XA_REPLAYGAIN_ALBUM), minus6dB},
        {"off", minus6, mode(XA_REPLAYGAIN_OFF), 1.0},
        {"+12 dB limited by the peak 0.8", plus12, mode(XA_REPLAYGAIN_TRACK), 1 / 0.8},
        {"the LAME header's gain", plain, mode(XA_REPLAYGAIN_TRACK, -12),
         std::pow(10.0, -6.2 / 20)},
        {"pre-amp for a song without values", bare, mode(XA_REPLAYGAIN_TRACK, -6), minus6dB},
        {"pre-amp leaves songs with values alone", minus6, mode(XA_REPLAYGAIN_TRACK, -12),
         minus6dB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Pcm played = play(c.file, c.setup);
        // The song without a header is a different recording, so it is measured against its own
        // playback at unity.
        const Pcm& unity = c.file == bare ? bareReference : reference;
        ASSERT_EQ(played.samples.size(), unity.samples.size());
        EXPECT_NEAR(levelRatio(played, unity), c.ratio, 0.01);
        const auto loudest =
            std::max_element(played.samples.begin(), played.samples.end(),
                             [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
        EXPECT_LT(std::abs(int(*loudest)), 32767); // never clipped
    }
}

} // namespace
} // namespace vardeck::test
