// Feedback module registration and sample delivery.
#include "feedback_tap.h"

#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>

namespace xaudio {

int FeedbackTap::registerModule(const std::string& text, std::string& error) {
    static const std::string prefix = "function@";
    if (text.rfind(prefix, 0) != 0 || text.size() == prefix.size()) {
        error = "Unknown feedback module " + text;
        return XA_ERROR_INVALID_PARAMETERS;
    }
    char* end = nullptr;
    const unsigned long long address = std::strtoull(text.c_str() + prefix.size(), &end, 16);
    Dl_info where{};
    // The text carries a raw address: only call it when it is inside a
    // loaded object, so a malformed text cannot make us jump anywhere.
    if (*end != '\0' || address == 0 || !dladdr(reinterpret_cast<void*>(address), &where)) {
        error = "Invalid feedback module address " + text;
        return XA_ERROR_INVALID_PARAMETERS;
    }
    auto registration = reinterpret_cast<XA_FeedbackRegisterFunction>(address);
    XA_FeedbackModule module{};
    if (registration(&module) != 0 || !module.sample_handler) {
        error = "Feedback module refused to register: " + text;
        return XA_FAILURE;
    }
    // The same registration function again replaces its entry: a player
    // that registers its tap on every state change keeps one module.
    const auto known =
        std::find_if(m_modules.begin(), m_modules.end(),
                     [address](const Registered& r) { return r.function == address; });
    if (known != m_modules.end()) {
        known->module = module;
        m_selected = static_cast<int>(known - m_modules.begin());
        return XA_SUCCESS;
    }
    m_modules.push_back({address, module});
    m_selected = static_cast<int>(m_modules.size()) - 1;
    return XA_SUCCESS;
}

int FeedbackTap::selectModule(const std::string& name) {
    for (size_t i = 0; i < m_modules.size(); ++i) {
        if (m_modules[i].module.probe && m_modules[i].module.probe(name.c_str()) == 0) {
            m_selected = static_cast<int>(i);
            return XA_SUCCESS;
        }
    }
    return XA_ERROR_INVALID_PARAMETERS;
}

void FeedbackTap::setRate(int blocksPerSecond) {
    m_rate = std::clamp(blocksPerSecond, 1, 1000);
}

int FeedbackTap::start() {
    if (m_selected < 0)
        return XA_ERROR_INVALID_STATE;
    m_started = true;
    m_due = 0;
    return XA_SUCCESS;
}

void FeedbackTap::deliver(const int16_t* samples, size_t frames, int channels, long sampleRate) {
    if (!running() || frames == 0 || sampleRate <= 0)
        return;
    m_due -= double(frames);
    if (m_due > 0)
        return;
    m_due = std::max(0.0, m_due + double(sampleRate) / m_rate);
    XA_FeedbackSamples block{};
    block.nb_channels = static_cast<uint16_t>(channels);
    block.nb_samples = static_cast<uint16_t>(std::min<size_t>(frames, 0xFFFF));
    block.samples = samples;
    m_modules[static_cast<size_t>(m_selected)].module.sample_handler(nullptr, &block);
}

} // namespace xaudio
