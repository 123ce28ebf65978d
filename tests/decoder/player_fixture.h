// A fixture with one player of the real decoder library and a WAV path in a
// fresh folder, shared by the tests that drive a player end to end.
#pragma once

#include "testhome.h"
#include "xaudio_loader.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace vardeck::test {

class PlayerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        api = xaudio();
        ASSERT_NE(api, nullptr);
        player = std::make_unique<PlayerHarness>(*api);
        p = player->player();
        wavPath = (makeTempDir("wav") / "out.wav").string();
    }

    const Event* last(int code) const { return player->lastEvent(code); }

    const XaudioApi* api = nullptr;
    std::unique_ptr<PlayerHarness> player;
    XA_Player* p = nullptr;
    std::string wavPath;
};

} // namespace vardeck::test
