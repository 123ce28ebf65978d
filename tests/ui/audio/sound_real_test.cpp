// The sound controls, the equalizer and the spectrum tap through the real
// decoder library of this build tree: lame-encoded tones played to the WAV
// output (measured afterwards) or to the silent real-time output (spectrum).
#include "audio/audiosettings.h"
#include "audio/mixercontrols.h"
#include "audio/xaudiomitspectrum.h"
#include "test_media.h"
#include "testhome.h"
#include "ui/audio/mixUnit.h"
#include "ui/widgets/skinnedslider.h"

#include <QSignalBlocker>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;
using vardeck::test::Pcm;
using vardeck::test::toneLevel;

namespace {

// stereo_44k_cbr128.mp3: 10 s, left 440 Hz at 0.5, right 1000 Hz at 0.25.
// eq_mono_300_10k.mp3: 4 s mono, 300 Hz and 10 kHz at 0.05 each.
std::string decoderSong(const char* name) {
    return vardeck::test::decoderFixture(name);
}
// tap_3101_6891.mp3: 3 s, left 3100.78 Hz, right 6890.63 Hz, each at 0.5:
// exactly the centres of bands 8 and 19 (bins 9 and 20 of 128 at 44.1 kHz).
std::string tapSong() {
    return (vardeck::test::fixtureDir() / "audio" / "tap_3101_6891.mp3").string();
}

class RealSound : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path library = vardeck::test::programDir() / "libxaudio.so";
        ASSERT_TRUE(fs::exists(library));
        player.setXaudioPath(QString::fromStdString(library.string()));
        player.OnNotifyPlayerState = [this](Txaudiomitspectrum*, int state) {
            ended = ended || state == 3;
        };
    }

    // Opens `song` on `output`, runs `setup` once the input is ready and
    // plays; returns when `until` holds (default: the end of the stream).
    void play(const std::string& song, const QString& output, const std::function<void()>& setup,
              const std::function<bool()>& until = {}) {
        ended = false;
        player.OnNotifyInputState = [this, setup](Txaudiomitspectrum* sender, int state) {
            if (state != 0)
                return;
            if (setup)
                setup();
            sender->Play();
        };
        player.SetOutputName(output);
        player.InputOpen(QString::fromStdString(song));
        ASSERT_TRUE(QTest::qWaitFor(
            until ? until : [this] { return ended; }, 30000));
    }

    Pcm playToWav(const std::string& song, const std::function<void()>& setup) {
        const fs::path wav = vardeck::test::makeTempDir("wav") / "out.wav";
        play(song, QString::fromStdString("wav:" + wav.string()), setup);
        player.Stop();
        return vardeck::test::readWav(wav.string());
    }

    Txaudiomitspectrum player;
    bool ended = false;
};

} // namespace

TEST_F(RealSound, EqualizerBoostLiftsItsBandAndLeavesAFarOne) {
    std::array<int, 10> positions;
    positions.fill(80);
    const Pcm flat = playToWav(decoderSong("eq_mono_300_10k.mp3"),
                               [&] { sendEqualizer(player, true, positions, true); });
    positions[0] = 0; // eqScroll1 at the top: +80 on band 0 (0-689 Hz)
    const Pcm boosted = playToWav(decoderSong("eq_mono_300_10k.mp3"),
                                  [&] { sendEqualizer(player, true, positions, true); });
    const Pcm off = playToWav(decoderSong("eq_mono_300_10k.mp3"),
                              [&] { sendEqualizer(player, false, positions, true); });
    ASSERT_GT(toneLevel(flat, 0, 300), 0.03);
    // The band is 20 dB, ten times, louder; the far one stays as it was.
    const double low = toneLevel(boosted, 0, 300) / toneLevel(flat, 0, 300);
    const double high = toneLevel(boosted, 0, 10000) / toneLevel(flat, 0, 10000);
    EXPECT_NEAR(low, 10.0, 0.5) << "+20 dB is ten times";
    EXPECT_NEAR(high, 1.0, 0.05);
    EXPECT_NEAR(toneLevel(off, 0, 300) / toneLevel(flat, 0, 300), 1.0, 0.1)
        << "\"Use Eq\" off: no boost";
}

