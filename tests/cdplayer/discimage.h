// A CUE/BIN image of an audio CD made of sox tones, for the ripper's tests
// and benchmarks.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vardeck::test {

struct ToneTrack {
    double seconds;
    int frequency;
    std::string title; // CD-Text; none when empty
};

struct DiscImage {
    std::filesystem::path cue;
    std::filesystem::path bin;
    // Each track's samples as on the disc (interleaved stereo, 16-bit).
    std::vector<std::vector<short>> samples;
};

// The names of an image's files and its disc title (CD-Text, written as
// UTF-8 bytes into the sheet).
struct DiscNames {
    std::string cue = "disc.cue";
    std::string bin = "disc.bin";
    std::string title = "Tone Disc";
};

// Writes the data file and the CUE sheet into `folder`: the tones of
// `tracks` at half amplitude, each a whole number of sectors, with the
// disc's CD-Text (its title, performer "Sox") when any track has a title.
DiscImage makeDiscImage(const std::filesystem::path& folder, const std::vector<ToneTrack>& tracks,
                        const DiscNames& names = {});

} // namespace vardeck::test
