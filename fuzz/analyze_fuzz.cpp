// Fuzz target: the song analysis (header search, Xing, tag) on a buffer.
#include "media/mpegscan.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vardeck::media;
    TMPEGAudioRecord record;
    resetRecord(record);
    record.FileName = "/fuzz/input.mp3";
    SongFileFacts facts;
    facts.size = int64_t(size);
    facts.date = 0x5A210000;
    facts.attributes = 0x20;
    MemorySource source(std::span<const uint8_t>(data, size));
    int32_t firstFramePos = 0;
    const int result = scanSong(source, facts, 0, record, firstFramePos);
    // What the rest of the player relies on after any input.
    if (result != 0 && result != -1)
        std::abort();
    if (result == 0 && size > 5 && (firstFramePos < 0 || uint64_t(firstFramePos) >= size))
        std::abort();
    if (record.Title.length > 30 || record.TagId.length > 3 || record.Year.length > 4)
        std::abort();
    return 0;
}
