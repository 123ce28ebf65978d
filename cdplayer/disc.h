// Disc: an audio CD in a drive, or a CUE/BIN image of one, opened with
// libcdio: its audio tracks with their CD-Text, and raw sector reads with
// error correction (libcdio-paranoia). No widgets.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vardeck::cdplayer {

struct DiscTrack {
    int number = 0;
    long firstSector = 0;
    long lastSector = 0;   // inclusive
    std::string title;     // CD-Text, UTF-8; empty when the disc has none
    std::string performer; // CD-Text, UTF-8
    long sectors() const { return lastSector - firstSector + 1; }
};

struct DiscInfo {
    std::string title;             // the disc's CD-Text title
    std::string performer;         // the disc's CD-Text performer
    std::vector<DiscTrack> tracks; // audio tracks only, in order
};

// The CD drives of the machine (device paths), empty when there is none.
std::vector<std::string> cdDrives();

class Disc {
public:
    // Opens `source`: a ".cue" file is read as a CUE/BIN image (its data from
    // the file its FILE line names; CD-Text in UTF-8 when the sheet is),
    // anything else as a drive's device. Null, with `error` set to a message for the
    // user ("No disc in drive.", "Cannot read the disc image ..."), when it
    // cannot be opened or holds no audio track.
    static std::unique_ptr<Disc> open(const std::string& source, std::string& error);
    ~Disc();
    Disc(const Disc&) = delete;
    Disc& operator=(const Disc&) = delete;

    const DiscInfo& info() const { return m_info; }
    const std::string& source() const { return m_source; }

    // Reads sectors [first, first + count) of raw audio (2352 bytes, 588
    // stereo frames of 16-bit samples in the machine's byte order each)
    // with error correction, calling `sector` for each in order; stops with
    // false when `sector` returns false. Throws std::runtime_error on a read
    // error. One reader at a time.
    template <typename Sector> void read(long first, long count, Sector&& sector);

    class Reader;

private:
    Disc() = default;
    Reader& reader();

    std::string m_source;
    DiscInfo m_info;
    void* m_cdio = nullptr;
    std::unique_ptr<Reader> m_reader;
    // The folder of links an image is opened through (see open); removed
    // with the Disc.
    std::string m_imageFolder;
};

// The error-correcting reader behind Disc::read.
class Disc::Reader {
public:
    virtual ~Reader() = default;
    virtual void seek(long sector) = 0;
    // One sector of 1176 samples; throws std::runtime_error on a read error.
    virtual const short* next() = 0;
};

template <typename Sector> void Disc::read(long first, long count, Sector&& sector) {
    Reader& r = reader();
    r.seek(first);
    for (long i = 0; i < count; ++i)
        if (!sector(r.next()))
            return;
}

} // namespace vardeck::cdplayer
