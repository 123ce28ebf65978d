// Copying a playlist's song files into a folder.
#include "media/playlistcopy.h"

#include "platform/filefacts.h"
#include "platform/fileio.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <set>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vardeck::media {

namespace {

// Bytes copied between two progress reports and cancel checks.
constexpr std::size_t ChunkSize = 1 << 20;

class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    // Closes now and tells whether the close failed (late write errors).
    int close() {
        const int result = ::close(m_fd) == 0 ? 0 : errno;
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

bool cancelled(const CopyCallbacks& callbacks) {
    return callbacks.cancel && callbacks.cancel->load(std::memory_order_relaxed);
}

// `size` bytes at `offset`, all of them: false on an error or an early end.
bool readAllAt(int fd, char* buffer, std::size_t size, off_t offset) {
    std::size_t got = 0;
    return platform::readFullyAt(fd, buffer, size, offset, got) && got == size;
}

// True when the open file and the file at `otherPath` have the same bytes
// (sizes already equal). Reads by offset: `a` stays where it is.
bool sameContent(int a, const std::string& otherPath, uint64_t size) {
    Fd b(open(otherPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (b.get() < 0)
        return false;
    std::unique_ptr<char[]> left(new char[ChunkSize]);
    std::unique_ptr<char[]> right(new char[ChunkSize]);
    for (uint64_t offset = 0; offset < size;) {
        const std::size_t part = std::size_t(std::min<uint64_t>(size - offset, ChunkSize));
        if (!readAllAt(a, left.get(), part, off_t(offset)) ||
            !readAllAt(b.get(), right.get(), part, off_t(offset)) ||
            std::memcmp(left.get(), right.get(), part) != 0)
            return false;
        offset += part;
    }
    return true;
}

// Copies `in` to `out` from their current positions to the end of `in`.
// 0, ECANCELED when cancelled, or errno. `onBytes` is told each chunk.
template <typename OnBytes>
int copyData(int in, int out, const CopyCallbacks& callbacks, OnBytes onBytes) {
    // The kernel copies without a trip through our memory, and may share
    // blocks on file systems that can; older kernels and some file systems
    // refuse across mounts, and then we copy by hand.
    bool kernelCopy = true;
    std::unique_ptr<char[]> buffer;
    off_t written = 0;
    for (;;) {
        if (cancelled(callbacks))
            return ECANCELED;
        ssize_t done;
        if (kernelCopy) {
            done = copy_file_range(in, nullptr, out, nullptr, ChunkSize, 0);
            if (done < 0 &&
                (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL)) {
                kernelCopy = false;
                continue;
            }
        } else {
            if (!buffer)
                buffer.reset(new char[ChunkSize]);
            done = read(in, buffer.get(), ChunkSize);
            if (done > 0 && !platform::writeFully(out, buffer.get(), std::size_t(done)))
                return errno;
        }
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            return errno;
        if (done == 0)
            return 0;
        // Starts writing the chunk to the disk now, so that the sync before
        // the rename finds little left to do.
        sync_file_range(out, written, done, SYNC_FILE_RANGE_WRITE);
        written += done;
        onBytes(uint64_t(done));
    }
}

// A name in `folder` for the copy in progress, created exclusively.
// Hidden and not matching "*.mp?", so that no list picks it up.
// The descriptor, or -1 with errno.
int createTemporary(const std::string& folder, mode_t mode, std::string& path) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0;; ++attempt) {
        char name[64];
        std::snprintf(name, sizeof name, ".vardeck-copy-%ld-%u.part", long(getpid()), counter++);
        path = folder + name;
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST || attempt > 100)
            return fd;
    }
}

// Puts the finished copy under its name; a file that appeared there
// meanwhile is kept (EEXIST).
int moveIntoPlace(const std::string& temporary, const std::string& destination) {
    if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) ==
        0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the no-replace flag: a hard link fails on an
    // existing name; one without hard links gets a look first.
    if (link(temporary.c_str(), destination.c_str()) == 0) {
        unlink(temporary.c_str());
        return 0;
    }
    if (errno == EEXIST)
        return EEXIST;
    struct stat st;
    if (lstat(destination.c_str(), &st) == 0)
        return EEXIST;
    return rename(temporary.c_str(), destination.c_str()) == 0 ? 0 : errno;
}

} // namespace

std::string copyDestinationFolder(const std::string& folder) {
    if (folder.empty())
        return {}; // never the root folder
    std::string path = platform::expandFileName(folder);
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
        const auto slash = path.rfind('/');
        path.erase(slash == std::string::npos ? 0 : slash);
    }
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

