// A stand-in decoder library for the component's tests: every entry point of
// xaudio.h, a log of the calls made, and controls (xaudio_stub_*) that set the
// reported version, make steps fail, post chosen notifications from another
// thread and feed sample blocks to a registered sample tap. Built with
// XAUDIO_STUB_WITHOUT_SYMBOLS it lacks two entry points.
#include "xaudio.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Only its address matters: player_new hands it out as the opaque player handle, and no entry
// point looks inside.
struct StubPlayer {
    int unused = 0;
};

// What a test can find out about an analyser through its bands: which one it is, in order of
// creation, and how many samples it got last.
struct StubAnalyzer {
    int serial = 0;
    int lastCount = 0;
};

// One state for the whole stub, shared by the controls, the entry points and the threads that
// post. The mutex covers the call log and the message slots.
struct StubState {
    std::mutex mutex;
    uint32_t apiVersion = XA_VERSION_PACK(3, 8, 1);
    int playerNewResult = 0;
    int fftNewFailFrom = 0; // the n-th fft_analyzer_new call and later ones fail; 0 never
    int fftNewCalls = 0;
    int priority = 2;
    int analyzerSerial = 0;
    StubPlayer player;
    // Set by a successful player_new and cleared by player_delete; while it is null, posted
    // messages are dropped.
    const XA_NotificationTarget* target = nullptr;
    // Slots are only appended until the next reset, so the index sent with a notification stays
    // valid however late it is converted.
    std::vector<XA_Message> slots;
    std::vector<std::string> calls;
    XA_FeedbackModule feedback{};
    bool feedbackRegistered = false;
};

StubState& stub() {
    // Built on first use, so it exists whichever entry point is called first.
    static StubState state;
    return state;
}

// Takes the mutex itself. A caller already holding it would block for good, as std::mutex cannot
// be locked twice by one thread.
void logCall(const std::string& call) {
    std::lock_guard lock(stub().mutex);
    stub().calls.push_back(call);
}

std::string text(const char* s) {
    // A std::string must not be built from a null pointer, so null is logged as a word of its own.
    return s ? s : "(null)";
}

} // namespace

