// Fuzz target: the ID3v2 rewriter on a song file of arbitrary bytes, as the
// tag editor saves one. Whatever the tag at its front looks like, the audio
// (from the first frame the analysis finds, to the end of the file) is still
// there, byte for byte, after the tag is written.
#include "fuzz_tempfile.h"
#include "media/id3v2write.h"
#include "media/mpegscan.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vardeck::media;
    // The first byte chooses what is written, so that both the tag growing
    // past its room (a new file) and the writing in place are reached.
    if (size < 1)
        return 0;
    const bool longTexts = data[0] & 1;
    ++data;
    --size;

    TMPEGAudioRecord record;
    resetRecord(record);
    record.FileName = "/music/song.mp3";
    SongFileFacts facts;
    facts.size = int64_t(size);
    facts.date = 0x5A210000;
    MemorySource source(std::span<const uint8_t>(data, size));
    int32_t firstFrame = 0;
    Id3v2Values tag;
    const bool hasAudio = scanSong(source, facts, 0, record, firstFrame, &tag) == 0;

    const std::string path = vardeck::fuzz::writeScratchFile("song.mp3", data, size);
    Id3v2Values values = tag;
    values.title = longTexts ? std::string(3000, 't') : "Title";
    values.artist = "Artist";
    values.track = 3;
    const int result = writeId3v2Fields(path, values);
    const std::string written = readAll(path);
    const std::string before(reinterpret_cast<const char*>(data), size);
    if (result != 0) {
        if (written != before) // a failure leaves the file as it was
            std::abort();
        return 0;
    }
    if (hasAudio && firstFrame >= 0 && std::size_t(firstFrame) <= size) {
        const std::string audio = before.substr(std::size_t(firstFrame));
        if (written.size() < audio.size() ||
            written.compare(written.size() - audio.size(), audio.size(), audio) != 0)
            std::abort();
    }
    return 0;
}
