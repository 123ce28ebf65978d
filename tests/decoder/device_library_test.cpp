// The sound outputs (libxaudio_devices.so) looked for beside the decoder
// library, then beside the program: a copy of the library alone in a folder,
// loaded by a program that has no outputs beside it either, says why
// nothing can play, for the device list and for a song.
#include "test_media.h"
#include "testhome.h"
#include "xaudio_loader.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace vardeck::test {
namespace {

TEST(DeviceLibrary, CopyWithoutOutputsAnywhere_ReportsWhyForTheListAndTheSong) {
    namespace fs = std::filesystem;
    // This test program lives in tests/, away from the build's outputs.
    ASSERT_FALSE(
        fs::exists(fs::read_symlink("/proc/self/exe").parent_path() / XA_DEVICE_LIBRARY_NAME));
    const fs::path folder = makeTempDir("program");
    fs::copy_file(programDir() / "libxaudio.so", folder / "libxaudio.so");
    const XaudioApi* api = xaudioAt(folder / "libxaudio.so");
    ASSERT_NE(api, nullptr);
    PlayerHarness player(*api);
    const auto isError = [](const Event& e) { return e.code == XA_MSG_NOTIFY_ERROR; };

    api->send_N(player.player(), XA_MSG_COMMAND_OUTPUT_MODULES_LIST);
    ASSERT_TRUE(player.waitFor(isError)) << "an empty device list without a word";
    const Event listing = *player.lastEvent(XA_MSG_NOTIFY_ERROR);
    EXPECT_EQ(listing.text.rfind("Cannot load the sound outputs", 0), 0u) << listing.text;
    EXPECT_NE(listing.text.find(folder.string()), std::string::npos)
        << "where it looked: " << listing.text;
    EXPECT_EQ(listing.message.data.error.source, XA_ERROR_SOURCE_OUTPUT);

    api->send_S(player.player(), XA_MSG_SET_OUTPUT_NAME, "/dev/wave/0");
    api->send_S(player.player(), XA_MSG_COMMAND_INPUT_OPEN,
                decoderFixture("stereo_44k_cbr128.mp3").c_str());
    api->send_N(player.player(), XA_MSG_COMMAND_PLAY);
    ASSERT_TRUE(player.waitFor(isError))
        << "the song failed without a word"; // waits past the first
    EXPECT_EQ(player.lastEvent(XA_MSG_NOTIFY_ERROR)->text.rfind("Cannot load the sound outputs", 0),
              0u);
    EXPECT_TRUE(player.waitForState(XA_PLAYER_STATE_STOPPED));
}

} // namespace
} // namespace vardeck::test
