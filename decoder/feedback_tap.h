// The sample tap: feedback modules registered by "function@%X" receive
// blocks of decoded samples on the decoding thread.
#pragma once

#include "xaudio.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace xaudio {

class FeedbackTap {
public:
    static constexpr int kDefaultRate = 40; // blocks per second
    // The frames a module looks at of each block (a spectrum analyser's
    // window); a shorter block is mostly silence to it.
    static constexpr size_t kShortestBlock = 128;

    // Registers the module whose registration function `text` names
    // ("function@" and the address in hexadecimal). The address must lie in
    // code loaded into this process; registering the same function again
    // replaces its module. Returns an XA_* code, with a reason.
    int registerModule(const std::string& text, std::string& error);
    // Chooses the registered module whose name test accepts `name`.
    int selectModule(const std::string& name);
    void setRate(int blocksPerSecond);
    int start();
    void stop() { m_started = false; }
    bool running() const { return m_started && m_selected >= 0; }
    size_t moduleCount() const { return m_modules.size(); }

    // Gives the module one block now and then: `rate` blocks per second of
    // audio, each the frames of the chunk in which the block falls due.
    void deliver(const int16_t* samples, size_t frames, int channels, long sampleRate);
    // Counts frames that pass without a block (superseded by a later one).
    void skip(size_t frames) { m_due -= double(frames); }

private:
    struct Registered {
        unsigned long long function; // the registration function's address
        XA_FeedbackModule module;
    };
    std::vector<Registered> m_modules;
    int m_selected = -1;
    int m_rate = kDefaultRate;
    bool m_started = false;
    double m_due = 0; // frames until the next block
};

} // namespace xaudio
