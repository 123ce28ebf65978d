// A private PulseAudio server with the player on its null sink, recorded
// from the sink's monitor, and a walk that matches a recording with the
// decoded song frame by frame.
#pragma once

#include "player_fixture.h"
#include "pulseserver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vardeck::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kDevice = "/dev/wave/0";

// A recording compared with the decoded song it should hold: matched frame
// by frame, where frames of silence (a pause, a gap) may come in between.
struct Walk {
    size_t refEnd = 0;          // reference frames heard, in order
    size_t gaps = 0;            // stretches of silence between heard audio
    size_t mismatch = SIZE_MAX; // recording frame that fits nowhere
};

bool sameFrame(const std::vector<int16_t>& a, size_t i, const std::vector<int16_t>& b, size_t j) {
    return a[2 * i] == b[2 * j] && a[2 * i + 1] == b[2 * j + 1];
}

Walk walk(const std::vector<int16_t>& rec, size_t recFrom, const std::vector<int16_t>& ref,
          size_t refFrom) {
    Walk w;
    w.refEnd = refFrom;
    const size_t recFrames = rec.size() / 2, refFrames = ref.size() / 2;
    size_t silentRun = 0;
    for (size_t i = recFrom; i < recFrames && w.refEnd < refFrames; ++i) {
        if (sameFrame(rec, i, ref, w.refEnd)) {
            // Ten milliseconds of silence count as a gap; shorter runs of
            // zeros occur in the tones themselves.
            if (silentRun > PulseServer::kRate / 100)
                ++w.gaps;
            silentRun = 0;
            ++w.refEnd;
        } else if (rec[2 * i] == 0 && rec[2 * i + 1] == 0) {
            ++silentRun;
        } else {
            w.mismatch = i;
            break;
        }
    }
    return w;
}

class Sound : public PlayerFixture {
protected:
    void SetUp() override { startServer(kDevice); }
    void startServer(const std::string& output) {
        server = std::make_unique<PulseServer>();
        if (!server->started()) {
            GTEST_SKIP() << "no PulseAudio server for sound tests: " << server->failure();
        }
        PlayerFixture::SetUp();
        api->send_S(p, XA_MSG_SET_OUTPUT_NAME, output.c_str());
    }
    // Plays; false (with the reason in `outputError`) when the output
    // cannot be opened, as ALSA's default device where there is none.
    bool startPlaying() {
        const size_t from = player->events().size();
        api->send_N(p, XA_MSG_COMMAND_PLAY);
        if (!player->waitForState(XA_PLAYER_STATE_PLAYING))
            return false;
        player->pump(150ms); // the device opens with the first audio
        for (size_t i = from; i < player->events().size(); ++i) {
            const Event& e = player->events()[i];
            if (e.code == XA_MSG_NOTIFY_ERROR &&
                e.message.data.error.source == XA_ERROR_SOURCE_OUTPUT) {
                outputError = e.text;
                return false;
            }
        }
        return true;
    }
    std::string outputError;
    void TearDown() override {
        player.reset(); // closes the stream before the server goes
        recorder.reset();
        server.reset();
    }

    void record() {
        recorder = std::make_unique<SinkRecorder>(*server);
        ASSERT_TRUE(recorder->recording());
    }
    // Stops the recording a little after the sound should have ended: the
    // end of a song plays out of the device buffer (400 ms).
    std::vector<int16_t> recorded() {
        player->pump(600ms);
        recorder->stop();
        return recorder->samples();
    }

    std::unique_ptr<PulseServer> server;
    std::unique_ptr<SinkRecorder> recorder;
};

} // namespace
} // namespace vardeck::test
