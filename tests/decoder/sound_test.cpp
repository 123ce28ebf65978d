// Sound as the listener hears it, recorded at a private PulseAudio server's
// null sink: pause and resume, seeking, gapless track changes (also on the
// WAV output), a replaced input, a sound server that does not answer, volume
// changes heard at once, and a device list before any song.
#include "sound_fixture.h"
#include "test_media.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vardeck::test {
namespace {

// Whether the device outputs' library is mapped into this process.
bool deviceLibraryLoaded() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("libxaudio_devices.so") != std::string::npos)
            return true;
    return false;
}

// The device list asked for before any song (as at every start) is made
// without loading the device outputs here, and still names the server's
// sink; the sink it names then plays the song, which loads them.
TEST_F(Sound, DeviceListBeforeAnySong_NamesTheSink_WhichThenPlays) {
    api->send_N(p, XA_MSG_COMMAND_OUTPUT_MODULES_LIST);
    ASSERT_TRUE(player->waitFor([](const Event& e) {
        return e.code == XA_MSG_NOTIFY_ACK &&
               e.message.data.ack.command == XA_MSG_COMMAND_OUTPUT_MODULES_LIST;
    }));
    std::vector<std::string> names;
    std::string sinkOutput;
    for (const auto& e : player->events()) {
        if (e.code != XA_MSG_NOTIFY_OUTPUT_DEVICE_INFO)
            continue;
        names.push_back(e.text);
        if (e.text2.rfind("pulse: ", 0) == 0 && sinkOutput.empty())
            sinkOutput = e.text;
    }
    EXPECT_FALSE(deviceLibraryLoaded());
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names.front(), "/dev/wave/0");
    EXPECT_EQ(names.back(), "/dev/dsound/0");
    ASSERT_FALSE(sinkOutput.empty()) << "the sound server's sink is not listed";

    const auto file = decoderFixture("stereo_44k_cbr128.mp3");
    const Pcm ref = decodeDirect(file);
    record();
    api->send_S(p, XA_MSG_SET_OUTPUT_NAME, sinkOutput.c_str());
    api->send_S(p, XA_MSG_COMMAND_INPUT_OPEN, file.c_str());
    ASSERT_TRUE(startPlaying()) << outputError;
    player->pump(1s);
    api->send_N(p, XA_MSG_COMMAND_STOP);
    ASSERT_TRUE(player->waitForState(XA_PLAYER_STATE_STOPPED));
    const auto rec = recorded();
    const Walk w = walk(rec, firstSoundFrame(rec), ref.samples, firstSoundFrame(ref.samples));
    EXPECT_EQ(w.mismatch, SIZE_MAX);
    EXPECT_GT(w.refEnd, size_t(PulseServer::kRate) / 2);
    EXPECT_TRUE(deviceLibraryLoaded());
}

