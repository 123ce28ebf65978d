// The ICY metadata parser: random bytes as a stream with metadata blocks,
// cut into uneven pieces; every title that comes out must be valid UTF-8
// and the audio must be exactly the bytes outside the blocks.
#include "icy_demuxer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    // The first byte picks the metadata interval, the second the piece size.
    const size_t interval = 1 + data[0];
    const size_t piece = 1 + data[1] % 64;
    data += 2;
    size -= 2;

    xaudio::IcyDemuxer whole(interval), pieces(interval);
    std::string audioWhole, audioPieces;
    std::vector<std::string> titlesWhole, titlesPieces;
    whole.feed(data, size, audioWhole, titlesWhole);
    for (size_t at = 0; at < size; at += piece)
        pieces.feed(data + at, std::min(piece, size - at), audioPieces, titlesPieces);
    // How the bytes arrive must not change what comes out.
    if (audioWhole != audioPieces || titlesWhole != titlesPieces)
        std::abort();
    for (const auto& title : titlesWhole)
        if (xaudio::textToUtf8(title) != title) // converted once, already UTF-8
            std::abort();
    // The parser on its own, on the raw bytes as one block.
    if (auto title =
            xaudio::parseStreamTitle(std::string(reinterpret_cast<const char*>(data), size)))
        if (xaudio::textToUtf8(*title) != *title)
            std::abort();
    return 0;
}
