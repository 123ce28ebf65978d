// Fuzz target: loading a PLS playlist of arbitrary bytes, and saving into it.
#include "fuzz_tempfile.h"
#include "media/mpegaudiolist.h"
#include "media/playlistfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = vardeck::fuzz::writeScratchFile("list.pls", data, size);
    vardeck::media::TMPEGAudioList list;
    list.LoadPLS(path);
    // Saving rewrites the existing text whatever it holds.
    const std::string_view existing(reinterpret_cast<const char*>(data), size);
    vardeck::media::formatPls(existing, true, {{0, "a.mp3"}, {2, "b.mp3"}}, 3);
    vardeck::media::formatPls(existing, false, {{0, "a.mp3"}}, 1);
    return 0;
}