// ALSA's devices as this machine's configuration names them, written here:
// a file device that can play and that is taken away before it is chosen,
// and a rate converter over a card that is not there. Only the devices that
// can play are listed; the one that then fails to open says so and the song
// plays on at the system default output (the server's sink).
TEST_F(Sound, ListedDevicesCanPlay_AndOneThatFailsToOpenLeavesTheSoundOnTheDefault) {
    const auto folder = makeTempDir("alsa");
    const auto gone = folder / "gone";
    std::filesystem::create_directories(gone);
    const auto config = folder / "asound.conf";
    std::ofstream(config) << "pcm.null { type null }\n"
                             "pcm.vanishing { type file slave.pcm \"null\" file \""
                          << (gone / "out.raw").string()
                          << "\" format \"raw\" hint { show on description \"Vanishing File\" } }\n"
                             "pcm.nocard { type hw card 7 device 0 }\n"
                             "pcm.converter { type rate slave { pcm \"nocard\" rate 48000 }"
                             " hint { show on description \"Rate Converter\" } }\n";
    // Read by libasound at its first use, here and in the device lister.
    ::setenv("ALSA_CONFIG_PATH", config.c_str(), 1);

    api->send_N(p, XA_MSG_COMMAND_OUTPUT_MODULES_LIST);
    ASSERT_TRUE(player->waitFor([](const Event& e) {
        return e.code == XA_MSG_NOTIFY_ACK &&
               e.message.data.ack.command == XA_MSG_COMMAND_OUTPUT_MODULES_LIST;
    }));
    std::map<std::string, std::string> outputOf; // description -> output name
    for (const auto& e : player->events())
        if (e.code == XA_MSG_NOTIFY_OUTPUT_DEVICE_INFO)
            outputOf[e.text2] = e.text;
    ASSERT_EQ(outputOf.count("alsa: Vanishing File"), 1u);
    EXPECT_EQ(outputOf.count("alsa: Rate Converter"), 0u) << "a device that cannot play is listed";
    const std::string chosen = outputOf["alsa: Vanishing File"];

    std::filesystem::remove_all(gone);
    const auto file = decoderFixture("stereo_44k_cbr128.mp3");
    const Pcm ref = decodeDirect(file);
    record();
    const size_t from = player->events().size();
    api->send_S(p, XA_MSG_SET_OUTPUT_NAME, chosen.c_str());
    api->send_S(p, XA_MSG_COMMAND_INPUT_OPEN, file.c_str());
    api->send_N(p, XA_MSG_COMMAND_PLAY);
    ASSERT_TRUE(player->waitFor([](const Event& e) {
        return e.code == XA_MSG_NOTIFY_ERROR &&
               e.message.data.error.source == XA_ERROR_SOURCE_OUTPUT;
    }));
    const Event* error = last(XA_MSG_NOTIFY_ERROR);
    EXPECT_NE(error->text.find(chosen), std::string::npos) << error->text;
    EXPECT_NE(error->text.find("system default"), std::string::npos) << error->text;
    ASSERT_TRUE(player->waitFor(
        [](const Event& e) { return e.code == XA_MSG_NOTIFY_OUTPUT_NAME && e.text == kDevice; }));
    player->pump(1s);
    EXPECT_EQ(player->states().back(), XA_PLAYER_STATE_PLAYING);
    for (size_t i = from; i < player->events().size(); ++i)
        EXPECT_FALSE(player->events()[i].code == XA_MSG_NOTIFY_PLAYER_STATE &&
                     player->events()[i].message.data.state == XA_PLAYER_STATE_STOPPED)
            << "the song stopped";
    api->send_N(p, XA_MSG_COMMAND_STOP);
    ASSERT_TRUE(player->waitForState(XA_PLAYER_STATE_STOPPED));
    // The failing device may have taken the first blocks: the recording
    // starts somewhere in the song, and goes on from there unbroken.
    const auto rec = recorded();
    const size_t first = firstSoundFrame(rec);
    size_t at = 0;
    while (at + 64 < ref.samples.size() / 2 && !(sameFrame(rec, first, ref.samples, at) &&
                                                 sameFrame(rec, first + 63, ref.samples, at + 63)))
        ++at;
    const Walk w = walk(rec, first, ref.samples, at);
    EXPECT_EQ(w.mismatch, SIZE_MAX);
    EXPECT_GT(w.refEnd - at, size_t(PulseServer::kRate) / 2)
        << "the default output did not play the song";
}

// The sound server's own output, and ALSA's default device (which reaches
// the same server through ALSA's PulseAudio plug-in where that is set up).
class Devices : public Sound, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override { startServer(GetParam()); }
};

TEST_P(Devices, PauseResume_SilentWhilePaused_NothingLostOrRepeated) {
    const auto file = decoderFixture("stereo_44k_cbr128.mp3");
    const Pcm ref = decodeDirect(file);
    record();
    api->send_S(p, XA_MSG_COMMAND_INPUT_OPEN, file.c_str());
    if (!startPlaying()) {
        GTEST_SKIP() << GetParam() << " cannot be opened here: " << outputError;
    }
    player->pump(300ms);
    constexpr int kCycles = 10;
    for (int i = 0; i < kCycles; ++i) {
        api->send_N(p, XA_MSG_COMMAND_PAUSE);
        ASSERT_TRUE(player->waitForState(XA_PLAYER_STATE_PAUSED));
        player->pump(120ms);
        api->send_N(p, XA_MSG_COMMAND_PLAY);
        ASSERT_TRUE(player->waitForState(XA_PLAYER_STATE_PLAYING));
        player->pump(150ms);
    }
    api->send_N(p, XA_MSG_COMMAND_STOP);
    ASSERT_TRUE(player->waitForState(XA_PLAYER_STATE_STOPPED));
    const auto rec = recorded();

    const Walk w = walk(rec, firstSoundFrame(rec), ref.samples, firstSoundFrame(ref.samples));
    EXPECT_EQ(w.mismatch, SIZE_MAX) << "a sample missing, repeated or changed at recording frame "
                                    << w.mismatch << " (song frame " << w.refEnd << ")";
    EXPECT_EQ(w.gaps, size_t(kCycles)) << "each pause is heard as one silence, and only a pause";
    EXPECT_GT(w.refEnd, size_t(PulseServer::kRate)); // well over a second of the song was heard
}

