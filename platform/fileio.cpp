// Whole reads and writes on a file descriptor.
#include "platform/fileio.h"

#include <cerrno>
#include <unistd.h>

namespace vardeck::platform {

namespace {

// Runs `writeSome(data, size, written so far)` until all is written.
template <typename WriteSome>
bool writeAll(const void* data, std::size_t size, WriteSome writeSome) {
    const char* bytes = static_cast<const char*>(data);
    std::size_t written = 0;
    // A size of 0 succeeds without a single call.
    while (written < size) {
        const ssize_t done = writeSome(bytes + written, size - written, written);
        // An interrupted call moved nothing, so the same part is tried again.
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            // A result of 0 sets no errno, and retrying it could loop forever; EIO gives the
            // caller an error to report.
            if (done == 0)
                errno = EIO;
            return false;
        }
        written += std::size_t(done);
    }
    return true;
}

} // namespace

bool writeFully(int fd, const void* data, std::size_t size) {
    // The count written so far goes unused: write() advances the descriptor's position itself.
    return writeAll(data, size, [fd](const char* part, std::size_t count, std::size_t) {
        return ::write(fd, part, count);
    });
}

bool writeFullyAt(int fd, const void* data, std::size_t size, off_t offset) {
    return writeAll(data, size,
                    [fd, offset](const char* part, std::size_t count, std::size_t written) {
                        // pwrite does not advance the position, so the offset must: after 300
                        // bytes at offset 50 the next part goes to 350.
                        return ::pwrite(fd, part, count, offset + off_t(written));
                    });
}

bool readFullyAt(int fd, void* buffer, std::size_t size, off_t offset, std::size_t& got) {
    char* bytes = static_cast<char*>(buffer);
    got = 0;
    while (got < size) {
        const ssize_t done = ::pread(fd, bytes + got, size - got, offset + off_t(got));
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            return false;
        // End of file counts as success, so callers must compare `got` with `size`.
        if (done == 0)
            break;
        got += std::size_t(done);
    }
    return true;
}

} // namespace vardeck::platform
