// Writing and removing ID3v1 tags so that a failure never leaves a file
// half-written: the new file is built beside the old one and takes its place
// in one rename. No Qt here.
#pragma once

namespace vardeck::media {
class TMPEGAudio;
}

namespace vardeck::browser {

// Writes the tag of `song`'s record (its texts, track and genre) to its file,
// replacing a tag the file has, then analyses the file again. Results as
// TMPEGAudio::WriteTag: 0 done, -1 no such file, else an errno (a file the
// user may not write gives EACCES). On any failure the file keeps its old
// bytes, its name and its permissions.
int safeWriteTag(media::TMPEGAudio& song);

// Takes the tag off `song`'s file (a file without tag is left as it is) and
// analyses it again; results and safety as safeWriteTag.
int safeRemoveTag(media::TMPEGAudio& song);

} // namespace vardeck::browser