TEST_P(Devices, Seek_FirstAudioAfterwardsIsFromTheNewPosition) {
    const auto file = decoderFixture("stereo_44k_cbr128.mp3");
    const Pcm ref = decodeDirect(file);
    record();
    api->send_S(p, XA_MSG_COMMAND_INPUT_OPEN, file.c_str());
    if (!startPlaying()) {
        GTEST_SKIP() << GetParam() << " cannot be opened here: " << outputError;
    }
    player->pump(600ms);
    api->send_II(p, XA_MSG_COMMAND_INPUT_SEEK, 300, 400);
    player->pump(500ms);
    api->send_N(p, XA_MSG_COMMAND_STOP);
    ASSERT_TRUE(player->waitForState(XA_PLAYER_STATE_STOPPED));
    const auto rec = recorded();

    // The start of the song up to the seek, then straight on from 3/4.
    const Walk before = walk(rec, firstSoundFrame(rec), ref.samples, firstSoundFrame(ref.samples));
    ASSERT_NE(before.mismatch, SIZE_MAX) << "the seek was not heard";
    EXPECT_GT(before.refEnd, size_t(PulseServer::kRate / 4));
    // libmpg123 lands within a frame of the target; from there on, the
    // song as decoded straight through.
    const size_t target = ref.frames() * 300 / 400;
    size_t landed = SIZE_MAX;
    for (size_t j = target - 2 * 1152; j < target + 2 * 1152 && landed == SIZE_MAX; ++j)
        if (sameFrame(rec, before.mismatch, ref.samples, j) &&
            sameFrame(rec, before.mismatch + 1, ref.samples, j + 1) &&
            sameFrame(rec, before.mismatch + 2, ref.samples, j + 2))
            landed = j;
    ASSERT_NE(landed, SIZE_MAX)
        << "the first audio after the seek is not from near 3/4 of the song";
    EXPECT_NEAR(double(landed), double(target), 1152.0);
    const Walk after = walk(rec, before.mismatch, ref.samples, landed);
    EXPECT_EQ(after.mismatch, SIZE_MAX) << "after the seek, recording frame " << after.mismatch
                                        << " is not song frame " << after.refEnd;
    EXPECT_GT(after.refEnd, landed + PulseServer::kRate / 4);
}

// The corked state of every stream playing into the server, as pactl reports it.
std::vector<bool> corkedStreams(const PulseServer& server) {
    std::vector<bool> corked;
    const std::string command = "pactl -s '" + server.address() + "' list sink-inputs 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    if (!out)
        return corked;
    char line[512];
    while (std::fgets(line, sizeof line, out)) {
        const std::string text = line;
        if (const auto at = text.find("Corked: "); at != std::string::npos)
            corked.push_back(text.compare(at + 8, 3, "yes") == 0);
    }
    pclose(out);
    return corked;
}

// Stopped, the stream stays open but corked, so that the server may let
// the sink sleep; the default device as well as a chosen one.
class IdleDevices : public Sound, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override { startServer(GetParam()); }
};

