// Test-side access to the stand-in decoder library: loads it by path and
// reaches its xaudio_stub_* controls.
#pragma once

#include "xaudio.h"

#include <dlfcn.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace vardeck::test {

class XaudioStubControl {
public:
    // Keeps the stub loaded for the test's lifetime, so the component's own
    // dlopen of the same path shares its state; resets that state.
    explicit XaudioStubControl(std::string path) : m_path(std::move(path)) {
        m_handle = dlopen(m_path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!m_handle)
            throw std::runtime_error("cannot load the decoder stub " + m_path);
        bind(reset, "xaudio_stub_reset");
        bind(setApiVersion, "xaudio_stub_set_api_version");
        bind(setPlayerNewResult, "xaudio_stub_set_player_new_result");
        bind(failFftNewFrom, "xaudio_stub_fail_fft_new_from");
        bind(callCount, "xaudio_stub_call_count");
        bind(call, "xaudio_stub_call");
        bind(post, "xaudio_stub_post");
        bind(postRaw, "xaudio_stub_post_raw");
        bind(feedbackModule, "xaudio_stub_feedback_module");
        bind(feedSamples, "xaudio_stub_feed_samples");
        reset();
    }
    ~XaudioStubControl() { dlclose(m_handle); }
    XaudioStubControl(const XaudioStubControl&) = delete;
    XaudioStubControl& operator=(const XaudioStubControl&) = delete;

    const std::string& path() const { return m_path; }

    // Every call the stub logged, oldest first ("N 4", "player_new", ...).
    std::vector<std::string> calls() const {
        std::vector<std::string> all;
        for (int i = 0; i < callCount(); ++i)
            all.emplace_back(call(i));
        return all;
    }
    std::string lastCall() const { return callCount() ? call(callCount() - 1) : std::string(); }

    void (*reset)() = nullptr;
    void (*setApiVersion)(uint32_t) = nullptr;
    void (*setPlayerNewResult)(int) = nullptr;
    void (*failFftNewFrom)(int) = nullptr;
    int (*callCount)() = nullptr;
    const char* (*call)(int) = nullptr;
    void (*post)(const XA_Message*) = nullptr;
    void (*postRaw)(uint32_t, uintptr_t, intptr_t) = nullptr;
    const XA_FeedbackModule* (*feedbackModule)() = nullptr;
    int (*feedSamples)(int channels, int count) = nullptr;

private:
    template <typename F> void bind(F& slot, const char* name) {
        void* address = dlsym(m_handle, name);
        if (!address)
            throw std::runtime_error(std::string("decoder stub lacks ") + name);
        slot = reinterpret_cast<F>(address);
    }

    std::string m_path;
    void* m_handle = nullptr;
};

} // namespace vardeck::test
