// Decoder component timings against the stand-in decoder: start-up (load,
// look-up of the entry points, player start) and one notification from a
// library thread to its event on the user-interface thread.
#include "audio/xaudiomitspectrum.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <dlfcn.h>

namespace {

using PostFunction = void (*)(const XA_Message*);

void XaudioInit_LoadAndStart(benchmark::State& state) {
    for (auto _ : state) {
        Txaudiomitspectrum player;
        player.setXaudioPath(XAUDIO_STUB_PATH);
        benchmark::DoNotOptimize(player.Init());
    }
}
BENCHMARK(XaudioInit_LoadAndStart)->Unit(benchmark::kMicrosecond);

void XaudioNotify_PostToEvent(benchmark::State& state) {
    void* stub = dlopen(XAUDIO_STUB_PATH, RTLD_NOW);
    auto post = reinterpret_cast<PostFunction>(dlsym(stub, "xaudio_stub_post"));
    Txaudiomitspectrum player;
    player.setXaudioPath(XAUDIO_STUB_PATH);
    player.Init();
    int fired = 0;
    player.OnNotifyOutputBalance = [&](Txaudiomitspectrum*, quint8) { ++fired; };
    XA_Message msg{};
    msg.code = XA_MSG_NOTIFY_OUTPUT_BALANCE;
    for (auto _ : state) {
        post(&msg); // includes starting the posting thread
        QCoreApplication::sendPostedEvents();
    }
    state.counters["events"] = fired;
    dlclose(stub);
}
BENCHMARK(XaudioNotify_PostToEvent)->Unit(benchmark::kMicrosecond);

} // namespace
