// What the sound benchmarks stand on: a private PulseAudio server with a
// null sink and the decoder library, each made once; a benchmark without
// either cannot measure anything and ends the run with the reason.
#pragma once

#include "pulseserver.h"
#include "xaudio_loader.h"

#include <cstdio>
#include <cstdlib>

namespace vardeck::bench {

inline test::PulseServer& server() {
    static test::PulseServer s;
    if (!s.started()) {
        std::fprintf(stderr, "no PulseAudio server: %s\n", s.failure().c_str());
        std::exit(1);
    }
    return s;
}

inline const test::XaudioApi& api() {
    const test::XaudioApi* a = test::xaudio();
    if (!a)
        std::exit(1);
    return *a;
}

} // namespace vardeck::bench
