// A song on the first start's command line starts before the window, in the
// real program: what is heard is what the settings ask for from the first
// sample, the song plays once and whole, the window takes it over as if it
// had started it, and a song that cannot play gives the usual errors.
#include "programprocess.h"
#include "pulseserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace vardeck::test;
namespace fs = std::filesystem;

namespace {

// A WAV file the decoder's WAV output wrote: 16-bit samples after the
// 44-byte header.
struct Wav {
    int channels = 0;
    int rate = 0;
    std::vector<int16_t> samples;

    std::size_t frames() const { return channels ? samples.size() / std::size_t(channels) : 0; }
    // The largest magnitude in `count` frames from the first non-silent one.
    int peakOfFirst(std::size_t count) const {
        const auto first =
            std::find_if(samples.begin(), samples.end(), [](int16_t v) { return v != 0; });
        const auto end = first + std::min<std::ptrdiff_t>(std::distance(first, samples.end()),
                                                          std::ptrdiff_t(count) * channels);
        int peak = 0;
        for (auto it = first; it != end; ++it)
            peak = std::max(peak, std::abs(int(*it)));
        return peak;
    }
};

Wav readWav(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    Wav wav;
    if (bytes.size() <= 44)
        return wav;
    uint16_t channels = 0;
    uint32_t rate = 0;
    std::memcpy(&channels, bytes.data() + 22, 2);
    std::memcpy(&rate, bytes.data() + 24, 4);
    wav.channels = channels;
    wav.rate = int(rate);
    wav.samples.resize((bytes.size() - 44) / 2);
    std::memcpy(wav.samples.data(), bytes.data() + 44, wav.samples.size() * 2);
    return wav;
}

// The program started with `song` in a program folder holding `ini` as its
// vardeck.ini, playing into a WAV file.
struct SongRun {
    fs::path home = makeTempDir("home");
    fs::path wav = makeTempDir("out") / "out.wav";
    std::unique_ptr<RunningProgram> program;

    SongRun(const QString& song, const std::string& ini) {
        std::ofstream(home / "vardeck.ini") << "[Options]\r\n" << ini;
        QProcessEnvironment env;
        env.insert("VARDECK_OUTPUT", QString::fromStdString("wav:" + wav.string()));
        program = std::make_unique<RunningProgram>(QStringList{song}, env, home);
    }
};

// The fixture is a 1.5 s sine.
constexpr double SongSeconds = 1.5;

// The equalizer on, every slider at its bottom (20 dB cut): a settings load
// after the first sound would leave the song's start at full level.
constexpr const char* CutEqualizer =
    "UseEqualyzer=1\r\nEqualyzerTrack1=160\r\nEqualyzerTrack2=160\r\nEqualyzerTrack3=160\r\n"
    "EqualyzerTrack4=160\r\nEqualyzerTrack5=160\r\nEqualyzerTrack6=160\r\nEqualyzerTrack7=160\r\n"
    "EqualyzerTrack8=160\r\n";

// The equalizer on with the logarithmic curve: the settings load sends the
// linear one first, so the song starts the usual way, after the load.
constexpr const char* LogarithmicEqualizer =
    "UseEqualyzer=1\r\nLinearEqualyzation=0\r\nEqualyzerTrack1=79\r\n";

// What the sound server played of a run of the program with a song.
struct Heard {
    double seconds = 0; // from the first sound to the last
    std::size_t gaps = 0;
    int entries = -1;
    int selected = -1;
    QStringList log;
};

// Runs the program with the song and `ini` as its vardeck.ini, playing to
// `server`, until the sound has lasted `atLeast` seconds and, when
// `toTheEnd`, half a second of silence followed (or 20 s passed).
Heard listen(const PulseServer& server, const std::string& ini, double atLeast, bool toTheEnd) {
    const fs::path home = makeTempDir("home");
    std::ofstream(home / "vardeck.ini") << "[Options]\r\n" << ini;
    QProcessEnvironment env;
    env.insert("PULSE_SERVER", QString::fromStdString(server.address()));
    SinkRecorder recorder(server);
    EXPECT_TRUE(recorder.recording());
    RunningProgram program({songIn(makeTempDir("songs"))}, env, home);
    EXPECT_TRUE(program.waitUntilListening());
    const auto lastSound = [](const std::vector<int16_t>& samples, std::size_t first) {
        std::size_t last = samples.size() / 2;
        while (last > first && samples[2 * last - 1] == 0 && samples[2 * last - 2] == 0)
            --last;
        return last;
    };
    const bool ended = QTest::qWaitFor(
        [&] {
            const std::vector<int16_t> samples = recorder.samples();
            const std::size_t first = firstSoundFrame(samples), last = lastSound(samples, first);
            return double(last - first) / PulseServer::kRate >= atLeast &&
                   (!toTheEnd || samples.size() / 2 - last > std::size_t(PulseServer::kRate / 2));
        },
        20000);
    EXPECT_TRUE(ended) << "the sound did not last " << atLeast << " s";
    Heard heard;
    heard.entries = program.status(111);
    heard.selected = program.status(110);
    heard.log = program.log();
    recorder.stop();

    const std::vector<int16_t> samples = recorder.samples();
    const std::size_t first = firstSoundFrame(samples), last = lastSound(samples, first);
    heard.seconds = double(last - first) / PulseServer::kRate;
    std::size_t silentRun = 0;
    for (std::size_t i = first; i < last; ++i) {
        if (samples[2 * i] == 0 && samples[2 * i + 1] == 0) {
            ++silentRun;
            continue;
        }
        // Ten milliseconds of silence count as a gap; shorter runs of zeros
        // occur in the sine itself.
        heard.gaps += silentRun > std::size_t(PulseServer::kRate / 100) ? 1 : 0;
        silentRun = 0;
    }
    return heard;
}

} // namespace

