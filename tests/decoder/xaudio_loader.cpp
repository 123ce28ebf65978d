// dlopen loader and player harness for the decoder tests.
#include "xaudio_loader.h"

#include "testhome.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace vardeck::test {

namespace {

template <typename T> bool lookUp(void* library, const char* name, T& slot) {
    slot = reinterpret_cast<T>(dlsym(library, name));
    if (!slot)
        ADD_FAILURE() << "missing entry point " << name;
    return slot != nullptr;
}

std::unique_ptr<XaudioApi> load(const std::filesystem::path& path) {
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        ADD_FAILURE() << "cannot load " << path << ": " << dlerror();
        return nullptr;
    }
    auto loaded = std::make_unique<XaudioApi>();
    XaudioApi& api = *loaded;
    bool ok = true;
    ok &= lookUp(library, "player_new", api.player_new);
    ok &= lookUp(library, "player_delete", api.player_delete);
    ok &= lookUp(library, "player_set_priority", api.player_set_priority);
    ok &= lookUp(library, "player_get_priority", api.player_get_priority);
    ok &= lookUp(library, "xaudio_error_string", api.xaudio_error_string);
    ok &= lookUp(library, "xaudio_get_version", api.xaudio_get_version);
    ok &= lookUp(library, "control_message_send_N", api.send_N);
    ok &= lookUp(library, "control_message_send_P", api.send_P);
    ok &= lookUp(library, "control_message_send_S", api.send_S);
    ok &= lookUp(library, "control_message_send_SS", api.send_SS);
    ok &= lookUp(library, "control_message_send_SI", api.send_SI);
    ok &= lookUp(library, "control_message_send_IPI", api.send_IPI);
    ok &= lookUp(library, "control_message_send_I", api.send_I);
    ok &= lookUp(library, "control_message_send_II", api.send_II);
    ok &= lookUp(library, "control_message_send_III", api.send_III);
    ok &= lookUp(library, "control_message_send_IIII", api.send_IIII);
    ok &= lookUp(library, "control_win32_params_to_message", api.params_to_message);
    ok &= lookUp(library, "fft_analyzer_new", api.fft_new);
    ok &= lookUp(library, "fft_analyzer_delete", api.fft_delete);
    ok &= lookUp(library, "fft_analyzer_set_samples", api.fft_set_samples);
    ok &= lookUp(library, "fft_analyzer_get_spectrum", api.fft_get_spectrum);
    ok &= lookUp(library, "fft_analyzer_interpolate_samples_signed", api.fft_interpolate_signed);
    ok &=
        lookUp(library, "fft_analyzer_interpolate_samples_unsigned", api.fft_interpolate_unsigned);
    // Stays loaded for the whole test process, like the program keeps it.
    return ok ? std::move(loaded) : nullptr;
}

std::string text(const char* p) {
    return p ? p : "";
}

Event describe(const XA_Message& m) {
    Event e;
    e.code = m.code;
    e.message = m;
    switch (m.code) {
    case XA_MSG_NOTIFY_PLAYER_ENVIRONMENT_INTEGER:
        e.text = text(m.data.environment_integer.name);
        break;
    case XA_MSG_NOTIFY_PLAYER_ENVIRONMENT_STRING:
        e.text = text(m.data.environment_string.name);
        e.text2 = text(m.data.environment_string.value);
        break;
    case XA_MSG_NOTIFY_INPUT_NAME:
    case XA_MSG_NOTIFY_OUTPUT_NAME:
    case XA_MSG_NOTIFY_STREAM_MIME_TYPE:
        e.text = text(m.data.name);
        break;
    case XA_MSG_NOTIFY_INPUT_MODULE_INFO:
    case XA_MSG_NOTIFY_OUTPUT_MODULE_INFO:
    case XA_MSG_NOTIFY_CODEC_MODULE_INFO:
        e.text = text(m.data.module_info.name);
        e.text2 = text(m.data.module_info.description);
        break;
    case XA_MSG_NOTIFY_INPUT_DEVICE_INFO:
    case XA_MSG_NOTIFY_OUTPUT_DEVICE_INFO:
    case XA_MSG_NOTIFY_CODEC_DEVICE_INFO:
        e.text = text(m.data.device_info.name);
        e.text2 = text(m.data.device_info.description);
        break;
    case XA_MSG_NOTIFY_STREAM_PROPERTIES:
        for (uint32_t i = 0; i < m.data.properties.nb_properties; ++i) {
            const XA_Property& p = m.data.properties.properties[i];
            e.properties.emplace_back(text(p.name), p.type == 1 ? text(p.value.string)
                                                                : std::to_string(p.value.integer));
        }
        break;
    case XA_MSG_NOTIFY_ERROR:
        e.text = text(m.data.error.message);
        break;
    case XA_MSG_NOTIFY_DEBUG:
        e.text = text(m.data.debug.message);
        break;
    case XA_MSG_NOTIFY_PROGRESS:
        e.text = text(m.data.progress.message);
        break;
    default:
        break;
    }
    return e;
}

} // namespace

