// The decoder library's entry points as the component and the head start
// look them up, the owner of a loaded library, and the program-wide spectrum
// state shared with the sample handler. Plain C++ and POSIX: the head start
// uses it before the toolkit is loaded.
#pragma once

#include "xaudio.h"

#include <dlfcn.h>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

// The 23 entry points, typed after the library's header. All null while the
// library is not loaded.
struct XaudioEntryPoints {
    decltype(&::player_new) player_new = nullptr;
    decltype(&::player_delete) player_delete = nullptr;
    decltype(&::player_set_priority) player_set_priority = nullptr;
    decltype(&::player_get_priority) player_get_priority = nullptr;
    decltype(&::xaudio_error_string) xaudio_error_string = nullptr;
    decltype(&::xaudio_get_version) xaudio_get_version = nullptr;
    decltype(&::control_message_send_N) control_message_send_N = nullptr;
    decltype(&::control_message_send_P) control_message_send_P = nullptr;
    decltype(&::control_message_send_S) control_message_send_S = nullptr;
    decltype(&::control_message_send_SS) control_message_send_SS = nullptr;
    decltype(&::control_message_send_SI) control_message_send_SI = nullptr;
    decltype(&::control_message_send_IPI) control_message_send_IPI = nullptr;
    decltype(&::control_message_send_I) control_message_send_I = nullptr;
    decltype(&::control_message_send_II) control_message_send_II = nullptr;
    decltype(&::control_message_send_III) control_message_send_III = nullptr;
    decltype(&::control_message_send_IIII) control_message_send_IIII = nullptr;
    decltype(&::control_win32_params_to_message) control_win32_params_to_message = nullptr;
    decltype(&::fft_analyzer_new) fft_analyzer_new = nullptr;
    decltype(&::fft_analyzer_delete) fft_analyzer_delete = nullptr;
    decltype(&::fft_analyzer_set_samples) fft_analyzer_set_samples = nullptr;
    decltype(&::fft_analyzer_get_spectrum) fft_analyzer_get_spectrum = nullptr;
    decltype(&::fft_analyzer_interpolate_samples_signed) fft_analyzer_interpolate_samples_signed =
        nullptr;
    decltype(&::fft_analyzer_interpolate_samples_unsigned)
        fft_analyzer_interpolate_samples_unsigned = nullptr;
};

// One entry point: its exported name and where the looked-up address goes.
struct XaudioEntryBinding {
    const char* name;
    void (*store)(XaudioEntryPoints& entries, void* address);
};

// The formatter would take the macro's lambda apart.
// clang-format off
#define XAUDIO_ENTRY(name)                                                                         \
    XaudioEntryBinding {                                                                           \
        #name, [](XaudioEntryPoints& entries, void* address) {                                     \
            entries.name = reinterpret_cast<decltype(entries.name)>(address);                      \
        }                                                                                          \
    }
// clang-format on

// The entry points in lookup order; the first missing one is reported.
inline const std::array<XaudioEntryBinding, 23> XaudioEntryBindings = {
    XAUDIO_ENTRY(player_new),
    XAUDIO_ENTRY(player_delete),
    XAUDIO_ENTRY(player_set_priority),
    XAUDIO_ENTRY(player_get_priority),
    XAUDIO_ENTRY(xaudio_error_string),
    XAUDIO_ENTRY(xaudio_get_version),
    XAUDIO_ENTRY(control_message_send_N),
    XAUDIO_ENTRY(control_message_send_P),
    XAUDIO_ENTRY(control_message_send_S),
    XAUDIO_ENTRY(control_message_send_SS),
    XAUDIO_ENTRY(control_message_send_SI),
    XAUDIO_ENTRY(control_message_send_IPI),
    XAUDIO_ENTRY(control_message_send_I),
    XAUDIO_ENTRY(control_message_send_II),
    XAUDIO_ENTRY(control_message_send_III),
    XAUDIO_ENTRY(control_message_send_IIII),
    XAUDIO_ENTRY(control_win32_params_to_message),
    XAUDIO_ENTRY(fft_analyzer_new),
    XAUDIO_ENTRY(fft_analyzer_delete),
    XAUDIO_ENTRY(fft_analyzer_set_samples),
    XAUDIO_ENTRY(fft_analyzer_get_spectrum),
    XAUDIO_ENTRY(fft_analyzer_interpolate_samples_signed),
    XAUDIO_ENTRY(fft_analyzer_interpolate_samples_unsigned),
};

#undef XAUDIO_ENTRY

// Looks every entry point up in `library` and stores it in `entries`; the
// name of the first one missing, or nullptr when all were found.
inline const char* findXaudioEntryPoints(void* library, XaudioEntryPoints& entries) {
    for (const XaudioEntryBinding& binding : XaudioEntryBindings) {
        void* address = dlsym(library, binding.name);
        if (!address)
            return binding.name;
        binding.store(entries, address);
    }
    return nullptr;
}

// A loaded library, unloaded when its handle goes.
struct XaudioLibraryCloser {
    void operator()(void* handle) const {
        if (handle)
            dlclose(handle);
    }
};
using XaudioLibraryHandle = std::unique_ptr<void, XaudioLibraryCloser>;

// Spectrum state held once for the program, because the library calls the
// sample handler as a plain function without an instance. `mutex` keeps the
// decoder thread's writes and the display's reads of whole spectra apart and
// keeps an analyser from being released while the handler uses it.
struct XaudioSpectrumState {
    static constexpr int Bands = 64;
    // Samples handed to an analyser per block, at most.
    static constexpr int MaxSamples = 128;

    std::mutex mutex;
    const void* owner = nullptr; // the component whose library the entries belong to
    decltype(&::fft_analyzer_set_samples) setSamples = nullptr;
    decltype(&::fft_analyzer_get_spectrum) getSpectrum = nullptr;
    XA_FftAnalyzer* left = nullptr;
    XA_FftAnalyzer* right = nullptr;
    std::array<uint8_t, Bands> leftSpectrum{};
    std::array<uint8_t, Bands> rightSpectrum{};
    bool twoChannels = false;
    // The last block the tap handed over, analysed only when a drawing asks
    // for the spectra: blocks come faster than the spectrum is drawn, and
    // not at all while nothing is drawn.
    std::array<int16_t, MaxSamples> blockLeft{};
    std::array<int16_t, MaxSamples> blockRight{};
    int blockCount = 0; // 0: analysed already
    bool blockBoth = false;
    // The newest frames of the sound, left and right (a one-channel sound in
    // both), oldest first, for visualisation plug-ins; waveCount of them are
    // real, the rest silence.
    static constexpr int WaveSamples = 576;
    std::array<int16_t, WaveSamples> waveLeft{};
    std::array<int16_t, WaveSamples> waveRight{};
    int waveCount = 0;
};

XaudioSpectrumState& xaudioSpectrumState();

// The feedback-module registration function whose address loadfft() hands to
// the library as "function@%X".
extern "C" int xaudioFeedbackRegister(XA_FeedbackModule* module);