// Listed and selected as the start-up command line does; heard once, whole
// and without a gap at the sound server: a second open would start it over,
// and an output name sent again by the settings load would reopen the device
// under it (dropping what it held). Both with the settings at their defaults
// and with ones the program entry gives itself.
TEST(HeadStart, CommandLineSong_IsListedSelectedAndHeardOnceWhole) {
    PulseServer server;
    ASSERT_TRUE(server.started()) << server.failure();
    for (const char* ini :
         {"", CutEqualizer, "PitchPosition=1000\r\nOutQuality=0\r\nCodecPriority=2\r\n"}) {
        const Heard heard = listen(server, ini, 1.0, true);
        EXPECT_EQ(heard.entries, 1) << ini;
        EXPECT_EQ(heard.selected, 0) << ini;
        EXPECT_EQ(heard.gaps, 0u) << ini;
        EXPECT_NEAR(heard.seconds, SongSeconds, 0.1) << ini;
        EXPECT_TRUE(heard.log.isEmpty()) << heard.log.join('\n').toStdString();
    }
}

// The end of the song reaches the window as if the window had started it:
// with repeat on, the end-of-song rule plays the one entry again.
TEST(HeadStart, EndOfTheSong_ReachesTheWindowsEndOfSongRule) {
    PulseServer server;
    ASSERT_TRUE(server.started()) << server.failure();
    const Heard heard = listen(server, "Repeat=-1\r\n", 2 * SongSeconds, false);
    EXPECT_GE(heard.seconds, 2 * SongSeconds - 0.1) << "the song was not played again";
}

// The saved equalizer cut is heard from the first sample on.
TEST(HeadStart, SavedEqualizerCut_IsHeardFromTheFirstSample) {
    const auto firstPeak = [](const char* ini) {
        SongRun run(songIn(makeTempDir("songs")), ini);
        EXPECT_TRUE(run.program->waitUntilListening());
        EXPECT_TRUE(waitForWavEnd(run.wav));
        const Wav wav = readWav(run.wav);
        return wav.peakOfFirst(std::size_t(wav.rate / 50)); // 20 ms
    };
    const int flat = firstPeak("");
    ASSERT_GT(flat, 1000) << "nothing was played";
    EXPECT_LT(firstPeak(CutEqualizer), flat / 4);
}

// A head start that fails goes unnoticed: the same boxes, entries and
// selection as when the song starts the usual way after the settings load
// (forced here by the logarithmic equalizer curve). A file that is no MPEG
// audio, no sound server, no decoder library.
TEST(HeadStart, FailedHeadStart_GivesTheUsualErrors) {
    const auto songs = makeTempDir("songs");
    std::ofstream(songs / "noise.mp3", std::ios::binary) << std::string(20000, '\x5a');
    const QString noise = QString::fromStdString((songs / "noise.mp3").string());
    const QString song = songIn(songs);
    QProcessEnvironment noServer;
    noServer.insert("PULSE_SERVER",
                    "unix:" + QString::fromStdString((songs / "no.socket").string()));
    const struct {
        const char* name;
        QString song;
        QProcessEnvironment env;
        QString executable;
        bool boxes; // the usual start shows error boxes (else it reports elsewhere)
    } cases[] = {
        {"no MPEG audio", noise, {}, vardeckExecutable(), true},
        {"no sound server", song, noServer, vardeckExecutable(), false},
        {"no decoder library", song, {}, vardeckWithoutDecoder(), true},
    };
    for (const auto& c : cases) {
        const auto outcome = [&](const char* ini) {
            const fs::path home = makeTempDir("home");
            std::ofstream(home / "vardeck.ini") << "[Options]\r\n" << ini;
            RunningProgram program({c.song}, c.env, home, c.executable);
            EXPECT_TRUE(program.waitUntilListening()) << c.name;
            // The boxes come from the start-up sequence and the decoder's reports.
            QTest::qWait(1500);
            QStringList seen = program.log();
            seen.replaceInStrings(QString::fromStdString(home.string()), "HOME");
            seen << QString::number(program.status(111)) << QString::number(program.status(110));
            return seen;
        };
        const QStringList usual = outcome(LogarithmicEqualizer);
        EXPECT_EQ(usual.size() > 2, c.boxes) << c.name;
        EXPECT_EQ(outcome("").join('\n').toStdString(), usual.join('\n').toStdString()) << c.name;
    }
}
