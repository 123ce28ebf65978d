// Txaudiomitspectrum with the real decoder library of this build tree: a
// lame-encoded file played to the WAV-file output, events in order.
#include "audio/xaudiomitspectrum.h"
#include "testhome.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// One second of a 440 Hz tone, 44.1 kHz, 16-bit stereo.
void writeToneWav(const fs::path& path) {
    // As many frames as the rate make exactly one second.
    constexpr int rate = 44100, channels = 2, frames = rate;
    // The bytes go out in memory order, which matches the little-endian WAV format only on a
    // little-endian machine.
    const auto u32 = [](std::ofstream& out, uint32_t v) {
        out.write(reinterpret_cast<const char*>(&v), 4);
    };
    const auto u16 = [](std::ofstream& out, uint16_t v) {
        out.write(reinterpret_cast<const char*>(&v), 2);
    };
    std::ofstream out(path, std::ios::binary);
    // 44100 frames x 2 channels x 2 bytes = 176400.
    const uint32_t dataBytes = frames * channels * 2;
    out.write("RIFF", 4);
    // The RIFF size counts what follows it: 4 bytes "WAVE", 24 for the format chunk, 8 for the
    // data header and then the samples, 176436 here.
    u32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // The format chunk: 16 bytes long, type 1 for PCM, then channels, rate, 176400 bytes a second,
    // 4 bytes a frame and 16 bits a sample.
    u32(out, 16);
    u16(out, 1);
    u16(out, channels);
    u32(out, rate);
    u32(out, rate * channels * 2);
    u16(out, channels * 2);
    u16(out, 16);
    out.write("data", 4);
    u32(out, dataBytes);
    for (int i = 0; i < frames; ++i) {
        // The peak of 12000 stays well inside the 16-bit range, and both channels get the same
        // sample.
        const auto v = static_cast<int16_t>(12000 * std::sin(2 * M_PI * 440 * i / rate));
        for (int c = 0; c < channels; ++c)
            u16(out, static_cast<uint16_t>(v));
    }
}

class XaudioRealLibrary : public ::testing::Test {
protected:
    fs::path library = vardeck::test::programDir() / "libxaudio.so";
    fs::path folder = vardeck::test::makeTempDir("real");
    fs::path song = folder / "tone_44k_128k_stereo.mp3";

    void SetUp() override {
        // A missing library or encoder skips the test instead of failing it, as neither says
        // anything about the component.
        if (!fs::exists(library))
            GTEST_SKIP() << "libxaudio.so is not built in this tree yet (the decoder library comes "
                            "with its own branch)";
        const QString lame = QStandardPaths::findExecutable("lame");
        if (lame.isEmpty())
            GTEST_SKIP() << "lame is not installed (scripts/setup installs it)";
        writeToneWav(folder / "tone.wav");
        QProcess encoder;
        encoder.start(lame, {"--quiet", "-b", "128",
                             QString::fromStdString((folder / "tone.wav").string()),
                             QString::fromStdString(song.string())});
        ASSERT_TRUE(encoder.waitForFinished(30000));
        ASSERT_EQ(encoder.exitCode(), 0);
        // Set before a test body runs, since the first call that starts the decoder needs the
        // path.
        player.setXaudioPath(QString::fromStdString(library.string()));
    }

    // Built with the fixture, before SetUp, so even a skipped test constructs it; the process must
    // therefore already have a Qt application object.
    Txaudiomitspectrum player;
};

} // namespace

