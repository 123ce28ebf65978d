// Loads libxaudio.so with dlopen, as the player component does, and drives
// one player from a test: posted notifications are queued and converted on
// the test's thread, which plays the user-interface thread.
#pragma once

#include "xaudio.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace vardeck::test {

// The 23 entry points, looked up by name.
struct XaudioApi {
    decltype(&::xaudio_get_version) xaudio_get_version;
    decltype(&::xaudio_error_string) xaudio_error_string;
    decltype(&::player_new) player_new;
    decltype(&::player_delete) player_delete;
    decltype(&::player_set_priority) player_set_priority;
    decltype(&::player_get_priority) player_get_priority;
    decltype(&::control_message_send_N) send_N;
    decltype(&::control_message_send_P) send_P;
    decltype(&::control_message_send_S) send_S;
    decltype(&::control_message_send_SS) send_SS;
    decltype(&::control_message_send_SI) send_SI;
    decltype(&::control_message_send_IPI) send_IPI;
    decltype(&::control_message_send_I) send_I;
    decltype(&::control_message_send_II) send_II;
    decltype(&::control_message_send_III) send_III;
    decltype(&::control_message_send_IIII) send_IIII;
    decltype(&::control_win32_params_to_message) params_to_message;
    decltype(&::fft_analyzer_new) fft_new;
    decltype(&::fft_analyzer_delete) fft_delete;
    decltype(&::fft_analyzer_set_samples) fft_set_samples;
    decltype(&::fft_analyzer_get_spectrum) fft_get_spectrum;
    decltype(&::fft_analyzer_interpolate_samples_signed) fft_interpolate_signed;
    decltype(&::fft_analyzer_interpolate_samples_unsigned) fft_interpolate_unsigned;
};

// The library of the build's program folder, loaded once per test process.
// Fails the calling test (and returns null) when it cannot be loaded.
const XaudioApi* xaudio();
// The library at `path` (a copy elsewhere), loaded once per test process.
const XaudioApi* xaudioAt(const std::filesystem::path& path);

// A converted notification with its texts copied out.
struct Event {
    int code = 0;
    XA_Message message{};
    std::string text;  // name, message or first text
    std::string text2; // description or value
    std::vector<std::pair<std::string, std::string>> properties;
    std::chrono::steady_clock::time_point received; // when it was converted
};

class PlayerHarness {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kTimeout{10000};

    explicit PlayerHarness(const XaudioApi& api);
    ~PlayerHarness();
    PlayerHarness(const PlayerHarness&) = delete;
    PlayerHarness& operator=(const PlayerHarness&) = delete;

    const XaudioApi& api() const { return m_api; }
    XA_Player* player() const { return m_player; }

    // Waits for the next event (after the last one matched) that satisfies
    // `match`; converts messages as they come. False after `timeout`.
    bool waitFor(const std::function<bool(const Event&)>& match,
                 std::chrono::milliseconds timeout = kTimeout);
    bool waitForCode(int code, std::chrono::milliseconds timeout = kTimeout);
    bool waitForState(int state, std::chrono::milliseconds timeout = kTimeout);
    // Converts whatever arrives during `time`.
    void pump(std::chrono::milliseconds time);

    const std::vector<Event>& events() const { return m_events; }
    // The latest event with `code`, or null.
    const Event* lastEvent(int code) const;
    // Player states reported so far, in order.
    std::vector<int> states() const;

    // Opens `file` with output `output`, plays to the end (state 3).
    bool playToEnd(const std::string& file, const std::string& output);

    // Called with each event as it is converted, as a receiver's handler
    // would be (it may send commands).
    std::function<void(const Event&)> onEvent;

private:
    struct Posted {
        uint32_t message;
        uintptr_t wparam;
        intptr_t lparam;
    };
    static void post(void* context, uint32_t message, uintptr_t wparam, intptr_t lparam);
    bool convertOne(Clock::time_point deadline);

    const XaudioApi& m_api;
    XA_NotificationTarget m_target{};
    XA_NotificationTarget* m_targetPointer = &m_target;
    XA_Player* m_player = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<Posted> m_posted;
    std::vector<Event> m_events;
    size_t m_cursor = 0;
};

} // namespace vardeck::test
