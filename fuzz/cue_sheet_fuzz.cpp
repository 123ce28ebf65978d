// Fuzz target: a CUE sheet, as a downloaded disc image may carry one, opened
// as the ripper opens it, beside a small BIN file ("disc.bin", which the
// corpus's sheets name). The tracks it gives lie in order, each at least one
// sector long, their texts in UTF-8; reading a track's first sector either
// gives it or fails with an error.
#include "cdplayer/disc.h"
#include "fuzz_tempfile.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

bool isUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = uint8_t(text[i]);
        const int length = c < 0x80         ? 1
                           : (c >> 5) == 6  ? 2
                           : (c >> 4) == 14 ? 3
                           : (c >> 3) == 30 ? 4
                                            : 0;
        if (length == 0 || i + std::size_t(length) > text.size())
            return false;
        for (int k = 1; k < length; ++k)
            if ((uint8_t(text[i + std::size_t(k)]) & 0xC0) != 0x80)
                return false;
        i += std::size_t(length);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vardeck::cdplayer;
    static const std::vector<uint8_t> sectors(2352 * 40, 0);
    static const std::string bin =
        vardeck::fuzz::writeScratchFile("disc.bin", sectors.data(), sectors.size());
    (void)bin;
    std::string error;
    const auto disc = Disc::open(vardeck::fuzz::writeScratchFile("disc.cue", data, size), error);
    if (!disc) {
        if (error.empty())
            std::abort();
        return 0;
    }
    const DiscInfo& info = disc->info();
    if (info.tracks.empty() || !isUtf8(info.title) || !isUtf8(info.performer))
        std::abort();
    int previous = 0;
    for (const DiscTrack& track : info.tracks) {
        if (track.number <= previous || track.firstSector < 0 ||
            track.lastSector < track.firstSector || !isUtf8(track.title) ||
            !isUtf8(track.performer))
            std::abort();
        previous = track.number;
    }
    try {
        long got = 0;
        disc->read(info.tracks.front().firstSector, 1, [&](const short*) { return ++got > 0; });
    } catch (const std::runtime_error&) {
    }
    return 0;
}