extern "C" {

// ---- controls used by the tests ---------------------------------------

XA_EXPORT void xaudio_stub_reset() {
    StubState& s = stub();
    std::lock_guard lock(s.mutex);
    s.apiVersion = XA_VERSION_PACK(3, 8, 1);
    s.playerNewResult = 0;
    s.fftNewFailFrom = 0;
    s.fftNewCalls = 0;
    // The next analyser gets serial 1 again, so tests can expect fixed serials.
    s.analyzerSerial = 0;
    s.priority = 2;
    s.target = nullptr;
    s.slots.clear();
    s.calls.clear();
    s.feedback = {};
    s.feedbackRegistered = false;
}

XA_EXPORT void xaudio_stub_set_api_version(uint32_t version) {
    stub().apiVersion = version;
}
XA_EXPORT void xaudio_stub_set_player_new_result(int result) {
    stub().playerNewResult = result;
}
// Counted from 1 since the last reset: with 2, the first analyser is created and every later
// attempt fails.
XA_EXPORT void xaudio_stub_fail_fft_new_from(int call) {
    stub().fftNewFailFrom = call;
}

XA_EXPORT int xaudio_stub_call_count() {
    std::lock_guard lock(stub().mutex);
    return static_cast<int>(stub().calls.size());
}

XA_EXPORT const char* xaudio_stub_call(int index) {
    std::lock_guard lock(stub().mutex);
    // The text still belongs to the log, so copy it before another call is logged or the stub is
    // reset. An index outside the log throws.
    return stub().calls.at(static_cast<std::size_t>(index)).c_str();
}

// Posts a raw window message from another thread, as the library's threads do.
XA_EXPORT void xaudio_stub_post_raw(uint32_t message, uintptr_t wparam, intptr_t lparam) {
    const XA_NotificationTarget* target = stub().target;
    if (!target)
        return;
    // Joining makes the call synchronous: post has returned by the time the test goes on, though
    // it ran on a foreign thread.
    std::thread([=] { target->post(target->context, message, wparam, lparam); }).join();
}

// Posts `msg` as a notification; the conversion hands back a copy of it.
XA_EXPORT void xaudio_stub_post(const XA_Message* msg) {
    uintptr_t slot;
    {
        // The lock ends with this block, before posting. If the target converted the message right
        // inside post, that thread would wait for the mutex while this one waited in join.
        std::lock_guard lock(stub().mutex);
        slot = stub().slots.size();
        stub().slots.push_back(*msg);
    }
    // The message number carries the code, wparam the slot index. The first post after a reset
    // travels as slot 0.
    xaudio_stub_post_raw(XA_NOTIFY_MESSAGE_BASE + static_cast<uint32_t>(msg->code), slot, 0);
}

// The feedback module filled by the registration function named in command
// 125, or null when none was registered.
XA_EXPORT const XA_FeedbackModule* xaudio_stub_feedback_module() {
    return stub().feedbackRegistered ? &stub().feedback : nullptr;
}

// Calls the registered sample handler from another thread with one block.
XA_EXPORT int xaudio_stub_feed_samples(int channels, int count) {
    const XA_FeedbackModule* module = xaudio_stub_feedback_module();
    // -1 says that no tap is registered; otherwise the handler's own result is returned.
    if (!module || !module->sample_handler)
        return -1;
    // The count is per channel: 2 channels of 512 need 1024 values. Both numbers go into 16-bit
    // fields of the block, so each must stay below 65536.
    std::vector<int16_t> samples(static_cast<std::size_t>(count * channels), 1000);
    XA_FeedbackSamples block{};
    block.nb_channels = static_cast<uint16_t>(channels);
    block.nb_samples = static_cast<uint16_t>(count);
    block.samples = samples.data();
    int result = -1;
    // The block and its samples live on this stack, which is enough because the thread is joined
    // before they go. The join also makes reading the result sound without a lock.
    std::thread([&] { result = module->sample_handler(nullptr, &block); }).join();
    return result;
}

// ---- entry points ---------------------------------------------------------

XA_EXPORT uint32_t xaudio_get_version(int which) {
    // Only the sync id reports the version set by the test; a caller asking with another id gets
    // 1.2.3 and gives itself away.
    return which == XA_API_ID_SYNC ? stub().apiVersion : XA_VERSION_PACK(1, 2, 3);
}

XA_EXPORT const char* xaudio_error_string(int code) {
    return code == XA_ERROR_TIMEOUT ? "stub timeout" : "stub error";
}

XA_EXPORT int player_new(XA_Player** player, XA_NotificationTarget* const* target) {
    logCall("player_new");
    // The attempt is logged even when it fails, but the failure leaves both the target and the
    // caller's handle untouched.
    if (stub().playerNewResult != 0)
        return stub().playerNewResult;
    // The pointer is kept, not the structure behind it, so the target must stay alive until
    // player_delete.
    stub().target = *target;
    *player = reinterpret_cast<XA_Player*>(&stub().player);
    return 0;
}

XA_EXPORT int player_delete(XA_Player*) {
    logCall("player_delete");
    stub().target = nullptr;
    return 0;
}

XA_EXPORT int player_set_priority(XA_Player*, int priority) {
    logCall("player_set_priority " + std::to_string(priority));
    stub().priority = priority;
    return 0;
}

XA_EXPORT int player_get_priority(XA_Player*) {
    return stub().priority;
}

XA_EXPORT int control_message_send_N(XA_Player*, int code) {
    logCall("N " + std::to_string(code));
    return 0;
}

XA_EXPORT int control_message_send_P(XA_Player*, int code, const void* pointer) {
    std::string arg = "null";
    if (pointer) {
        // Any pointer sent this way is taken for equalizer data. The first left and the last right
        // value stand for the whole, so the log shows that both channels were filled from end to
        // end.
        const auto* eq = static_cast<const XA_EqualizerInfo*>(pointer);
        arg = std::to_string(eq->left[0]) + "," + std::to_string(eq->right[31]);
    }
    logCall("P " + std::to_string(code) + " " + arg);
    return 0;
}

XA_EXPORT int control_message_send_S(XA_Player*, int code, const char* s) {
    logCall("S " + std::to_string(code) + " " + text(s));
    // The text is the 9 characters "function@" followed by the function's address in hexadecimal,
    // which can be called directly because the stub lives in the same process.
    if (code == XA_MSG_COMMAND_FEEDBACK_MODULE_REGISTER && s &&
        std::strncmp(s, "function@", 9) == 0) {
        char* end = nullptr;
        const auto address = static_cast<uintptr_t>(std::strtoull(s + 9, &end, 16));
        // No digits give address 0, and anything behind the digits leaves end short of the
        // terminator. Both are refused before an earlier registration is touched.
        if (address == 0 || *end != '\0')
            return XA_ERROR_INVALID_PARAMETERS;
        auto registerFunction = reinterpret_cast<XA_FeedbackRegisterFunction>(address);
        // Cleared first, so no handler of an earlier tap survives. A non-zero result from the
        // function leaves the module unregistered, although the command itself still returns 0.
        stub().feedback = {};
        stub().feedbackRegistered = registerFunction(&stub().feedback) == 0;
    }
    return 0;
}

XA_EXPORT int control_message_send_SS(XA_Player*, int code, const char* s1, const char* s2) {
    logCall("SS " + std::to_string(code) + " " + text(s1) + " " + text(s2));
    return 0;
}

XA_EXPORT int control_message_send_SI(XA_Player*, int code, const char* s, int value) {
    logCall("SI " + std::to_string(code) + " " + text(s) + " " + std::to_string(value));
    return 0;
}

XA_EXPORT int control_message_send_IPI(XA_Player*, int code, int value1, void* pointer,
                                       int value2) {
    // Addresses differ from run to run, so the log says only whether there was one.
    logCall("IPI " + std::to_string(code) + " " + std::to_string(value1) + " " +
            (pointer ? "ptr" : "null") + " " + std::to_string(value2));
    return 0;
}

XA_EXPORT int control_message_send_I(XA_Player*, int code, int value) {
    logCall("I " + std::to_string(code) + " " + std::to_string(value));
    return 0;
}

XA_EXPORT int control_message_send_II(XA_Player*, int code, int value1, int value2) {
    logCall("II " + std::to_string(code) + " " + std::to_string(value1) + " " +
            std::to_string(value2));
    return 0;
}

XA_EXPORT int control_message_send_III(XA_Player*, int code, int value1, int value2, int value3) {
    logCall("III " + std::to_string(code) + " " + std::to_string(value1) + " " +
            std::to_string(value2) + " " + std::to_string(value3));
    return 0;
}

XA_EXPORT int control_message_send_IIII(XA_Player*, int code, int value1, int value2, int value3,
                                        int value4) {
    logCall("IIII " + std::to_string(code) + " " + std::to_string(value1) + " " +
            std::to_string(value2) + " " + std::to_string(value3) + " " + std::to_string(value4));
    return 0;
}

#ifndef XAUDIO_STUB_WITHOUT_SYMBOLS
XA_EXPORT int control_win32_params_to_message(XA_Player*, XA_Message* msg, uint32_t message,
                                              uintptr_t wparam, intptr_t) {
    std::lock_guard lock(stub().mutex);
    // An unknown slot or a message below the notification range returns 1 and leaves the caller's
    // message as it was.
    if (message < XA_NOTIFY_MESSAGE_BASE || wparam >= stub().slots.size())
        return 1;
    *msg = stub().slots[wparam];
    return 0;
}
#endif

XA_EXPORT int fft_analyzer_new(XA_FftAnalyzer** analyzer) {
    logCall("fft_analyzer_new");
    // Failed attempts count too.
    const int call = ++stub().fftNewCalls;
    if (stub().fftNewFailFrom != 0 && call >= stub().fftNewFailFrom)
        return 1;
    *analyzer = reinterpret_cast<XA_FftAnalyzer*>(new StubAnalyzer{++stub().analyzerSerial, 0});
    return 0;
}

XA_EXPORT int fft_analyzer_delete(XA_FftAnalyzer** analyzer) {
    logCall("fft_analyzer_delete");
    if (!analyzer || !*analyzer)
        return 0;
    delete reinterpret_cast<StubAnalyzer*>(*analyzer);
    *analyzer = nullptr;
    // Here 1 means deleted and 0 nothing to delete, unlike the other entry points, where 0 is
    // success. The handle is cleared, so a second call with it returns 0.
    return 1;
}

XA_EXPORT int fft_analyzer_set_samples(XA_FftAnalyzer* analyzer, const int16_t*, int count) {
    // Only the count is kept; the samples are never looked at.
    reinterpret_cast<StubAnalyzer*>(analyzer)->lastCount = count;
    return 0;
}

// Band 0: the sample count of the last block; band 1: the analyser's serial.
XA_EXPORT int fft_analyzer_get_spectrum(XA_FftAnalyzer* analyzer, uint8_t* bands, int count) {
    const auto* a = reinterpret_cast<StubAnalyzer*>(analyzer);
    // Each band holds its own index, then the first two are overwritten, so count must be at least
    // 2. Only the low 8 bits fit: a block of 576 samples shows as 64.
    for (int i = 0; i < count; ++i)
        bands[i] = static_cast<uint8_t>(i);
    bands[0] = static_cast<uint8_t>(a->lastCount);
    bands[1] = static_cast<uint8_t>(a->serial);
    return 0;
}

XA_EXPORT int fft_analyzer_interpolate_samples_signed(const void*, int, int16_t*) {
    return 0;
}

#ifndef XAUDIO_STUB_WITHOUT_SYMBOLS
// The second entry point left out of the reduced build, along with the message conversion.
XA_EXPORT int fft_analyzer_interpolate_samples_unsigned(const void*, int, int16_t*) {
    return 0;
}
#endif

} // extern "C"