TEST_F(RealSound, VolumeBalanceMuteChannelModeAndPitchAtTheWavOutput) {
    const TMixerDecoder decoder = mixerDecoderOf(player);
    // The player keeps its levels from song to song: each case starts from
    // what the mixer's "Reset" leaves.
    const auto neutral = [&] {
        decoder.setOutputVolume(50, 100, 100);
        decoder.outputUnmute();
        decoder.setOutputChannels(0);
        decoder.setPitch(1000);
    };
    const std::string song = decoderSong("stereo_44k_cbr128.mp3");
    const Pcm reference = playToWav(song, neutral);
    ASSERT_EQ(reference.channels, 2);
    const double left = toneLevel(reference, 0, 440), right = toneLevel(reference, 1, 1000);
    ASSERT_GT(left, 0.4);
    ASSERT_GT(right, 0.2);

    struct Case {
        const char* name;
        std::function<void()> setup;
        double left440, right1000; // tone levels against the reference
        double frames;             // length against the reference
    };
    const Case cases[] = {
        {"main slider at 50", [&] { sendMainVolume(decoder, 50, false, false); }, 0.5, 0.5, 1.0},
        {"main slider at the top, attenuated", [&] { sendMainVolume(decoder, 0, true, false); },
         0.2, 0.2, 1.0},
        {"muted", [&] { sendMainVolume(decoder, 0, false, true); }, 0, 0, 1.0},
        {"gain 50", [&] { decoder.setOutputVolume(-1, 50, -1); }, 0.5, 0.5, 1.0},
        {"balance left", [&] { decoder.setOutputVolume(0, -1, -1); }, 1, 0, 1.0},
        {"balance right", [&] { decoder.setOutputVolume(100, -1, -1); }, 0, 1, 1.0},
        {"mono left", [&] { decoder.setOutputChannels(1); }, 1, 0, 1.0},
        {"pitch 2000", [&] { decoder.setPitch(2000); }, 0, 0, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Pcm pcm = playToWav(song, [&] {
            neutral();
            c.setup();
        });
        ASSERT_EQ(pcm.channels, 2);
        EXPECT_NEAR(double(pcm.frames()) / double(reference.frames()), c.frames, 0.02);
        EXPECT_NEAR(toneLevel(pcm, 0, 440) / left, c.left440, 0.03);
        EXPECT_NEAR(toneLevel(pcm, 1, 1000) / right, c.right1000, 0.03);
    }

    // Channel modes and pitch move tones between channels and octaves.
    const Pcm monoRight = playToWav(song, [&] {
        neutral();
        decoder.setOutputChannels(2);
    });
    EXPECT_NEAR(toneLevel(monoRight, 0, 1000) / right, 1.0, 0.03)
        << "\"Mono Right\" (2) puts the right side on both";
    EXPECT_LT(toneLevel(monoRight, 0, 440) / left, 0.03);
    const Pcm octave = playToWav(song, [&] {
        neutral();
        decoder.setPitch(2000);
    });
    EXPECT_NEAR(toneLevel(octave, 0, 880) / left, 1.0, 0.1) << "pitch 2000 plays an octave up";
}

TEST_F(RealSound, ConfirmedLevelsStayOutsideChangesMoveTheSliders) {
    TmixForm mixer;
    TMixFormLinks links;
    links.decoder = mixerDecoderOf(player);
    mixer.setLinks(links);
    // The main window's volume slider and its handlers, wired as in the
    // program: attenuation on.
    vardeck::widgets::SkinnedSlider mainSlider(Qt::Vertical);
    mainSlider.setRange(0, 100);
    QObject::connect(&mainSlider, &vardeck::widgets::SkinnedSlider::change,
                     [&](int position) { sendMainVolume(mixer.decoder(), position, true, false); });
    int lastMaster = -1, lastPcm = -1;
    player.OnNotifyOutputMasterLevel = [&](Txaudiomitspectrum*, quint8 level) {
        lastMaster = level;
        if (!mixer.volumeEcho().isEcho(TVolumeEcho::MasterLevel, level)) {
            const QSignalBlocker quiet(&mainSlider);
            mainSlider.setValue(100 - level);
        }
    };
    player.OnNotifyOutputPcmLevel = [&](Txaudiomitspectrum*, quint8 level) {
        lastPcm = level;
        mixer.XaudioPlayerNotifyOutputPcmLevel(level);
    };

    mainSlider.setPosition(0);           // 20 with attenuation
    mixer.masterScroll->setPosition(30); // PCM 70
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastMaster == 20 && lastPcm == 70; }, 10000));
    QTest::qWait(100); // any echo of an echo would arrive now
    EXPECT_EQ(mainSlider.value(), 0) << "the confirmation of 20 does not move the slider to 80";
    EXPECT_EQ(mixer.masterScroll->value(), 30);
    EXPECT_EQ(lastMaster, 20);

    // Another mixer changes the levels: the sliders follow, nothing is resent.
    player.SetOutputVolume(-1, 45, 60);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastMaster == 60 && lastPcm == 45; }, 10000));
    QTest::qWait(100);
    EXPECT_EQ(mainSlider.value(), 40);
    EXPECT_EQ(mixer.masterScroll->value(), 55);
    EXPECT_EQ(lastMaster, 60) << "the attenuated slider did not send 8";
    EXPECT_EQ(lastPcm, 45);
}

