// The search for the first pair of frame headers, the Xing header and the
// tag, on any byte source (a file, or a memory buffer for fuzzing).
#pragma once

#include "media/bytesource.h"
#include "media/id3v2.h"
#include "media/lameheader.h"
#include "media/mpegaudio.h"

#include <cstdint>
#include <string>

namespace vardeck::media {

// What the file system says about a song file.
struct SongFileFacts {
    int64_t size = 0;        // the real size; may exceed FileLength's range
    int32_t date = 0;        // last write, packed DOS form
    uint16_t attributes = 0; // Windows attribute bits
    std::string volumeLabel;
};

// Puts `record` in its reset state: TagId "BAD", the four texts "[notag]",
// Year four blanks, Genre 255, everything else (FileName too) zero.
void resetRecord(TMPEGAudioRecord& record);

// Analyses the bytes of `source` into `record`, whose FileName is set and
// whose other fields are reset. A source of 5 bytes or fewer gives 0 and
// leaves the record as it is. Otherwise the facts are stored (FileLength
// clamped to its signed 32-bit range), and the search runs: every candidate
// header whose successor one frame length further is valid too is accepted;
// then the Xing header and the ID3v1 tag are read. Returns 0 when a pair was
// accepted; -1 when none was (the record is reset apart from FileName and
// the facts), on a read error or a read past the end, or for a Xing header
// without frame count (the record keeps the values found so far).
// `firstFramePos` gets the offset of the accepted header (clamped to the
// signed 32-bit range). The message pump runs every 300 bytes scanned.
// With `id3v2`, an ID3v2 tag is read into it, and a tag at the front that
// lies wholly inside the file is skipped by the search (its bytes, a cover
// picture above all, are no audio and may hold false sync patterns).
// With `lame`, the loudness of the LAME header behind the Xing or Info mark.
int scanSong(ByteSource& source, const SongFileFacts& facts, int32_t scanLimit,
             TMPEGAudioRecord& record, int32_t& firstFramePos, Id3v2Values* id3v2 = nullptr,
             LameLoudness* lame = nullptr);

} // namespace vardeck::media
