// Fuzz target: a song's cover picture, found in its ID3v2 tag (at the front
// or appended) and decoded as the song information window shows it. The
// picture is never larger than its frame could hold (compressed: 16 times).
#include "media/cover.h"

#include <QImage>

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vardeck::media::MemorySource source(std::span<const uint8_t>(data, size));
    const std::string picture = vardeck::media::readTagPicture(source, int64_t(size));
    if (picture.size() > 16 * size + 64)
        std::abort();
    if (!picture.empty()) {
        QImage image;
        image.loadFromData(reinterpret_cast<const uchar*>(picture.data()), int(picture.size()));
    }
    return 0;
}
