// TagLib, which decodes ID3v2 frames and writes ID3v2 tags, lives behind a
// module of its own, libvardeck_id3v2.so, loaded by the first tag read or
// written: a player started without a song does not carry it. The module
// is looked for beside the library holding the media code, then beside the
// program. The frame walk (id3v2frames.h) and the file handling of a tag
// write stay here; the module does only what needs TagLib.
#pragma once

#include "media/id3v2.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vardeck::media {

// What writing the fields into a song's tag takes, as the module found the
// file: a tag to write over the old one, a tag to put before the audio, or
// neither (the fields are then saved into a copy by saveFields).
struct Id3v2WritePlan {
    std::string inPlace;     // the new tag fitted into the old tag's room
    std::string beforeAudio; // a new tag, put before the file's bytes from audioAt
    int64_t audioAt = -1;    // -1: no bytes are put before the audio
};

// The entry points of libvardeck_id3v2.so (vardeck_id3v2_entries). C++ types
// cross the boundary: both sides are built together from one tree. No
// exception does: out of memory comes back as false.
struct Id3v2Entries {
    // Decodes the tag `bytes` (a header and the frames, as keptId3v2Frames
    // gives) into the texts and loudness values of `values`.
    bool (*decodeValues)(const std::vector<uint8_t>& bytes, Id3v2Values& values);
    // The picture of the tag `bytes` readTagPicture chooses; empty for none.
    bool (*decodePicture)(const std::vector<uint8_t>& bytes, std::string& picture);
    // Reads the tag of the song `path` (`fileSize` bytes; `beginsWithTag`
    // says whether it starts with one) and plans the write of `values`;
    // `audioBehindDamagedTag` finds the audio behind a tag longer than the
    // file (-1 for none). 0, or EACCES when the file cannot be opened for
    // writing, or ENOMEM.
    int (*planWrite)(const std::string& path, const Id3v2Values& values, int64_t fileSize,
                     bool beginsWithTag, const std::function<int64_t()>& audioBehindDamagedTag,
                     Id3v2WritePlan& plan);
    // Sets the fields of `values` in the tag of the file `path` (made when
    // there is none; 2.3 stays 2.3, others become 2.4) and saves it: 0, or
    // EIO when TagLib could not, or ENOMEM.
    int (*saveFields)(const std::string& path, const Id3v2Values& values);
};

// The module's entries, loaded on the first call (thread-safe); null when
// it cannot be loaded, `why` then says why (naming the module and the
// folders looked in). The first failure is also written to the standard
// error: the readers have no other way to say it.
const Id3v2Entries* id3v2Entries(std::string* why = nullptr);

} // namespace vardeck::media
