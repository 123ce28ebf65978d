// ID3v1 tags: the 128-byte block at the end of an MPEG audio file.
#pragma once

#include "media/mpegaudio.h"

#include <array>
#include <cstdint>
#include <string>

namespace vardeck::media {

//   0 "TAG"   3 title[30]   33 artist[30]   63 album[30]   93 year[4]
//  97 comment[30] (its last byte, 126, doubles as the track number)
// 127 genre
// Texts are bytes of the 8-bit code page, padded with zero bytes.
constexpr std::size_t TagSize = 128;
using TagBlock = std::array<uint8_t, TagSize>;

// True when the block begins with "TAG" (exact case).
bool isTagBlock(const TagBlock& block);

// Reads a tag block into the record: TagId "TAG"; Title, Artist, Album and
// Comment cut at their first zero byte and stripped of trailing blanks and
// zero bytes; Year up to its first zero byte; Track byte 126; Genre byte
// 127. Returns false (record untouched) when the block is no tag.
bool readTagBlock(const TagBlock& block, TMPEGAudioRecord& record);

// Builds the tag block of the record's texts, track and genre (the track
// byte replaces the 30th comment character).
TagBlock buildTagBlock(const TMPEGAudioRecord& record);

// Writes `block` as the tag of the file `path`: over its old tag, or
// appended when it has none. 0 on success; -1 when no regular file is at
// `path`; otherwise the system's error code (a read-only file, a full disk,
// the file removed or replaced while writing), and then the file holds the
// bytes and the length it had before. The data reach the disk before 0 is
// returned. Owner and permissions stay; the last-write time changes.
int writeTagToFile(const std::string& path, const TagBlock& block);

// Cuts the tag off the file `path` when the file is longer than 128 bytes
// and ends in one; a file without tag is left alone. Results as above.
int removeTagFromFile(const std::string& path);

} // namespace vardeck::media
