// Fuzz target: loading an M3U playlist of arbitrary bytes.
#include "fuzz_tempfile.h"
#include "media/mpegaudiolist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = vardeck::fuzz::writeScratchFile("list.m3u", data, size);
    vardeck::media::TMPEGAudioList list;
    list.LoadM3U(path);
    list.LoadFromFile(path);
    return 0;
}
