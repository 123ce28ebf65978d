// ID3v1 tag blocks, and writing and removing them in song files.
#include "media/id3v1.h"

#include "media/genres.h"
#include "platform/filefacts.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace vardeck::media {

namespace {

std::string_view tagText(const TagBlock& block, std::size_t offset, std::size_t size) {
    const auto* begin = reinterpret_cast<const char*>(block.data() + offset);
    const auto* zero = static_cast<const char*>(std::memchr(begin, 0, size));
    return std::string_view(begin, zero ? std::size_t(zero - begin) : size);
}

std::string_view strippedTagText(const TagBlock& block, std::size_t offset, std::size_t size) {
    std::string_view text = tagText(block, offset, size);
    const auto last = text.find_last_not_of(" ");
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

template <std::size_t N>
void putText(TagBlock& block, std::size_t offset, const ShortString<N>& text) {
    const std::string_view bytes = text.view();
    std::memcpy(block.data() + offset, bytes.data(), bytes.size());
}

bool writeAll(int fd, const uint8_t* data, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t done = pwrite(fd, data, size, offset);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            if (done == 0)
                errno = EIO;
            return false;
        }
        data += done;
        size -= std::size_t(done);
        offset += done;
    }
    return true;
}

// Opens `path` for reading and writing, refusing anything but a regular file
// (a FIFO must not block us). Returns the descriptor and its size in `size`,
// or -errno.
int openForUpdate(const std::string& path, int64_t& size) {
    const int fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -errno;
    struct stat st;
    const int error = fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EINVAL;
    if (error != 0) {
        close(fd);
        return -error;
    }
    size = st.st_size;
    return fd;
}

// Reads the last 128 bytes of a file of `size` bytes when it is longer than
// that. False when there are no such bytes or they are no tag.
bool readTrailingTag(int fd, int64_t size, TagBlock& block) {
    if (size <= int64_t(TagSize))
        return false;
    const ssize_t got = pread(fd, block.data(), TagSize, off_t(size - int64_t(TagSize)));
    return got == ssize_t(TagSize) && isTagBlock(block);
}

} // namespace

bool isTagBlock(const TagBlock& block) { return std::memcmp(block.data(), "TAG", 3) == 0; }

bool readTagBlock(const TagBlock& block, TMPEGAudioRecord& record) {
    if (!isTagBlock(block))
        return false;
    record.TagId = "TAG";
    record.Title = strippedTagText(block, 3, 30);
    record.Artist = strippedTagText(block, 33, 30);
    record.Album = strippedTagText(block, 63, 30);
    record.Year = tagText(block, 93, 4);
    record.Comment = strippedTagText(block, 97, 30);
    record.Track = block[126];
    record.Genre = block[127];
    return true;
}

TagBlock buildTagBlock(const TMPEGAudioRecord& record) {
    TagBlock block{};
    std::memcpy(block.data(), "TAG", 3);
    putText(block, 3, record.Title);
    putText(block, 33, record.Artist);
    putText(block, 63, record.Album);
    putText(block, 93, record.Year);
    putText(block, 97, record.Comment);
    block[127] = record.Genre;
    block[126] = record.Track;
    return block;
}

// Writes the tag in one step instead of taking the old tag off and appending
// the new one: the new block overwrites the old one in place or is appended,
// and any failure puts the old bytes and length back, so a full disk or a
// size limit never leaves the song without its tag or with half a tag.
int TMPEGAudio::WriteTag() {
    const std::string path = FileName();
    if (!platform::regularFileExists(path))
        return -1;
    const TagBlock block = buildTagBlock(Data);

    int64_t size = 0;
    const int fd = openForUpdate(path, size);
    if (fd < 0)
        return -fd;
    TagBlock oldTag{};
    const bool hadTag = readTrailingTag(fd, size, oldTag);
    const int64_t tagStart = hadTag ? size - int64_t(TagSize) : size;
    int result = 0;
    if (!writeAll(fd, block.data(), TagSize, off_t(tagStart))) {
        result = errno;
        if (hadTag)
            writeAll(fd, oldTag.data(), TagSize, off_t(tagStart));
        if (ftruncate(fd, off_t(size)) != 0 && result == 0)
            result = errno;
    }
    if (close(fd) != 0 && result == 0)
        result = errno;
    Analyze();
    return result;
}

int TMPEGAudio::RemoveTag() {
    const std::string path = FileName();
    if (!platform::regularFileExists(path))
        return -1;
    int64_t size = 0;
    const int fd = openForUpdate(path, size);
    if (fd < 0)
        return -fd;
    TagBlock tag{};
    int result = 0;
    if (readTrailingTag(fd, size, tag) && ftruncate(fd, off_t(size - int64_t(TagSize))) != 0)
        result = errno;
    close(fd);
    Analyze();
    return result;
}

std::string TMPEGAudio::GetGenreName() const { return genreName(Data.Genre); }

} // namespace vardeck::media
