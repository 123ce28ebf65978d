// The real program with a copy of the decoder library alone in its program
// folder (which it loads before the one beside the executable): the sound
// outputs beside the executable play the song.
#include "programprocess.h"
#include "pulseserver.h"

#include <gtest/gtest.h>

using namespace vardeck::test;
namespace fs = std::filesystem;

TEST(DecoderLibrary, CopyAloneInTheProgramFolder_PlaysThroughTheOutputsBesideTheProgram) {
    PulseServer server;
    ASSERT_TRUE(server.started()) << server.failure();
    const fs::path home = makeTempDir("home");
    fs::copy_file(programDir() / "libxaudio.so", home / "libxaudio.so");
    QProcessEnvironment env;
    env.insert("PULSE_SERVER", QString::fromStdString(server.address()));
    SinkRecorder recorder(server);
    ASSERT_TRUE(recorder.recording());
    RunningProgram program({songIn(makeTempDir("songs"))}, env, home);
    ASSERT_TRUE(program.waitUntilListening());
    // Half a second of the song heard at the sound server.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const std::vector<int16_t> samples = recorder.samples();
            return samples.size() / 2 > firstSoundFrame(samples) + PulseServer::kRate / 2;
        },
        10000))
        << "nothing was heard";
    EXPECT_TRUE(program.log().isEmpty()) << program.log().join('\n').toStdString();
}
