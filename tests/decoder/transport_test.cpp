// Transport and notifications: states in order, seeking, stream facts,
// damaged files, errors, volume reports, devices and conversion rules.
#include "player_fixture.h"
#include "test_media.h"
#include "testhome.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <mutex>
#include <tuple>

namespace vardeck::test {
namespace {

using namespace std::chrono_literals;

// Sends commands to a player through the C API and judges it by the notifications that come back
// and by the WAV file it writes. Commands take effect on the player's side later, so a test waits
// for the matching notification before it sends a command that depends on it or reads a result.
// Where samples matter, the output is compared with a direct libmpg123 decode of the same file.
// Tests that provoke an error then play a good file on the same player, to show that it recovers.
class Transport : public PlayerFixture {};

// No Play is sent: opening the input must be enough for the name, state, duration, stream
// parameters and position to arrive.
TEST_F(Transport, OpenReportsInputAndStreamFacts) {
    api->send_S(p, XA_MSG_COMMAND_INPUT_OPEN, decoderFixture("stereo_44k_cbr128.mp3").c_str());
    ASSERT_TRUE(player->waitForCode(XA_MSG_NOTIFY_INPUT_NAME));
    ASSERT_TRUE(player->waitFor([](const Event& e) {
        return e.code == XA_MSG_NOTIFY_INPUT_STATE && e.message.data.state == XA_INPUT_STATE_OPEN;
    }));
    ASSERT_TRUE(player->waitForCode(XA_MSG_NOTIFY_STREAM_DURATION));
    EXPECT_EQ(last(XA_MSG_NOTIFY_STREAM_DURATION)->message.data.duration, 10u);
    ASSERT_TRUE(player->waitForCode(XA_MSG_NOTIFY_STREAM_PARAMETERS));
    const auto& params = last(XA_MSG_NOTIFY_STREAM_PARAMETERS)->message.data.stream_parameters;
    EXPECT_EQ(params.frequency, 44100u);
    EXPECT_EQ(params.bitrate, 128);
    EXPECT_EQ(params.nb_channels, 2);
    ASSERT_TRUE(player->waitForCode(XA_MSG_NOTIFY_INPUT_POSITION));
    EXPECT_EQ(last(XA_MSG_NOTIFY_INPUT_POSITION)->message.data.position.range,
              400u); // the default range
}

TEST_F(Transport, VbrFile_DurationFromXingHeader) {
    // With a varying bitrate, one frame's bitrate and the file size do not give the length; the
    // Xing header's frame count does.
    api->send_S(p, XA_MSG_COMMAND_INPUT_OPEN, decoderFixture("vbr_44k_v2.mp3").c_str());
    ASSERT_TRUE(player->waitForCode(XA_MSG_NOTIFY_STREAM_DURATION));
    EXPECT_EQ(last(XA_MSG_NOTIFY_STREAM_DURATION)->message.data.duration, 6u);
}

TEST_F(Transport, PlayPauseSeekEndStop_StatesInOrder) {
    api->send_S(p, XA_MSG_SET_OUTPUT_NAME, "null:"); // real time
    api->send_S(p, XA_MSG_COMMAND_INPUT_OPEN, decoderFixture("stereo_44k_cbr128.mp3").c_str());
    ASSERT_TRUE(player->waitForCode(XA_MSG_NOTIFY_INPUT_STATE));
    api->send_N(p, XA_MSG_COMMAND_PLAY);
    ASSERT_TRUE(player->waitForState(XA_PLAYER_STATE_PLAYING));
    // A timecode shows that playback is really moving before it is paused.
    ASSERT_TRUE(player->waitForCode(XA_MSG_NOTIFY_INPUT_TIMECODE));
    api->send_N(p, XA_MSG_COMMAND_PAUSE);
    ASSERT_TRUE(player->waitForState(XA_PLAYER_STATE_PAUSED));
    api->send_N(p, XA_MSG_COMMAND_PLAY);
    ASSERT_TRUE(player->waitForState(XA_PLAYER_STATE_PLAYING));
    api->send_II(p, XA_MSG_COMMAND_INPUT_SEEK, 396, 400); // 0.1 s before the end
    // Waiting for offset 396 makes sure the seek has been carried out; otherwise the wait for the
    // end would have to sit through the song in real time.
    ASSERT_TRUE(player->waitFor([](const Event& e) {
        return e.code == XA_MSG_NOTIFY_INPUT_POSITION && e.message.data.position.offset == 396;
    }));
    ASSERT_TRUE(player->waitForState(XA_PLAYER_STATE_EOF, 3000ms));
    const auto* timecode = last(XA_MSG_NOTIFY_INPUT_TIMECODE);
    ASSERT_NE(timecode, nullptr);
    // The seek went to 9.9 s, so a last timecode below 9 s would mean that the clock had not
    // followed it.
    EXPECT_GE(timecode->message.data.timecode.s, 9);
    api->send_N(p, XA_MSG_COMMAND_PLAY); // after the end: from the start
    ASSERT_TRUE(player->waitForState(XA_PLAYER_STATE_PLAYING));
    api->send_N(p, XA_MSG_COMMAND_STOP);
    ASSERT_TRUE(player->waitForState(XA_PLAYER_STATE_STOPPED));
    // Playing, paused, playing, end of file, playing, stopped. Neither the opening nor the seek
    // may add a state of its own.
    EXPECT_EQ(player->states(), (std::vector<int>{1, 2, 1, 3, 1, 0}));
}

// The start waits for this announcement before it loads the rest of the
// program: once per output made, when it has opened, not per Play.
TEST_F(Transport, OutputOpen_AnnouncedOncePerOutputMade) {
    // Counts over all events recorded so far, so the expected figures are running totals: 0, then
    // 1, then 2.
    const auto opened = [&] {
        return std::count_if(player->events().begin(), player->events().end(), [](const Event& e) {
            return e.code == XA_MSG_NOTIFY_OUTPUT_STATE &&
                   e.message.data.state == XA_OUTPUT_STATE_OPEN;
        });
    };
    api->send_S(p, XA_MSG_SET_OUTPUT_NAME, "null:");
    api->send_S(p, XA_MSG_COMMAND_INPUT_OPEN, decoderFixture("stereo_44k_cbr128.mp3").c_str());
    ASSERT_TRUE(player->waitForCode(XA_MSG_NOTIFY_INPUT_STATE));
    // Nothing is expected here, so there is no event to wait for; the pause gives a premature
    // announcement time to show up.
    player->pump(100ms);
    EXPECT_EQ(opened(), 0) << "announced before anything played";
    api->send_N(p, XA_MSG_COMMAND_PLAY);
    ASSERT_TRUE(player->waitForCode(XA_MSG_NOTIFY_OUTPUT_STATE));
    api->send_N(p, XA_MSG_COMMAND_PAUSE);
    ASSERT_TRUE(player->waitForState(XA_PLAYER_STATE_PAUSED));
    api->send_N(p, XA_MSG_COMMAND_PLAY);
    ASSERT_TRUE(player->waitForState(XA_PLAYER_STATE_PLAYING));
    // Pausing and playing again keeps the same output, so the count must still be 1 after a moment
    // for stray announcements.
    player->pump(200ms);
    EXPECT_EQ(opened(), 1);
    // Closed in the middle of playing, the output has to be made again for the song to go on, and
    // that opening is the second announcement.
    api->send_N(p, XA_MSG_COMMAND_OUTPUT_CLOSE);
    player->pump(200ms);
    ASSERT_TRUE(player->waitFor([&](const Event&) { return opened() == 2; }))
        << "a closed output was made anew without its announcement";
    api->send_N(p, XA_MSG_COMMAND_STOP);
    ASSERT_TRUE(player->waitForState(XA_PLAYER_STATE_STOPPED));
}

TEST_F(Transport, SeekToMiddleOfRange_LandsWithinOneFrame) {
    const auto file = decoderFixture("stereo_44k_cbr128.mp3");
    const Pcm reference = decodeDirect(file);
    api->send_S(p, XA_MSG_SET_OUTPUT_NAME, ("wav:" + wavPath).c_str());
    api->send_S(p, XA_MSG_COMMAND_INPUT_OPEN, file.c_str());
    // Sent before Play, so that the WAV file holds nothing from before the landing point. 200 of
    // 400 is the middle of the song, about 5 s in.
    api->send_II(p, XA_MSG_COMMAND_INPUT_SEEK, 200, 400);
    api->send_N(p, XA_MSG_COMMAND_PLAY);
    ASSERT_TRUE(player->waitForState(XA_PLAYER_STATE_EOF));
    const Pcm played = readWav(wavPath);
    // Both decodes end at the same last sample, so the difference in length is the frame where
    // playback began. If the reference has 441000 frames and 220500 were played, it began at
    // 220500. The tolerance of 1152 is one MPEG-1 Layer III frame.
    const double startFrame = double(reference.frames()) - double(played.frames());
    EXPECT_NEAR(startFrame, reference.frames() / 2.0, 1152.0);
    // From where it lands, the same samples as decoding straight through.
    ASSERT_GT(played.samples.size(), 0u);
    // Lined up from the back, since the starting point is known only to within a frame. The match
    // must be exact: a decoder that began without the data carried over from earlier frames would
    // differ in its first samples.
    EXPECT_TRUE(std::equal(played.samples.begin(), played.samples.end(),
                           reference.samples.end() - static_cast<long>(played.samples.size())));
}

TEST_F(Transport, FastDecodeToWav_ReportsRisingPositionsEndingAtTheEnd) {
    ASSERT_TRUE(player->playToEnd(decoderFixture("stereo_44k_cbr128.mp3"), "wav:" + wavPath));
    // Starting at -1 lets a first report of 0 pass. Repeated positions are accepted; a step back
    // is not.
    long previous = -1;
    for (const Event& e : player->events()) {
        if (e.code != XA_MSG_NOTIFY_INPUT_POSITION)
            continue;
        EXPECT_GE(long(e.message.data.position.offset), previous);
        previous = e.message.data.position.offset;
    }
    // However fast it decodes, the last reports are the end of the song.
    EXPECT_EQ(previous, 400);
    const auto& timecode = last(XA_MSG_NOTIFY_INPUT_TIMECODE)->message.data.timecode;
    // Put together in hundredths of a second, with f as the hundredths: 10 s and f = 0 give 10 *
    // 100 = 1000, the full length of the song.
    EXPECT_EQ(timecode.h * 360000 + timecode.m * 6000 + timecode.s * 100 + timecode.f, 1000);
}

TEST_F(Transport, DamagedFiles_PlayWhatDecodesAndEnd) {
    const auto good = readBytes(decoderFixture("stereo_44k_cbr128.mp3"));
    const Pcm reference = decodeDirect(decoderFixture("stereo_44k_cbr128.mp3"));
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        double minShare, maxShare; // of the intact song's frames
    };
    auto truncated = good;
    // At a constant bitrate, 60% of the bytes hold about 60% of the frames, hence the bounds of
    // 0.55 and 0.65.
    truncated.resize(good.size() * 6 / 10);
    auto garbled = good;
    // i walks the file from the 40% mark while n counts the 8000 bytes overwritten. 10 s at 128
    // kbit/s is about 160000 bytes, so the damage covers some 64000 to 72000, about half a second
    // or 5% of the song. The lower bound of 0.85 leaves room for losses while the decoder finds
    // its way back.
    for (size_t i = good.size() * 4 / 10, n = 0; n < 8000; ++i, ++n)
        garbled[i] = static_cast<uint8_t>(n * 37 + 11);
    const Case cases[] = {{"truncated at 60%", truncated, 0.55, 0.65},
                          {"8 KB garbled at 40%", garbled, 0.85, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = (makeTempDir("damaged") / "song.mp3").string();
        writeBytes(path, c.bytes);
        // Each case gets a player of its own, so that nothing left from one damaged file affects
        // the next.
        PlayerHarness fresh(*api);
        ASSERT_TRUE(fresh.playToEnd(path, "wav:" + wavPath));
        const double share = double(readWav(wavPath).frames()) / double(reference.frames());
        EXPECT_GE(share, c.minShare);
        EXPECT_LE(share, c.maxShare);
    }
}

TEST_F(Transport, InputErrors_ReportedAndPlayerStaysUsable) {
    struct Case {
        const char* name;
        std::string input;
        int code;
    };
    const auto noise = (makeTempDir("noise") / "noise.mp3").string();
    std::vector<uint8_t> bytes(20000);
    // A fixed formula rather than random numbers, so that each run offers the decoder the same
    // bytes.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>((i * 7919u) >> 3 ^ 0x5A);
    writeBytes(noise, bytes);
    const Case cases[] = {
        {"missing file", "/nonexistent/folder/song.mp3", XA_ERROR_NO_SUCH_FILE},
        {"not MPEG audio", noise, XA_ERROR_OPEN_FAILED},
        {"unknown scheme", "gopher://127.0.0.1/song.mp3", XA_ERROR_UNSUPPORTED_SCHEME},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        api->send_S(p, XA_MSG_COMMAND_INPUT_OPEN, c.input.c_str());
        ASSERT_TRUE(player->waitForCode(XA_MSG_NOTIFY_ERROR, 2000ms));
        EXPECT_EQ(last(XA_MSG_NOTIFY_ERROR)->message.data.error.code, c.code);
        // The text has to name the input, as the code alone does not tell which address or file
        // failed.
        EXPECT_NE(last(XA_MSG_NOTIFY_ERROR)->text.find(c.input), std::string::npos);
        // A failed open gives two notifications: the error with its cause, then a NACK that names
        // the refused command.
        ASSERT_TRUE(player->waitForCode(XA_MSG_NOTIFY_NACK, 2000ms));
        EXPECT_EQ(last(XA_MSG_NOTIFY_NACK)->message.data.nack.command, XA_MSG_COMMAND_INPUT_OPEN);
    }
    // The same player, after three failed opens, must still play a song to its end.
    EXPECT_TRUE(player->playToEnd(decoderFixture("vbr_44k_v2.mp3"), "wav:" + wavPath));
}

TEST_F(Transport, MissingOutputDevice_ReportsErrorAndStops) {
    api->send_S(p, XA_MSG_SET_OUTPUT_NAME, "/dev/wave/99");
    api->send_S(p, XA_MSG_COMMAND_INPUT_OPEN, decoderFixture("vbr_44k_v2.mp3").c_str());
    api->send_N(p, XA_MSG_COMMAND_PLAY);
    ASSERT_TRUE(player->waitForCode(XA_MSG_NOTIFY_ERROR));
    // The input is a good file, so the error has to be put down to the output.
    EXPECT_EQ(last(XA_MSG_NOTIFY_ERROR)->message.data.error.source, XA_ERROR_SOURCE_OUTPUT);
    ASSERT_TRUE(player->waitForState(XA_PLAYER_STATE_STOPPED));
    EXPECT_TRUE(player->playToEnd(decoderFixture("vbr_44k_v2.mp3"), "wav:" + wavPath));
}

TEST_F(Transport, DefaultOutput_PlaysOrReportsErrorWithoutBlocking) {
    // Machines without sound report an error; machines with sound play.
    api->send_S(p, XA_MSG_SET_OUTPUT_NAME, "/dev/wave/0");
    api->send_S(p, XA_MSG_COMMAND_INPUT_OPEN, decoderFixture("vbr_44k_v2.mp3").c_str());
    api->send_N(p, XA_MSG_COMMAND_PLAY);
    // Either outcome ends the wait: an error, or a timecode that has reached one second, which
    // shows that the device takes samples.
    EXPECT_TRUE(player->waitFor([](const Event& e) {
        return e.code == XA_MSG_NOTIFY_ERROR ||
               (e.code == XA_MSG_NOTIFY_INPUT_TIMECODE && e.message.data.timecode.s >= 1);
    }));
    const auto started = std::chrono::steady_clock::now();
    // Deletes the player while it may still be playing to a real device; this must not wait for
    // the song to finish.
    player.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
}

TEST_F(Transport, VolumeNotifications_OnlyForChangedValues) {
    // Picks out the volume codes in order of arrival. It relies on their values lying together,
    // from XA_MSG_NOTIFY_OUTPUT_VOLUME to XA_MSG_NOTIFY_OUTPUT_MASTER_LEVEL.
    auto volumeEvents = [&] {
        std::vector<int> codes;
        for (const auto& e : player->events())
            if (e.code >= XA_MSG_NOTIFY_OUTPUT_VOLUME &&
                e.code <= XA_MSG_NOTIFY_OUTPUT_MASTER_LEVEL)
                codes.push_back(e.code);
        return codes;
    };
    // The player answers a ping with a pong of the same tag once it has dealt with the commands
    // sent before it. Without this, an empty list could just mean that the volume commands were
    // still waiting. Each call needs a new tag, or an earlier pong could satisfy the wait.
    auto sync = [&](int tag) {
        api->send_I(p, XA_MSG_COMMAND_PING, tag);
        ASSERT_TRUE(player->waitFor([tag](const Event& e) {
            return e.code == XA_MSG_NOTIFY_PONG && e.message.data.tag == uint32_t(tag);
        }));
    };
    api->send_III(p, XA_MSG_SET_OUTPUT_VOLUME, 50, 100, 100); // the defaults
    // -1 leaves a value as it is, so this command changes nothing either.
    api->send_III(p, XA_MSG_SET_OUTPUT_VOLUME, -1, -1, -1);
    sync(1);
    EXPECT_TRUE(volumeEvents().empty());
    // The arguments are balance, PCM level and master level. Two of them change, which gives the
    // general volume event and one for each changed value; the PCM level stays at 100 and has no
    // event.
    api->send_III(p, XA_MSG_SET_OUTPUT_VOLUME, 30, -1, 80);
    sync(2);
    EXPECT_EQ(volumeEvents(),
              (std::vector<int>{XA_MSG_NOTIFY_OUTPUT_VOLUME, XA_MSG_NOTIFY_OUTPUT_BALANCE,
                                XA_MSG_NOTIFY_OUTPUT_MASTER_LEVEL}));
    const auto& v = last(XA_MSG_NOTIFY_OUTPUT_MASTER_LEVEL)->message.data.volume;
    EXPECT_EQ(v.master_level, 80);
    EXPECT_EQ(v.pcm_level, 100);
    EXPECT_EQ(v.balance, 30);
    // The balance must also be found at index 2 of the raw view, for callers that read the message
    // by position.
    EXPECT_EQ(v.balance, last(XA_MSG_NOTIFY_OUTPUT_MASTER_LEVEL)->message.data.raw[2]);
}

TEST_F(Transport, VersionAndOutputDevices) {
    // The shift drops the lowest byte and leaves major and minor: version 3.8 gives 0x0308,
    // whatever the last part is.
    EXPECT_EQ(api->xaudio_get_version(XA_API_ID_SYNC) >> 8, 0x0308u);
    EXPECT_STRNE(api->xaudio_error_string(XA_ERROR_NO_OUTPUT_DEVICE), "");
    api->send_N(p, XA_MSG_COMMAND_OUTPUT_MODULES_LIST);
    // The ACK closes the listing, so the device events are complete when it arrives.
    ASSERT_TRUE(player->waitForCode(XA_MSG_NOTIFY_ACK));
    std::vector<std::string> names;
    for (const auto& e : player->events())
        if (e.code == XA_MSG_NOTIFY_OUTPUT_DEVICE_INFO)
            names.push_back(e.text);
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names.front(), "/dev/wave/0");
    EXPECT_EQ(names.back(), "/dev/dsound/0");
    // All names but the last are wave devices numbered without gaps: a list of three is
    // /dev/wave/0, /dev/wave/1, /dev/dsound/0.
    for (size_t i = 0; i + 1 < names.size(); ++i)
        EXPECT_EQ(names[i], "/dev/wave/" + std::to_string(i));
}

TEST_F(Transport, PostedMessages_ConvertOnceAndOnlyForTheirPlayer) {
    // Filled from the other player's thread and read from the test's, hence the mutex.
    struct Sink {
        std::mutex mutex;
        std::vector<std::tuple<uint32_t, uintptr_t, intptr_t>> posted;
    } sink;
    // The lambda captures nothing, so that it can serve as a plain function pointer; the sink
    // reaches it as the context argument instead. Target and sink must outlive the other player,
    // which may post until it is deleted.
    XA_NotificationTarget target{[](void* c, uint32_t m, uintptr_t w, intptr_t l) {
                                     auto* s = static_cast<Sink*>(c);
                                     std::lock_guard lock(s->mutex);
                                     s->posted.emplace_back(m, w, l);
                                 },
                                 &sink};
    XA_NotificationTarget* pointer = &target;
    XA_Player* other = nullptr;
    ASSERT_EQ(api->player_new(&other, &pointer), XA_SUCCESS);
    api->send_S(other, XA_MSG_GET_OUTPUT_NAME, "");
    player->pump(200ms); // other's thread posts meanwhile
    std::tuple<uint32_t, uintptr_t, intptr_t> outputName;
    {
        // Held just long enough to copy one entry out; the callback takes the same mutex, and the
        // player's thread would block on it.
        std::lock_guard lock(sink.mutex);
        ASSERT_GE(sink.posted.size(), 2u); // READY, OUTPUT_NAME, ACK
        outputName = sink.posted[1];
    }
    XA_Message m{};
    const auto [message, wparam, lparam] = outputName;
    // A refused attempt by the wrong player must not use the message up: the next line still
    // converts it for its owner.
    EXPECT_NE(api->params_to_message(p, &m, message, wparam, lparam), 0); // not this player's
    ASSERT_EQ(api->params_to_message(other, &m, message, wparam, lparam), 0);
    EXPECT_EQ(m.code, XA_MSG_NOTIFY_OUTPUT_NAME);
    EXPECT_STREQ(m.data.name, "/dev/wave/0");
    EXPECT_NE(api->params_to_message(other, &m, message, wparam, lparam), 0); // already converted
    // Parameters that no player posted must be refused as well.
    EXPECT_NE(api->params_to_message(other, &m, 0x400, 0, 0), 0);
    EXPECT_EQ(api->player_delete(other), XA_SUCCESS);
    // The variable still holds the old handle; a command sent to it has to come back with an error
    // code.
    EXPECT_EQ(api->send_N(other, XA_MSG_COMMAND_PLAY), XA_ERROR_INVALID_HANDLE);
}

// The reported priority is the one in force, and the decoding thread is
// never left at a priority the process cannot take back.
TEST_F(Transport, Priority_ReportsWhatIsInForce_NeverStranded) {
    EXPECT_EQ(api->player_get_priority(p), 3); // a normal thread
    int reported = 3;
    // Goes above normal, down to the lowest, up step by step, and back to 3. The call may succeed
    // without the level being taken, so the level read back must be either the new one or the one
    // before.
    for (const int level : {4, 0, 1, 2, 3, 4, 3}) {
        ASSERT_EQ(api->player_set_priority(p, level), XA_SUCCESS);
        const int now = api->player_get_priority(p);
        EXPECT_TRUE(now == level || now == reported) << "set " << level << ", reported " << now;
        reported = now;
    }
    // This holds even where the process may not raise a priority: going down to 0 must then leave
    // 3 in force, since the way back up would be barred.
    EXPECT_EQ(reported, 3) << "back to normal after going down";
    // Levels run from 0 to 4, so 5 is the first one out of range.
    EXPECT_EQ(api->player_set_priority(p, 5), XA_ERROR_INVALID_PARAMETERS);
}

} // namespace
} // namespace vardeck::test
