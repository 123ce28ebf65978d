// Buffered reading of a local file for libmpg123: large reads instead of
// the two small system calls per frame that libmpg123's own reader makes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace xaudio {

class FileReader {
public:
    static constexpr size_t kBufferSize = 64 * 1024;

    // Opens `path` for reading. On failure returns false with errno set.
    bool open(const std::string& path);
    void close();
    ~FileReader() { close(); }

    // Like POSIX read(): up to `size` bytes, 0 at the end, -1 with errno.
    ssize_t read(void* into, size_t size);
    // Like POSIX lseek(): the new position, or -1 with errno.
    off_t seek(off_t offset, int whence);

    // The callbacks for mpg123_replace_reader_handle; the handle is a
    // FileReader.
    static ssize_t readCallback(void* reader, void* into, size_t size);
    static off_t seekCallback(void* reader, off_t offset, int whence);

private:
    int m_fd = -1;
    std::vector<uint8_t> m_buffer;
    off_t m_bufferStart = 0; // file offset of m_buffer[0]
    size_t m_filled = 0;     // valid bytes in m_buffer
    size_t m_next = 0;       // next byte to hand out
};

} // namespace xaudio