TEST_P(IdleDevices, Stop_CorksTheStream) {
    api->send_S(p, XA_MSG_COMMAND_INPUT_OPEN, decoderFixture("stereo_44k_cbr128.mp3").c_str());
    if (!startPlaying()) {
        GTEST_SKIP() << GetParam() << " cannot be opened here: " << outputError;
    }
    ASSERT_EQ(corkedStreams(*server), std::vector<bool>{false});
    api->send_N(p, XA_MSG_COMMAND_STOP);
    ASSERT_TRUE(player->waitForState(XA_PLAYER_STATE_STOPPED));
    player->pump(100ms);
    EXPECT_EQ(corkedStreams(*server), std::vector<bool>{true});
}

// Times each thread of this process has been run so far, the caller's and
// libpulse's own ("threaded-ml", which keeps a stopped player's connection)
// left out.
long long ourThreadRuns() {
    long long runs = 0;
    const std::string self = std::to_string(gettid());
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream stat(task.path() / "schedstat"), comm(task.path() / "comm");
        long long cpu = 0, wait = 0, count = 0;
        std::string name;
        if (task.path().filename() != self && stat >> cpu >> wait >> count &&
            std::getline(comm, name) && name != "threaded-ml")
            runs += count;
    }
    return runs;
}

// After the last song the player sleeps as a stopped one does: its stream
// corked once the end has been heard, and no thread of the player woken.
TEST_P(IdleDevices, LastSongEnded_CorksTheStreamAndSleeps) {
    api->send_S(p, XA_MSG_COMMAND_INPUT_OPEN, decoderFixture("join_a_0-2.3s.mp3").c_str());
    if (!startPlaying()) {
        GTEST_SKIP() << GetParam() << " cannot be opened here: " << outputError;
    }
    ASSERT_TRUE(player->waitForState(XA_PLAYER_STATE_EOF));
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (corkedStreams(*server) != std::vector<bool>{true} &&
           std::chrono::steady_clock::now() < until)
        player->pump(50ms);
    ASSERT_EQ(corkedStreams(*server), std::vector<bool>{true})
        << "the end never reached the device's idle";
    player->pump(200ms);
    const long long before = ourThreadRuns();
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(ourThreadRuns() - before, 0) << "wake-ups of the player after the last song";
}

INSTANTIATE_TEST_SUITE_P(Outputs, IdleDevices, ::testing::Values("/dev/wave/0", "/dev/wave/1"));

INSTANTIATE_TEST_SUITE_P(Outputs, Devices, ::testing::Values("/dev/wave/0", "/dev/dsound/0"));

// Two halves of one tone, cut off the MPEG frame grid, played one after the
// other as the playback controller does it: at the end of the first song it
// rewinds that song, opens the next and plays.
class Gapless : public Sound, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        if (std::string(GetParam()) == "wav") {
            PlayerFixture::SetUp();
            api->send_S(p, XA_MSG_SET_OUTPUT_NAME, ("wav:" + wavPath).c_str());
        } else {
            startServer(GetParam());
        }
    }
};

