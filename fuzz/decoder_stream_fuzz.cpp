// Feeds random bytes to the decoder as an internet stream would arrive:
// first through the ICY demultiplexer, then into libmpg123's feed decoder
// in uneven pieces, decoding whatever it finds.
#include "icy_demuxer.h"
#include "levels.h"
#include "mpeg_decoder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    // The first byte picks the metadata interval (0 = plain stream), the
    // second the piece size.
    const size_t interval = data[0] < 128 ? 0 : (data[0] - 127) * 16u;
    const size_t piece = 1 + data[1] * 8u;
    data += 2;
    size -= 2;

    xaudio::IcyDemuxer demuxer(interval);
    std::string audio;
    std::vector<std::string> titles;
    demuxer.feed(data, size, audio, titles);

    xaudio::MpegDecoder decoder;
    std::string error;
    if (!decoder.openFeed(error))
        return 0;
    xaudio::Levels levels;
    levels.balance = 30;
    std::vector<int16_t> work;
    for (size_t pos = 0; pos <= audio.size(); pos += piece) {
        if (pos < audio.size())
            decoder.feed(reinterpret_cast<const uint8_t*>(audio.data()) + pos,
                         std::min(piece, audio.size() - pos));
        for (int frames = 0; frames < 64; ++frames) {
            const int16_t* samples = nullptr;
            size_t count = 0;
            if (decoder.decode(samples, count) != xaudio::MpegDecoder::Result::Frame)
                break;
            const auto format = decoder.format();
            work.assign(samples, samples + count * static_cast<size_t>(format.channels));
            levels.apply(work.data(), count, format.channels);
        }
    }
    decoder.info();
    return 0;
}