const XaudioApi* xaudioAt(const std::filesystem::path& path) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::unique_ptr<XaudioApi>> loaded;
    std::lock_guard lock(mutex);
    auto& api = loaded[path];
    if (!api)
        api = load(path);
    return api.get();
}

const XaudioApi* xaudio() {
    static const XaudioApi* api = xaudioAt(programDir() / "libxaudio.so");
    if (!api)
        ADD_FAILURE() << "libxaudio.so is not usable";
    return api;
}

// The library keeps the address of this object as its context, so the harness must stay where it
// is while the player lives.
PlayerHarness::PlayerHarness(const XaudioApi& api) : m_api(api) {
    m_target.post = &PlayerHarness::post;
    m_target.context = this;
    EXPECT_EQ(m_api.player_new(&m_player, &m_targetPointer), XA_SUCCESS);
}

PlayerHarness::~PlayerHarness() {
    // Done in the destructor's body, while the mutex and queue that post uses still exist.
    if (m_player)
        m_api.player_delete(m_player);
}

// Called from the player's thread, so it only queues under the lock and wakes the waiting test;
// converting here would have the log written by two threads.
void PlayerHarness::post(void* context, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    auto* self = static_cast<PlayerHarness*>(context);
    {
        std::lock_guard lock(self->m_mutex);
        self->m_posted.push_back({message, wparam, lparam});
    }
    self->m_cv.notify_one();
}

bool PlayerHarness::convertOne(Clock::time_point deadline) {
    Posted posted;
    {
        std::unique_lock lock(m_mutex);
        if (!m_cv.wait_until(lock, deadline, [&] { return !m_posted.empty(); }))
            return false;
        posted = m_posted.front();
        m_posted.pop_front();
    }
    XA_Message message{};
    if (m_api.params_to_message(m_player, &message, posted.message, posted.wparam, posted.lparam) ==
        0) {
        m_events.push_back(describe(message));
        m_events.back().received = Clock::now();
        if (onEvent)
            onEvent(m_events.back());
    }
    return true;
}

bool PlayerHarness::waitFor(const std::function<bool(const Event&)>& match,
                            std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        for (; m_cursor < m_events.size(); ++m_cursor) {
            if (match(m_events[m_cursor])) {
                ++m_cursor;
                return true;
            }
        }
        if (!convertOne(deadline) && Clock::now() >= deadline)
            return false;
    }
}

bool PlayerHarness::waitForCode(int code, std::chrono::milliseconds timeout) {
    return waitFor([code](const Event& e) { return e.code == code; }, timeout);
}

bool PlayerHarness::waitForState(int state, std::chrono::milliseconds timeout) {
    return waitFor(
        [state](const Event& e) {
            return e.code == XA_MSG_NOTIFY_PLAYER_STATE && e.message.data.state == state;
        },
        timeout);
}

// Fills the log without moving the cursor, so a later waitFor still finds these events.
void PlayerHarness::pump(std::chrono::milliseconds time) {
    const auto deadline = Clock::now() + time;
    while (Clock::now() < deadline)
        convertOne(deadline);
}

// Searches from the newest event back, including events the cursor has not reached. Null when the
// code has not been logged.
const Event* PlayerHarness::lastEvent(int code) const {
    for (auto it = m_events.rbegin(); it != m_events.rend(); ++it)
        if (it->code == code)
            return &*it;
    return nullptr;
}

std::vector<int> PlayerHarness::states() const {
    std::vector<int> s;
    for (const auto& e : m_events)
        if (e.code == XA_MSG_NOTIFY_PLAYER_STATE)
            s.push_back(e.message.data.state);
    return s;
}

// The output is named before play, so that playing starts on the right one. The EOF must come
// after the cursor, so the end of an earlier song doesn't count once a wait has passed it; false
// means none came within the default timeout.
bool PlayerHarness::playToEnd(const std::string& file, const std::string& output) {
    m_api.send_S(m_player, XA_MSG_SET_OUTPUT_NAME, output.c_str());
    m_api.send_S(m_player, XA_MSG_COMMAND_INPUT_OPEN, file.c_str());
    m_api.send_N(m_player, XA_MSG_COMMAND_PLAY);
    return waitForState(XA_PLAYER_STATE_EOF);
}

} // namespace vardeck::test
