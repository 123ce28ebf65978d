// Txaudiomitspectrum in a process without a Qt application: nothing could
// deliver notifications, so construction fails with the hidden-window text.
#include "audio/xaudiomitspectrum.h"

#include <gtest/gtest.h>

TEST(XaudioHiddenWindow, NoApplication_RaisesCannotCreateHiddenWindow) {
    try {
        Txaudiomitspectrum player;
        FAIL() << "constructed without an application object";
    } catch (const EXaudioException& e) {
        EXPECT_STREQ(e.what(), "Cannot Create Hidden Window");
    }
}