TEST_P(Gapless, NextSongOfTheSameFormat_JoinsWithoutGapOrOverlap) {
    const auto first = decoderFixture("join_a_0-2.3s.mp3");
    const auto second = decoderFixture("join_b_2.3-4.5s.mp3");
    const Pcm a = decodeDirect(first), b = decodeDirect(second);
    // lame's delay and padding, honoured: each half is exactly as long as
    // the audio it was made of.
    ASSERT_EQ(a.frames(), 101430u);
    ASSERT_EQ(b.frames(), 97020u);
    std::vector<int16_t> tone = a.samples;
    tone.insert(tone.end(), b.samples.begin(), b.samples.end());

    const bool sink = server && server->started();
    if (sink)
        record();
    bool opened = false;
    player->onEvent = [&](const Event& e) {
        if (e.code == XA_MSG_NOTIFY_PLAYER_STATE && e.message.data.state == XA_PLAYER_STATE_EOF &&
            !opened) {
            opened = true;
            api->send_II(p, XA_MSG_COMMAND_INPUT_SEEK, 0, 1);
            api->send_S(p, XA_MSG_COMMAND_INPUT_OPEN, second.c_str());
            api->send_N(p, XA_MSG_COMMAND_PLAY);
        }
    };
    api->send_S(p, XA_MSG_COMMAND_INPUT_OPEN, first.c_str());
    if (!startPlaying()) {
        GTEST_SKIP() << GetParam() << " cannot be opened here: " << outputError;
    }
    ASSERT_TRUE(player->waitForState(XA_PLAYER_STATE_EOF));
    ASSERT_TRUE(player->waitForState(XA_PLAYER_STATE_EOF));
    player->onEvent = nullptr;

    std::vector<int16_t> heard;
    if (sink) {
        heard = recorded();
        heard.erase(heard.begin(), heard.begin() + 2 * static_cast<long>(firstSoundFrame(heard)));
        const size_t toneStart = firstSoundFrame(tone);
        tone.erase(tone.begin(), tone.begin() + 2 * static_cast<long>(toneStart));
    } else {
        heard = readWav(wavPath).samples;
    }
    ASSERT_GE(heard.size(), tone.size());
    size_t firstDifference = SIZE_MAX;
    for (size_t i = 0; i < tone.size() && firstDifference == SIZE_MAX; ++i)
        if (heard[i] != tone[i])
            firstDifference = i / 2;
    EXPECT_EQ(firstDifference, SIZE_MAX)
        << "differs from the joined songs at frame " << firstDifference << " (the join is at "
        << a.frames() << ")";
    if (!sink) {
        EXPECT_EQ(heard.size(), tone.size()); // nothing more in the file either
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, Gapless,
                         ::testing::Values("wav", "/dev/wave/0", "/dev/dsound/0"));

// Volume, balance and mute are the stream's volume on the sound server: the
// change is heard at once, not after what the device buffer holds.
TEST_F(Sound, VolumeBalanceMute_HeardAtOnce) {
    struct Case {
        const char* name;
        std::function<void()> change;
        double left, right; // the factors heard afterwards
    };
    const Case cases[] = {
        {"pcm level 50", [&] { api->send_III(p, XA_MSG_SET_OUTPUT_VOLUME, -1, 50, -1); }, 0.5, 0.5},
        {"balance 75", [&] { api->send_III(p, XA_MSG_SET_OUTPUT_VOLUME, 75, -1, -1); }, 0.5, 1.0},
        {"mute", [&] { api->send_N(p, XA_MSG_COMMAND_OUTPUT_MUTE); }, 0.0, 0.0},
    };
    const auto file = decoderFixture("stereo_44k_cbr128.mp3");
    const Pcm ref = decodeDirect(file);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        api->send_III(p, XA_MSG_SET_OUTPUT_VOLUME, 50, 100, 100);
        api->send_N(p, XA_MSG_COMMAND_OUTPUT_UNMUTE);
        api->send_S(p, XA_MSG_COMMAND_INPUT_OPEN, file.c_str());
        record();
        if (!startPlaying()) {
            GTEST_SKIP() << "the sound server's output cannot be opened here: " << outputError;
        }
        player->pump(600ms);
        const auto changed = std::chrono::steady_clock::now();
        c.change();
        player->pump(400ms);
        api->send_N(p, XA_MSG_COMMAND_STOP);
        ASSERT_TRUE(player->waitForState(XA_PLAYER_STATE_STOPPED));
        const double changedAt = recorder->frameAt(changed);
        const auto rec = recorded();
        // The song as decoded, frame by frame, up to the change.
        const size_t recStart = firstSoundFrame(rec), refStart = firstSoundFrame(ref.samples);
        size_t f = recStart;
        while (f < rec.size() / 2 && sameFrame(rec, f, ref.samples, refStart + (f - recStart)))
            ++f;
        ASSERT_LT(f + PulseServer::kRate / 5, rec.size() / 2) << "the change was not heard";
        // Well before the device buffer (400 ms) would have played out; the
        // benchmark measures how soon.
        EXPECT_LT((double(f) - changedAt) / PulseServer::kRate, 0.1);
        // 100 ms on, the new factors hold against the song as decoded.
        const size_t at = f + PulseServer::kRate / 10;
        const size_t song = refStart + (at - recStart);
        double heard[2] = {0, 0}, decoded[2] = {0, 0};
        for (size_t i = 0; i < 4410; ++i)
            for (int ch = 0; ch < 2; ++ch) {
                heard[ch] += std::abs(double(rec[2 * (at + i) + static_cast<size_t>(ch)]));
                decoded[ch] += std::abs(double(ref.at(song + i, ch)));
            }
        EXPECT_NEAR(heard[0] / decoded[0], c.left, 0.02);
        EXPECT_NEAR(heard[1] / decoded[1], c.right, 0.02);
    }
}

