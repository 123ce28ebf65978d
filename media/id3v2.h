// ID3v2 tags (versions 2.2, 2.3 and 2.4): finding them in a song file and
// reading the texts and loudness values the player shows and uses. Pictures
// are skipped here; covers are read only when a window shows one (cover.h).
// Several values of a text frame are shown joined by " / ".
#pragma once

#include "media/bytesource.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vardeck::media {

// The values of a song's ID3v2 tag, texts in UTF-8 at their full length.
struct Id3v2Values {
    uint8_t version = 0; // 2, 3 or 4; 0 when the file has no readable tag
    std::string title, artist, album, year, genre, comment;
    unsigned track = 0; // 0 = none
    // ReplayGain in dB and peaks as sample fractions (1.0 = full scale).
    std::optional<double> trackGain, trackPeak, albumGain, albumPeak;

    bool operator==(const Id3v2Values&) const = default;
};

// A song's ID3v2 values, kept on the heap only where there are any: they take
// some 260 bytes, and most entries of a long list never have any. A song
// without them reads empty values (version 0); edit() makes them.
class Id3v2Slot {
public:
    Id3v2Slot() = default;
    Id3v2Slot(const Id3v2Slot& other) : m_values(copyOf(other.m_values)) {}
    Id3v2Slot& operator=(const Id3v2Slot& other) {
        if (this != &other)
            m_values = copyOf(other.m_values);
        return *this;
    }
    Id3v2Slot(Id3v2Slot&&) noexcept = default;
    Id3v2Slot& operator=(Id3v2Slot&&) noexcept = default;
    // Keeps `values`, or nothing when they are all empty.
    Id3v2Slot& operator=(Id3v2Values values) {
        if (values == Id3v2Values{})
            m_values.reset();
        else
            m_values = std::make_unique<Id3v2Values>(std::move(values));
        return *this;
    }

    const Id3v2Values& operator*() const { return m_values ? *m_values : empty(); }
    const Id3v2Values* operator->() const { return &**this; }
    Id3v2Values& edit() {
        if (!m_values)
            m_values = std::make_unique<Id3v2Values>();
        return *m_values;
    }
    void reset() { m_values.reset(); }

private:
    static std::unique_ptr<Id3v2Values> copyOf(const std::unique_ptr<Id3v2Values>& values) {
        return values ? std::make_unique<Id3v2Values>(*values) : nullptr;
    }
    static const Id3v2Values& empty() {
        static const Id3v2Values none;
        return none;
    }
    std::unique_ptr<Id3v2Values> m_values;
};

// Where an ID3v2 tag lies in a file.
struct Id3v2Place {
    int64_t start = 0;
    int64_t size = 0; // header, frames, padding and footer
    uint8_t version = 0;
};

//  0 "ID3"  3 major version  4 revision  5 flags  6 size[4] (7 bits a byte)
// The size counts the bytes after the 10-byte header (without a footer).
inline constexpr int64_t Id3v2HeaderSize = 10;

// The tag at the front of the file, or a version 2.4 tag appended at its end
// (before an ID3v1 tag, if there is one); nullopt when there is none. The
// size is cut to the file, so a damaged size never reaches past its end.
std::optional<Id3v2Place> findId3v2(BufferedReader& in);
// Each of the two places alone.
std::optional<Id3v2Place> findFrontId3v2(BufferedReader& in);
std::optional<Id3v2Place> findAppendedId3v2(BufferedReader& in);

// Reads the tag at `place`: frames whose values are shown or used are
// decoded (by TagLib), all others (pictures first of all) are skipped
// without being read. Damaged frames are left out; what could be read is
// returned. Never reads more than the tag's bytes, nor allocates more than
// twice them (a compressed frame: 16 times its own). Without the tag
// library (id3v2library.h) a tag reads as one whose frames are all
// damaged: its version, and no values.
Id3v2Values readId3v2(BufferedReader& in, const Id3v2Place& place);

} // namespace vardeck::media
