// ID3v1 tag blocks, and writing and removing them in song files.
#include "media/id3v1.h"

#include "media/genres.h"
#include "media/id3v2write.h"
#include "platform/filefacts.h"
#include "platform/fileio.h"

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

// A song file opened for reading and writing; closed at the end of scope.
struct UpdateFile {
    int fd = -1;
    int64_t size = 0;
    struct stat st {};
    ~UpdateFile() {
        if (fd >= 0)
            close(fd);
    }
    // Closes now, so that a late write error (network file systems report
    // some only here) is not lost.
    int finish() {
        const int result = close(fd) == 0 ? 0 : errno;
        fd = -1;
        return result;
    }
};

// Opens `path` for reading and writing, refusing anything but a regular file
// (a FIFO must not block us). 0, -1 when nothing is there, or errno.
int openForUpdate(const std::string& path, UpdateFile& file) {
    file.fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (file.fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? -1 : errno;
    if (fstat(file.fd, &file.st) != 0)
        return errno;
    if (!S_ISREG(file.st.st_mode))
        return EINVAL;
    file.size = file.st.st_size;
    return 0;
}

// Reads the last 128 bytes of the file when it is longer than that into
// `block`; `hasTag` tells whether they are a tag. 0 or errno.
int readTrailingTag(const UpdateFile& file, TagBlock& block, bool& hasTag) {
    hasTag = false;
    if (file.size <= int64_t(TagSize))
        return 0;
    std::size_t got = 0;
    if (!platform::readFullyAt(file.fd, block.data(), TagSize, off_t(file.size - int64_t(TagSize)),
                               got))
        return errno;
    if (got != TagSize)
        return EIO; // cut short by someone else meanwhile
    hasTag = isTagBlock(block);
    return 0;
}

// Makes the change durable and checks that `path` still names the file
// written: a file removed or replaced meanwhile took our bytes with it.
int commit(const std::string& path, const UpdateFile& file) {
    if (fdatasync(file.fd) != 0)
        return errno;
    struct stat now;
    if (stat(path.c_str(), &now) != 0 || now.st_dev != file.st.st_dev ||
        now.st_ino != file.st.st_ino)
        return ENOENT;
    return 0;
}

} // namespace

bool isTagBlock(const TagBlock& block) {
    return std::memcmp(block.data(), "TAG", 3) == 0;
}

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

// The tag is written in one step instead of taking the old one off and
// appending the new one: the block overwrites the old tag in place or is
// appended, and any failure puts the old bytes and length back, so a full
// disk or a size limit never leaves the song without its tag or with half a
// tag. A copy of the whole file renamed over it would be as safe but costs a
// song's size per tag, and loses hard links and the owner of others' files.
int writeTagToFile(const std::string& path, const TagBlock& block) {
    UpdateFile file;
    if (const int error = openForUpdate(path, file))
        return error;
    TagBlock oldTag{};
    bool hadTag = false;
    if (const int error = readTrailingTag(file, oldTag, hadTag))
        return error;
    const int64_t tagStart = hadTag ? file.size - int64_t(TagSize) : file.size;
    int result = platform::writeFullyAt(file.fd, block.data(), TagSize, off_t(tagStart))
                     ? commit(path, file)
                     : errno;
    if (result != 0) {
        if (hadTag)
            platform::writeFullyAt(file.fd, oldTag.data(), TagSize, off_t(tagStart));
        if (ftruncate(file.fd, off_t(file.size)) == 0)
            fdatasync(file.fd);
        file.finish();
        return result;
    }
    return file.finish();
}

int removeTagFromFile(const std::string& path) {
    UpdateFile file;
    if (const int error = openForUpdate(path, file))
        return error;
    TagBlock tag{};
    bool hasTag = false;
    if (const int error = readTrailingTag(file, tag, hasTag))
        return error;
    if (!hasTag)
        return file.finish();
    // One truncation: the file either still has its tag or has lost exactly it.
    if (ftruncate(file.fd, off_t(file.size - int64_t(TagSize))) != 0)
        return errno;
    if (const int error = commit(path, file)) {
        if (platform::writeFullyAt(file.fd, tag.data(), TagSize,
                                   off_t(file.size - int64_t(TagSize))))
            fdatasync(file.fd);
        return error;
    }
    return file.finish();
}

int TMPEGAudio::WriteTag() {
    const std::string path = FileName();
    if (!platform::regularFileExists(path))
        return -1;
    const TagBlock block = buildTagBlock(Data);
    int result = Id3v2->version != 0 || WriteId3v2 ? writeId3v2Fields(path, *Id3v2) : 0;
    if (result == 0)
        result = writeTagToFile(path, block);
    Analyze();
    return result;
}

int TMPEGAudio::RemoveTag() {
    const std::string path = FileName();
    if (!platform::regularFileExists(path))
        return -1;
    const int result = removeTagFromFile(path);
    Analyze();
    return result;
}

std::string TMPEGAudio::GetGenreName() const {
    return ShowsId3v2() && !Id3v2->genre.empty() ? Id3v2->genre : genreName(Data.Genre);
}

} // namespace vardeck::media
