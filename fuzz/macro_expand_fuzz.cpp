// Fuzz target: expanding arbitrary templates for a song, without one, and
// as single items.
#include "media/macros.h"
#include "media/mpegaudio.h"

#include <cstring>

// Runs the input as template text against one song that is built on the first call and then
// reused, so runs differ only in the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const vardeck::media::TMPEGAudio song = [] {
        vardeck::media::TMPEGAudio s;
        s.AutoAnalyze = false;
        s.ResetData();
        s.Data.FileName = "/music/Some Artist - Some Title.mp3";
        // 3725 seconds are 1:02:05, so hours, minutes and seconds are all non-zero.
        s.Data.Duration = 3725;
        s.Data.FileLength = 1234567;
        s.Data.SampleRate = 44100;
        // The value applyXingHeader stores in place of a fixed rate.
        s.Data.BitRate = -1;
        return s;
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto& macros = vardeck::media::MacroDefinitions();
    macros.Expand(text, &song);
    macros.Expand(text, nullptr);
    macros.ExpandItem(text, &song);
    return 0;
}
