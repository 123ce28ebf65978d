// Buffered file reading.
#include "file_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace xaudio {

// Serves reads from a 64 KiB window of the file, so small requests and short backward seeks can be
// met without a system call. read() copies from the window and refills it once used up; seek()
// moves inside it or drops it. Both rely on the descriptor standing at m_bufferStart + m_filled,
// while the caller's position is m_bufferStart + m_next. The static callbacks forward libmpg123's
// calls to the object passed as handle.
bool FileReader::open(const std::string& path) {
    close();
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    m_buffer.resize(kBufferSize);
    m_bufferStart = 0;
    m_filled = m_next = 0;
    return true;
}

// Repeated calls are harmless; the -1 makes later reads and seeks fail with EBADF.
void FileReader::close() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

ssize_t FileReader::read(void* into, size_t size) {
    if (m_fd < 0) {
        errno = EBADF;
        return -1;
    }
    auto* out = static_cast<uint8_t*>(into);
    size_t done = 0;
    while (done < size) {
        if (m_next == m_filled) {
            // A request larger than the buffer goes straight to the file.
            if (size - done >= m_buffer.size()) {
                const ssize_t got = ::read(m_fd, out + done, size - done);
                // Bytes already copied are returned before an end or error is reported; the next
                // call asks the file again.
                if (got <= 0)
                    return done ? static_cast<ssize_t>(done) : got;
                m_bufferStart += static_cast<off_t>(m_filled) + got;
                m_filled = m_next = 0;
                done += static_cast<size_t>(got);
                continue;
            }
            const ssize_t got = ::read(m_fd, m_buffer.data(), m_buffer.size());
            if (got <= 0)
                return done ? static_cast<ssize_t>(done) : got;
            m_bufferStart += static_cast<off_t>(m_filled);
            m_filled = static_cast<size_t>(got);
            m_next = 0;
        }
        // With 36 bytes left and 100 wanted, this copies 36, then the loop refills and copies 64.
        const size_t n = std::min(size - done, m_filled - m_next);
        std::memcpy(out + done, m_buffer.data() + m_next, n);
        m_next += n;
        done += n;
    }
    return static_cast<ssize_t>(done);
}

off_t FileReader::seek(off_t offset, int whence) {
    if (m_fd < 0) {
        errno = EBADF;
        return -1;
    }
    const off_t current = m_bufferStart + static_cast<off_t>(m_next);
    off_t target;
    switch (whence) {
    case SEEK_SET:
        target = offset;
        break;
    case SEEK_CUR:
        target = current + offset;
        break;
    case SEEK_END: {
        const off_t end = ::lseek(m_fd, 0, SEEK_END);
        if (end < 0)
            return -1;
        // The descriptor now stands at the end; the buffer is dropped below.
        m_bufferStart = end;
        // An empty window at the end keeps the position rule true: offset 0 then needs no second
        // lseek, while -128 does.
        m_filled = m_next = 0;
        target = end + offset;
        break;
    }
    default:
        errno = EINVAL;
        return -1;
    }
    if (target < 0) {
        errno = EINVAL;
        return -1;
    }
    // Within the buffer (libmpg123 often steps back a few bytes): no call.
    if (target >= m_bufferStart && target <= m_bufferStart + static_cast<off_t>(m_filled)) {
        m_next = static_cast<size_t>(target - m_bufferStart);
        return target;
    }
    if (::lseek(m_fd, target, SEEK_SET) < 0)
        return -1;
    m_bufferStart = target;
    m_filled = m_next = 0;
    return target;
}

ssize_t FileReader::readCallback(void* reader, void* into, size_t size) {
    return static_cast<FileReader*>(reader)->read(into, size);
}

off_t FileReader::seekCallback(void* reader, off_t offset, int whence) {
    return static_cast<FileReader*>(reader)->seek(offset, whence);
}

} // namespace xaudio