TEST_F(RealSound, EachToneLightsOnlyItsBandInItsChannel) {
    struct Seen {
        int blocks = 0;
        std::array<int, 64> left{}, right{}; // highest value per band
    };
    Seen seen;
    player.OnNotifyspectrum = [&](const quint8* left, const quint8* right, int bands) {
        if (*std::max_element(left, left + bands) == 0)
            return; // nothing tapped yet
        ++seen.blocks;
        for (int k = 0; k < bands; ++k) {
            seen.left[k] = std::max(seen.left[k], int(left[k]));
            seen.right[k] = std::max(seen.right[k], int(right[k]));
        }
    };
    const auto lit = [](const std::array<int, 64>& bands, std::initializer_list<int> only) {
        std::vector<int> far;
        for (int k = 0; k < 64; ++k)
            if (std::all_of(only.begin(), only.end(), [k](int b) { return std::abs(k - b) > 1; }) &&
                bands[k] >= 60)
                far.push_back(k);
        return far;
    };
    const auto watch = [&] {
        seen = {};
        return QTest::qWaitFor(
            [&] {
                player.getspectrum();
                return seen.blocks >= 20 || ended;
            },
            10000);
    };

    play(
        tapSong(), QStringLiteral("null:"), [&] { ASSERT_TRUE(player.loadfft(1)); },
        [&] { return watch(); });
    EXPECT_GE(seen.left[8], 200) << "3100 Hz at half scale (-6 dB)";
    EXPECT_GE(seen.right[19], 200) << "6891 Hz at half scale";
    EXPECT_EQ(lit(seen.left, {8}), std::vector<int>{})
        << "no ghost, no other band in the left spectrum";
    EXPECT_EQ(lit(seen.right, {19}), std::vector<int>{})
        << "the right spectrum holds the right tone only";

    // The main window calls loadfft again on every state change; with one
    // channel asked for, the left spectrum shows the mono mix.
    ASSERT_TRUE(player.loadfft(0));
    ASSERT_TRUE(watch());
    EXPECT_GE(seen.left[8], 150);
    EXPECT_GE(seen.left[19], 150);
    EXPECT_EQ(lit(seen.left, {8, 19}), std::vector<int>{});
    player.Stop();
}
