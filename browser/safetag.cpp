// Safe tag writes: copy the song without its old tag into a temporary file in
// the same folder, add the new tag, give it the old file's permissions and
// rename it over the old one.
#include "browser/safetag.h"

#include "media/id3v1.h"
#include "media/mpegaudio.h"
#include "platform/filefacts.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vardeck::browser {

namespace {

using media::TagBlock;
using media::TagSize;

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    // Closes now, reporting the error a deferred write may only show here.
    int close() {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

bool readAt(int fd, uint8_t* data, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t n = pread(fd, data, size, offset);
        if (n <= 0) {
            if (n < 0 && errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= std::size_t(n);
        offset += n;
    }
    return true;
}

int writeAll(int fd, const uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        size -= std::size_t(n);
    }
    return 0;
}

// Copies the first `length` bytes of `in` to `out`: in the kernel when it
// can (a reflink on file systems that share blocks), else through a buffer.
int copyPrefix(int in, int out, off_t length) {
    off_t done = 0;
    while (done < length) {
        off_t inOffset = done;
        const ssize_t n = copy_file_range(in, &inOffset, out, nullptr, std::size_t(length - done), 0);
        if (n > 0) {
            done += n;
            continue;
        }
        if (n == 0)
            return EIO; // the file became shorter meanwhile
        if (errno == EINTR)
            continue;
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
            return errno;
        uint8_t buffer[65536];
        while (done < length) {
            const std::size_t chunk = std::size_t(std::min<off_t>(length - done, off_t(sizeof buffer)));
            if (!readAt(in, buffer, chunk, done))
                return errno ? errno : EIO;
            if (const int error = writeAll(out, buffer, chunk))
                return error;
            done += off_t(chunk);
        }
    }
    return 0;
}

// Replaces the file's tail: the old tag (if any) goes, `tag` (if any) comes.
int replaceTag(const std::string& path, const std::optional<TagBlock>& tag) {
    if (!platform::regularFileExists(path))
        return -1;
    // A link is written through: the file it names gets the new bytes.
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved))
        return errno;
    const std::string target = resolved;
    if (access(target.c_str(), W_OK) != 0)
        return errno;

    const Fd in(open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (in.get() < 0)
        return errno;
    struct stat st;
    if (fstat(in.get(), &st) != 0)
        return errno;
    if (!S_ISREG(st.st_mode))
        return -1;
    bool hadTag = false;
    if (st.st_size > off_t(TagSize)) {
        TagBlock old{};
        if (!readAt(in.get(), old.data(), TagSize, st.st_size - off_t(TagSize)))
            return errno ? errno : EIO;
        hadTag = media::isTagBlock(old);
    }
    if (!tag && !hadTag)
        return 0;
    const off_t keep = hadTag ? st.st_size - off_t(TagSize) : st.st_size;

    const std::size_t slash = target.rfind('/');
    std::string temp = target.substr(0, slash + 1) + "." + target.substr(slash + 1) + ".XXXXXX";
    Fd out(mkostemp(temp.data(), O_CLOEXEC));
    if (out.get() < 0)
        return errno;
    int error = copyPrefix(in.get(), out.get(), keep);
    if (error == 0 && tag)
        error = writeAll(out.get(), tag->data(), TagSize);
    if (error == 0 && fchmod(out.get(), st.st_mode & 07777) != 0)
        error = errno;
    if (error == 0) {
        // Keeps the owner where we may; only root can give a file away.
        [[maybe_unused]] const int ignored = fchown(out.get(), st.st_uid, st.st_gid);
        error = out.close();
    }
    if (error == 0 && rename(temp.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0)
        unlink(temp.c_str());
    return error;
}

} // namespace

int safeWriteTag(media::TMPEGAudio& song) {
    const int result = replaceTag(song.FileName(), media::buildTagBlock(song.Data));
    if (result != -1)
        song.Analyze();
    return result;
}

int safeRemoveTag(media::TMPEGAudio& song) {
    const int result = replaceTag(song.FileName(), std::nullopt);
    if (result != -1)
        song.Analyze();
    return result;
}

} // namespace vardeck::browser
