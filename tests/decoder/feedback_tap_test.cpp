// The sample tap's module list: registering the same function again (the
// player component does on every state change) replaces its module.
#include "feedback_tap.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Registers functions with the sample tap as text holding their address, and checks how many
// modules it keeps and which one is fed. Registering one address again keeps the module count,
// another address adds a module. Only handler raises this counter, so it tells which module
// received a block.
int g_calls = 0;
int probe(const char* name) {
    return std::strcmp(name, "Visualisation") == 0 ? 0 : -1;
}
int handler(void*, const XA_FeedbackSamples*) {
    return ++g_calls, 0;
}
int registerModule(XA_FeedbackModule* module) {
    module->api_version = XA_VERSION_PACK(3, 8, 0);
    module->probe = probe;
    module->sample_handler = handler;
    return 0;
}
int otherHandler(void*, const XA_FeedbackSamples*) {
    return 0;
}
int registerOther(XA_FeedbackModule* module) {
    module->sample_handler = otherHandler;
    return 0;
}

// Writes the address in upper-case hexadecimal without 0x: function 0x5A10 becomes
// "function@5A10". Even a 64-bit address needs only 26 characters with the terminator.
std::string textOf(int (*function)(XA_FeedbackModule*)) {
    char text[64];
    std::snprintf(text, sizeof text, "function@%" PRIXPTR, reinterpret_cast<uintptr_t>(function));
    return text;
}

} // namespace

TEST(FeedbackTap, SameRegistrationReplacesItsModule) {
    xaudio::FeedbackTap tap;
    std::string error;
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(tap.registerModule(textOf(registerModule), error), XA_SUCCESS) << error;
        ASSERT_EQ(tap.selectModule("Visualisation"), XA_SUCCESS);
        ASSERT_EQ(tap.start(), XA_SUCCESS);
    }
    EXPECT_EQ(tap.moduleCount(), 1u);
    ASSERT_EQ(tap.registerModule(textOf(registerOther), error), XA_SUCCESS) << error;
    EXPECT_EQ(tap.moduleCount(), 2u) << "another function is another module";

    // Registering the first again selects it: its handler gets the blocks.
    ASSERT_EQ(tap.registerModule(textOf(registerModule), error), XA_SUCCESS);
    EXPECT_EQ(tap.moduleCount(), 2u);
    // 128 stereo frames take 256 samples, the size deliver is told to read.
    const int16_t samples[256] = {};
    g_calls = 0;
    tap.deliver(samples, 128, 2, 44100);
    EXPECT_EQ(g_calls, 1);
}