CopyReport copySongFiles(const std::vector<std::string>& sources, const std::string& folder,
                         const CopyCallbacks& callbacks) {
    CopyReport report;
    const std::string destinationFolder = copyDestinationFolder(folder);
    CopyProgress progress;
    progress.fileCount = sources.size();
    for (const std::string& source : sources) {
        struct stat st;
        if (stat(source.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            progress.bytesTotal += uint64_t(st.st_size);
    }
    const auto report_ = [&](std::size_t index, const std::string& source) {
        progress.fileIndex = index;
        progress.source = source;
        if (callbacks.progress)
            callbacks.progress(progress);
    };

    std::set<std::pair<dev_t, ino_t>> copiedSources;
    for (std::size_t index = 0; index < sources.size() && !report.cancelled; ++index) {
        if (cancelled(callbacks)) {
            report.cancelled = true;
            break;
        }
        const std::string& source = sources[index];
        const std::string destination = destinationFolder + platform::fileNamePart(source);
        report_(index, source);
        const auto fail = [&](bool opening, int error) {
            report.failures.push_back(
                {source, destination,
                 opening ? "Cannot open file " + source : "Cannot create file " + destination,
                 error});
        };

        if (destinationFolder.empty()) {
            fail(false, ENOENT);
            continue;
        }
        Fd in(open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        struct stat st;
        if (in.get() < 0 || fstat(in.get(), &st) != 0) {
            fail(true, errno);
            continue;
        }
        if (!S_ISREG(st.st_mode)) {
            fail(true, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
            continue;
        }
        const uint64_t size = uint64_t(st.st_size);
        const auto identity = std::make_pair(st.st_dev, st.st_ino);
        if (copiedSources.count(identity)) { // listed twice
            ++report.alreadyThere;
            continue;
        }

        struct stat existing;
        if (stat(destination.c_str(), &existing) == 0) {
            if (existing.st_dev == st.st_dev && existing.st_ino == st.st_ino) { // the song itself
                ++report.alreadyThere;
                continue;
            }
            if (!S_ISREG(existing.st_mode)) {
                fail(false, EEXIST);
                continue;
            }
            if (uint64_t(existing.st_size) == size && sameContent(in.get(), destination, size)) {
                ++report.alreadyThere;
                copiedSources.insert(identity);
                continue;
            }
            report.notCopied.push_back(source);
            continue;
        }

        std::string temporary;
        Fd out(createTemporary(destinationFolder, st.st_mode & 0666, temporary));
        if (out.get() < 0) {
            fail(false, errno);
            continue;
        }
        uint64_t done = 0;
        int error = copyData(in.get(), out.get(), callbacks, [&](uint64_t bytes) {
            done += bytes;
            progress.bytesDone += bytes;
            report_(index, source);
        });
        if (error == 0 && fdatasync(out.get()) != 0)
            error = errno;
        if (const int closed = out.close(); error == 0)
            error = closed;
        if (error == 0)
            error = moveIntoPlace(temporary, destination);
        if (error != 0) {
            unlink(temporary.c_str());
            progress.bytesDone -= done;
            if (error == ECANCELED) {
                report.cancelled = true;
                break;
            }
            if (error == EEXIST) { // a file of that name appeared meanwhile
                report.notCopied.push_back(source);
                continue;
            }
            fail(false, error);
            continue;
        }
        ++report.copied;
        report.bytesCopied += done;
        copiedSources.insert(identity);
    }
    report_(report.cancelled ? progress.fileIndex : sources.size(), std::string());
    return report;
}

std::vector<std::string> listSongFiles(const std::string& folder) {
    const std::string dir = copyDestinationFolder(folder);
    std::vector<std::string> names;
    std::unique_ptr<DIR, int (*)(DIR*)> stream(opendir(dir.c_str()), closedir);
    if (!stream)
        return {};
    while (const dirent* entry = readdir(stream.get())) {
        const std::string name = entry->d_name;
        const std::size_t n = name.size();
        if (n < 5 || name[n - 4] != '.' || (name[n - 3] | 0x20) != 'm' ||
            (name[n - 2] | 0x20) != 'p')
            continue;
        struct stat st;
        if (stat((dir + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int order = strcasecmp(a.c_str(), b.c_str());
        return order != 0 ? order < 0 : a < b;
    });
    for (std::string& name : names)
        name.insert(0, dir);
    return names;
}

} // namespace vardeck::media
