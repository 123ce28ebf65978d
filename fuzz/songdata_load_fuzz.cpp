// Fuzz target: reading a song-data file of arbitrary bytes.
#include "fuzz_tempfile.h"
#include "media/mpegaudiolist.h"

// Writes the input to a scratch file, loads that into a fresh list and, whatever the load yields,
// asks each entry for its validity and title, so odd records are also used.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = vardeck::fuzz::writeScratchFile("songs.dat", data, size);
    vardeck::media::TMPEGAudioList list;
    std::string text;
    uint8_t flag = 0;
    uint16_t length = 0;
    std::vector<uint8_t> block;
    list.LoadDataFile(path, text, flag, length, block);
    for (int i = 0; i < list.Count(); ++i) {
        (void)list[i].IsValid();
        (void)list[i].GetTitle();
    }
    return 0;
}
