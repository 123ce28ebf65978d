// Tag texts as the user types them (UTF-8) turned into tag fields, and tag
// writes over many files with a result per file.
#pragma once

#include "media/codepage.h"
#include "media/mpegaudio.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vardeck::media {

// `text` (UTF-8) as at most `room` bytes of `codepage`. Characters the code
// page cannot hold, control characters and invalid UTF-8 become '?', so a
// change is visible and no byte is broken; the cut falls between characters.
std::string tagFieldBytes(std::string_view text, std::size_t room,
                          const char* codepage = DefaultCodePage);

// The tag fields to change; an empty optional leaves that field as the file
// has it. Texts are UTF-8.
struct TagEdits {
    std::optional<std::string> title, artist, album, year, comment;
    std::optional<uint8_t> genre, track;
};

// Stores `edits` into the song's record (not into its file): texts through
// tagFieldBytes with the record's room (30, the year 4); and into its ID3v2
// values whole (the stand-ins a song without ID3v1 tag shows, "[notag]" and
// the unknown texts, as empty texts).
void applyTagEdits(TMPEGAudio& song, const TagEdits& edits, const char* codepage = DefaultCodePage);

// One file's result of a tag write or removal: WriteTag's result (0, -1 no
// such file, else the system's error code).
struct TagFileResult {
    std::string path;
    int result = 0;
};

// For each file in order: analyse it into `song` (its error handler asked
// as usual), apply `edits`, WriteTag. Each write is safe on its own (a
// failure leaves that file as it was) and a failed file does not stop the
// others. Returns the failures only.
std::vector<TagFileResult> writeTags(TMPEGAudio& song, const std::vector<std::string>& paths,
                                     const TagEdits& edits, const char* codepage = DefaultCodePage);
// The same with RemoveTag.
std::vector<TagFileResult> removeTags(TMPEGAudio& song, const std::vector<std::string>& paths);

// A short reason for a failed result: "File not found" for -1, the system's
// text for an error code.
std::string tagResultText(int result);

} // namespace vardeck::media
