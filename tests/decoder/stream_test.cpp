// Internet streams from a loopback server: ICY titles, cut connections,
// refused and unknown addresses, and a prompt player_delete.
#include "http_test_server.h"
#include "player_fixture.h"
#include "test_media.h"
#include "testhome.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace vardeck::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class Stream : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        song = readBytes(decoderFixture("stereo_44k_cbr128.mp3"));
    }

    std::vector<uint8_t> song;
};

// Where `part` starts inside `whole`, comparing a run of frames exactly.
long findFrames(const Pcm& whole, const Pcm& part, size_t from, size_t count) {
    const auto begin = part.samples.begin() + static_cast<long>(from * 2);
    const auto it = std::search(whole.samples.begin(), whole.samples.end(), begin,
                                begin + static_cast<long>(count * 2));
    return it == whole.samples.end() ? -1 : static_cast<long>(it - whole.samples.begin()) / 2;
}

TEST_F(Stream, IcyStream_PlaysCleanAudioAndReportsTitle) {
    // Titles arrive as UTF-8; stations that send Windows-1252 are converted.
    const std::pair<std::string, std::string> titles[] = {
        {"Vardeck Test Title", "Vardeck Test Title"},
        {"Beyonc\xe9 \x96 D\xe9j\xe0 Vu \x80", "Beyonc\u00e9 \u2013 D\u00e9j\u00e0 Vu \u20ac"},
        {"Bj\u00f6rk \u2013 J\u00f3ga", "Bj\u00f6rk \u2013 J\u00f3ga"}};
    for (const auto& [sent, shown] : titles) {
        HttpTestServer server({.body = song, .title = sent});
        ASSERT_TRUE(player->playToEnd(server.url(), "wav:" + wavPath));
        EXPECT_NE(server.request().find("Icy-MetaData: 1"), std::string::npos);
        bool titled = false;
        for (const auto& e : player->events())
            for (const auto& [name, value] : e.properties)
                titled |= name == "StreamTitle" && value == shown;
        EXPECT_TRUE(titled) << shown;
    }

    // Metadata blocks must not reach the decoder: the middle of the stream
    // decodes to exactly the samples of the file.
    const Pcm reference = decodeDirect(decoderFixture("stereo_44k_cbr128.mp3"));
    const Pcm played = readWav(wavPath);
    ASSERT_GT(played.frames(), reference.frames() * 9 / 10);
    EXPECT_GE(findFrames(reference, played, played.frames() / 2, 20000), 0);
}

// Shoutcast servers answer "ICY 200 OK" in place of an HTTP status line; its
// headers are headers (the metadata interval, the station's name), not audio.
TEST_F(Stream, ShoutcastStatusLine_PlaysWithTitleAndStation) {
    HttpTestServer server({.body = song, .statusLine = "ICY 200 OK"});
    ASSERT_TRUE(player->playToEnd(server.url(), "wav:" + wavPath));
    const Event* error = player->lastEvent(XA_MSG_NOTIFY_ERROR);
    EXPECT_EQ(error, nullptr) << (error ? error->text : "");
    bool titled = false, named = false;
    for (const auto& e : player->events())
        for (const auto& [name, value] : e.properties) {
            titled |= name == "StreamTitle" && value == "Vardeck Test Title";
            named |= name == "icy-name" && value == "Vardeck Test Radio";
        }
    EXPECT_TRUE(titled);
    EXPECT_TRUE(named);
    const Pcm reference = decodeDirect(decoderFixture("stereo_44k_cbr128.mp3"));
    const Pcm played = readWav(wavPath);
    ASSERT_GT(played.frames(), reference.frames() * 9 / 10);
    EXPECT_GE(findFrames(reference, played, played.frames() / 2, 20000), 0);
}

// A song behind an ID3v2 tag of `padding` zero bytes (a large cover picture
// would be as long).
std::vector<uint8_t> behindId3v2Tag(const std::vector<uint8_t>& song, size_t padding) {
    std::vector<uint8_t> bytes{'I',
                               'D',
                               '3',
                               3,
                               0,
                               0,
                               uint8_t(padding >> 21 & 0x7f),
                               uint8_t(padding >> 14 & 0x7f),
                               uint8_t(padding >> 7 & 0x7f),
                               uint8_t(padding & 0x7f)};
    bytes.resize(bytes.size() + padding, 0);
    bytes.insert(bytes.end(), song.begin(), song.end());
    return bytes;
}

