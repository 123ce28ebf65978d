// CUE/BIN images of sox tones.
#include "discimage.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vardeck::test {

namespace fs = std::filesystem;

DiscImage makeDiscImage(const fs::path& folder, const std::vector<ToneTrack>& tracks,
                        const DiscNames& names) {
    DiscImage image;
    image.bin = folder / names.bin;
    image.cue = folder / names.cue;
    std::ofstream bin(image.bin, std::ios::binary);
    // The disc's own CD-Text goes above the FILE line, before the tracks are written, so whether
    // any track has a title must be known first.
    bool cdText = false;
    for (const ToneTrack& t : tracks)
        cdText = cdText || !t.title.empty();
    std::ofstream cue(image.cue);
    if (cdText)
        cue << "PERFORMER \"Sox\"\nTITLE \"" << names.title << "\"\n";
    cue << "FILE \"" << names.bin << "\" BINARY\n";
    long sector = 0;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const fs::path raw = folder / ("tone" + std::to_string(i) + ".raw");
        // Whole sectors: 75 per second.
        const long sectors = long(tracks[i].seconds * 75);
        // One sector holds 44100 / 75 = 588 frames, so a tone of 2.0 seconds is 150 sectors or
        // 88200 frames. The path stands in single quotes for the shell and must contain none
        // itself.
        const std::string command =
            "sox -q -r 44100 -c 2 -n -r 44100 -c 2 -b 16 -e signed-integer -L '" + raw.string() +
            "' synth " + std::to_string(sectors * 588) + "s sine " +
            std::to_string(tracks[i].frequency) + " vol 0.5";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("sox failed: " + command);
        std::ifstream in(raw, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        // 588 frames of two 16-bit samples are 2352 bytes; a short file would shift the start of
        // the tracks after it.
        if (long(bytes.size()) != sectors * 2352)
            throw std::runtime_error("sox wrote " + std::to_string(bytes.size()) + " bytes");
        bin.write(bytes.data(), std::streamsize(bytes.size()));
        std::vector<short> samples(bytes.size() / 2);
        // Joins little-endian pairs. The casts to uint8_t stop a negative low byte from
        // overwriting the high one: 0x34, 0xF2 gives 0xF234, which is -3532.
        for (std::size_t s = 0; s < samples.size(); ++s)
            samples[s] = short(uint8_t(bytes[2 * s]) | (uint8_t(bytes[2 * s + 1]) << 8));
        image.samples.push_back(std::move(samples));

        char index[64];
        // Minutes, seconds and sectors from the start of the data file: sector 150 is 00:02:00,
        // sector 4500 is 01:00:00.
        std::snprintf(index, sizeof index, "%02ld:%02ld:%02ld", sector / 75 / 60, sector / 75 % 60,
                      sector % 75);
        char number[24];
        std::snprintf(number, sizeof number, "%02zu", i + 1);
        cue << "  TRACK " << number << " AUDIO\n";
        if (!tracks[i].title.empty())
            cue << "    TITLE \"" << tracks[i].title << "\"\n    PERFORMER \"Sox\"\n";
        cue << "    INDEX 01 " << index << "\n";
        sector += sectors;
        fs::remove(raw);
    }
    return image;
}

} // namespace vardeck::test