TEST_F(XaudioRealLibrary, PlaysALameFileToWavAndReportsInOrder) {
    std::vector<std::string> events;
    bool ended = false;
    // Playback starts from inside the event, so the test body only opens the file and waits.
    player.OnNotifyInputState = [&](Txaudiomitspectrum* sender, int state) {
        events.push_back("input " + std::to_string(state));
        if (state == 0)
            sender->Play(); // as the main window does once an input is ready
    };
    player.OnNotifyPlayerState = [&](Txaudiomitspectrum*, int state) {
        events.push_back("player " + std::to_string(state));
        // State 3 marks the end of the stream, and the flag stays set whatever state follows.
        ended = ended || state == 3;
    };
    player.OnNotifyStreamParameters = [&](Txaudiomitspectrum*, quint32 frequency, qint16 bitrate,
                                          quint8 channels) {
        events.push_back("parameters " + std::to_string(frequency) + " " + std::to_string(bitrate) +
                         " " + std::to_string(channels));
    };
    int timecodes = 0;
    player.OnNotifyInputTimecode = [&](Txaudiomitspectrum*, quint8, quint8, quint8, quint8) {
        ++timecodes;
    };
    std::string error;
    player.OnNotifyError = [&](Txaudiomitspectrum*, quint8, qint16, const QString& msg) {
        error = msg.toStdString();
    };

    const fs::path wav = folder / "out.wav";
    // Asking for the version does not start the library. SetOutputName does, so the same question
    // has an answer two lines later.
    ASSERT_EQ(player.GetVersion(2), 0u) << "nothing started yet";
    EXPECT_EQ(player.SetOutputName(QString::fromStdString("wav:" + wav.string())), 0);
    // The shift drops the lowest byte, so any 3.8 release passes.
    EXPECT_EQ(player.GetVersion(2) >> 8, 0x0308u);
    EXPECT_EQ(player.InputOpen(QString::fromStdString(song.string())), 0);
    // The wait keeps the event loop running, without which no notification would arrive. It
    // returns as soon as the flag is set, or fails after 20 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 20000))
        << "no end of stream; error: " << error;

    // An event that never came gets the index events.size(). The checks against count catch that,
    // and missing parameters fail as well, since no index is larger.
    const auto at = [&](const std::string& e) {
        return std::find(events.begin(), events.end(), e) - events.begin();
    };
    const auto count = static_cast<long>(events.size());
    ASSERT_LT(at("input 0"), count);
    ASSERT_LT(at("player 1"), count);
    EXPECT_LT(at("input 0"), at("player 1"));
    EXPECT_LT(at("parameters 44100 128 2"), at("player 3"));
    // The end must also be the last thing reported, with no late input or player event behind it.
    EXPECT_EQ(events.back(), "player 3");
    EXPECT_GT(timecodes, 0);
    ASSERT_TRUE(fs::exists(wav));
    // A second of 16-bit stereo is about 176400 bytes, so 44000 asks for a quarter of it and
    // leaves room for encoder padding or loss, yet a bare header fails.
    EXPECT_GT(fs::file_size(wav), 44u * 1000) << "decoded audio written";
}

TEST_F(XaudioRealLibrary, SpectrumTapFillsBandsWhilePlaying) {
    int loudest = 0;
    player.OnNotifyspectrum = [&](const quint8* left, const quint8*, int bands) {
        // Keeps the highest left band over all reports, so a single report with sound in it is
        // enough.
        loudest = std::max(loudest, int(*std::max_element(left, left + bands)));
    };
    bool ended = false;
    // The WAV output decodes faster than the events arrive: tap before Play.
    player.OnNotifyInputState = [](Txaudiomitspectrum* sender, int state) {
        if (state == 0) {
            EXPECT_TRUE(sender->loadfft(1));
            sender->Play();
        }
    };
    player.OnNotifyPlayerState = [&](Txaudiomitspectrum* sender, int state) {
        // The bands are asked for at each player state, the end included, before the flag lets the
        // wait finish.
        sender->getspectrum();
        ended = ended || state == 3;
    };
    player.SetOutputName(QString::fromStdString("wav:" + (folder / "tap.wav").string()));
    player.InputOpen(QString::fromStdString(song.string()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 20000));
    EXPECT_GT(loudest, 0) << "a 440 Hz tone shows in the spectrum";
}