// A receiver that answers player state 0 by rewinding (as the playback
// controller does) must never restart a song that replaced another.
class Replacement : public PlayerFixture {};

TEST_F(Replacement, ReplacedInput_NeverRestarts) {
    api->send_S(p, XA_MSG_SET_OUTPUT_NAME, "null:"); // the race needs no sound, only real time
    const std::string files[] = {decoderFixture("stereo_44k_cbr128.mp3"),
                                 decoderFixture("vbr_44k_v2.mp3")};
    player->onEvent = [&](const Event& e) {
        if (e.code == XA_MSG_NOTIFY_PLAYER_STATE &&
            e.message.data.state == XA_PLAYER_STATE_STOPPED) {
            // A busy user-interface thread answers a little later.
            std::this_thread::sleep_for(40ms);
            api->send_II(p, XA_MSG_COMMAND_INPUT_SEEK, 0, 1);
        }
        if (e.code == XA_MSG_NOTIFY_INPUT_STATE && e.message.data.state == XA_INPUT_STATE_OPEN)
            api->send_N(p, XA_MSG_COMMAND_PLAY);
    };
    constexpr int kRounds = 24;
    for (int i = 0; i < kRounds; ++i) {
        api->send_S(p, XA_MSG_COMMAND_INPUT_OPEN, files[i % 2].c_str());
        api->send_N(p, XA_MSG_COMMAND_PLAY);
        // Short and longer turns: the answer to a stop can come at any time.
        player->pump(std::chrono::milliseconds(40 + 30 * (i % 5)));
    }
    player->onEvent = nullptr;
    // Within each song, positions only grow.
    long lastOffset = -1;
    int restarts = 0;
    for (const Event& e : player->events()) {
        if (e.code == XA_MSG_NOTIFY_INPUT_NAME)
            lastOffset = -1;
        if (e.code == XA_MSG_NOTIFY_INPUT_POSITION) {
            const long offset = e.message.data.position.offset;
            restarts += offset < lastOffset;
            lastOffset = offset;
        }
    }
    EXPECT_EQ(restarts, 0);
}

// A server that takes the connection and never answers: the device output
// gives up and reports an error; nothing hangs.
TEST(SoundServer, SilentServer_ErrorNotHang) {
    std::ifstream cards("/proc/asound/cards");
    std::stringstream text;
    text << cards.rdbuf();
    if (cards && text.str().find("no soundcards") == std::string::npos && !text.str().empty()) {
        GTEST_SKIP() << "this machine has a sound card: the output falls back to it and plays";
    }
    const auto dir = makeTempDir("silent");
    const std::string path = (dir / "native").string();
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof addr.sun_path);
    std::copy(path.begin(), path.end(), addr.sun_path);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(fd, 4), 0); // connections wait in the backlog, unanswered
    const char* old = std::getenv("PULSE_SERVER");
    const std::string saved = old ? old : "";
    setenv("PULSE_SERVER", ("unix:" + path).c_str(), 1);

    {
        const XaudioApi* api = xaudio();
        ASSERT_NE(api, nullptr);
        PlayerHarness player(*api);
        api->send_S(player.player(), XA_MSG_SET_OUTPUT_NAME, kDevice);
        api->send_S(player.player(), XA_MSG_COMMAND_INPUT_OPEN,
                    decoderFixture("stereo_44k_cbr128.mp3").c_str());
        api->send_N(player.player(), XA_MSG_COMMAND_PLAY);
        EXPECT_TRUE(player.waitFor([](const Event& e) {
            return e.code == XA_MSG_NOTIFY_ERROR &&
                   e.message.data.error.source == XA_ERROR_SOURCE_OUTPUT;
        }));
        EXPECT_TRUE(player.waitForState(XA_PLAYER_STATE_STOPPED));
    }
    if (old)
        setenv("PULSE_SERVER", saved.c_str(), 1);
    else
        unsetenv("PULSE_SERVER");
    close(fd);
}

} // namespace
} // namespace vardeck::test