// A server that sends what is not MPEG audio, labelled audio/mpeg, from the
// start or after a song: the player gives up after a few megabytes without
// a frame, with an error, rather than reading it all. An ID3v2 tag longer
// than that at the start is no reason to give up.
TEST_F(Stream, ZerosLabelledMpegAudio_GivenUpAfterAFewMegabytes) {
    constexpr size_t kZeros = 256u << 20;
    struct Case {
        const char* name;
        std::vector<uint8_t> body;
        size_t zeros;
        bool givesUp;
    };
    const Case cases[] = {
        {"zeros only", {}, kZeros, true},
        {"zeros after a song", song, kZeros, true},
        {"a song behind a 6 MB tag", behindId3v2Tag(song, 6u << 20), 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerHarness player(*api);
        HttpTestServer server({.body = c.body, .zeros = c.zeros});
        api->send_S(player.player(), XA_MSG_SET_OUTPUT_NAME, ("wav:" + wavPath).c_str());
        api->send_S(player.player(), XA_MSG_COMMAND_INPUT_OPEN, server.url().c_str());
        api->send_N(player.player(), XA_MSG_COMMAND_PLAY);
        ASSERT_TRUE(player.waitFor(
            [](const Event& e) {
                return e.code == XA_MSG_NOTIFY_ERROR ||
                       (e.code == XA_MSG_NOTIFY_PLAYER_STATE &&
                        e.message.data.state == XA_PLAYER_STATE_EOF);
            },
            20000ms));
        const Event* error = player.lastEvent(XA_MSG_NOTIFY_ERROR);
        if (!c.givesUp) {
            EXPECT_EQ(error, nullptr) << error->text;
            continue;
        }
        ASSERT_NE(error, nullptr) << "the stream was read to its end without a word";
        EXPECT_NE(error->text.find("No MPEG audio found in " + server.url()), std::string::npos)
            << error->text;
        EXPECT_LT(server.sentBytes(), c.body.size() + (32u << 20))
            << "read on far past the allowance";
        if (!c.body.empty()) {
            // The output is complete once the player has stopped.
            ASSERT_TRUE(player.waitForState(XA_PLAYER_STATE_STOPPED));
            EXPECT_GT(readWav(wavPath).frames(), 400000u) << "the song before the zeros plays";
        }
    }
}

TEST_F(Stream, ConnectionCutMidStream_ReconnectsAndPlaysOn) {
    // The first connection is cut halfway; the station answers again.
    HttpTestServer server({.body = song, .cutAfter = song.size() / 2, .cutConnections = 1});
    ASSERT_TRUE(player->playToEnd(server.url(), "wav:" + wavPath));
    EXPECT_EQ(player->lastEvent(XA_MSG_NOTIFY_ERROR), nullptr);
    int titles = 0;
    bool reported = false;
    for (const auto& e : player->events())
        for (const auto& [name, value] : e.properties) {
            titles += name == "StreamTitle";
            reported |= name == "Reconnects" && value == "1";
        }
    EXPECT_TRUE(reported);
    EXPECT_EQ(titles, 2) << "the titles go on after the reconnection";
    // Half the song, then (this station starts over) the whole of it.
    const Pcm reference = decodeDirect(decoderFixture("stereo_44k_cbr128.mp3"));
    const Pcm played = readWav(wavPath);
    EXPECT_GT(played.frames(), reference.frames() * 14 / 10);
    EXPECT_GE(findFrames(reference, played, played.frames() - 44100, 20000), 0);
}

TEST_F(Stream, ConnectionCutAgainAndAgain_GivesErrorWithoutHang) {
    HttpTestServer server({.body = song, .cutAfter = song.size() / 2});
    api->send_S(p, XA_MSG_SET_OUTPUT_NAME, ("wav:" + wavPath).c_str());
    api->send_S(p, XA_MSG_COMMAND_INPUT_OPEN, server.url().c_str());
    api->send_N(p, XA_MSG_COMMAND_PLAY);
    ASSERT_TRUE(player->waitForState(XA_PLAYER_STATE_PLAYING));
    ASSERT_TRUE(player->waitForCode(XA_MSG_NOTIFY_ERROR));
    EXPECT_EQ(last(XA_MSG_NOTIFY_ERROR)->message.data.error.code, XA_ERROR_STREAM_CUT);
    ASSERT_TRUE(player->waitForState(XA_PLAYER_STATE_STOPPED));
    // What arrived was played: the first half, and again on each try.
    EXPECT_GT(readWav(wavPath).frames(), 44100u * 3);
}

TEST_F(Stream, UnknownSchemeAndClosedPort_FailAtOnce) {
    const std::string addresses[] = {
        "rtsp://127.0.0.1/radio",
        "http://127.0.0.1:" + std::to_string(HttpTestServer::closedPort()) + "/x.mp3"};
    for (const auto& address : addresses) {
        SCOPED_TRACE(address);
        const auto started = Clock::now();
        api->send_S(p, XA_MSG_COMMAND_INPUT_OPEN, address.c_str());
        ASSERT_TRUE(player->waitForCode(XA_MSG_NOTIFY_ERROR, 3000ms));
        EXPECT_LT(Clock::now() - started, 2s);
        ASSERT_TRUE(player->waitFor([](const Event& e) {
            return e.code == XA_MSG_NOTIFY_INPUT_STATE &&
                   e.message.data.state != XA_INPUT_STATE_OPEN;
        }));
    }
}

TEST_F(Stream, SilentServer_DeleteReturnsPromptly) {
    HttpTestServer server({.body = song, .silent = true});
    api->send_S(p, XA_MSG_COMMAND_INPUT_OPEN, server.url().c_str());
    api->send_N(p, XA_MSG_COMMAND_PLAY);
    player->pump(300ms);
    const auto started = Clock::now();
    player.reset();
    EXPECT_LT(Clock::now() - started, 1s);
}

} // namespace
} // namespace vardeck::test
