// Byte sources for song analysis (an open file or a memory buffer) and the
// buffered reader the header search runs on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vardeck::media {

// Random-access bytes of known size.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to `size` bytes at `offset` into `buffer`. Returns the number
    // read (fewer only at the end of the data), or -1 on an error.
    virtual int64_t readAt(int64_t offset, void* buffer, std::size_t size) = 0;
};

// Bytes held in memory (not copied: the span must outlive the source).
class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
    int64_t readAt(int64_t offset, void* buffer, std::size_t size) override;

private:
    std::span<const uint8_t> m_bytes;
};

// An open file descriptor, closed at destruction.
class FileSource : public ByteSource {
public:
    explicit FileSource(int fd) : m_fd(fd) {}
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    int fd() const { return m_fd; }
    int64_t readAt(int64_t offset, void* buffer, std::size_t size) override;

private:
    int m_fd;
};

// Sequential and positioned reads over a source of `size` bytes through an
// aligned block buffer, so the byte-by-byte search costs no system call per
// byte and a short jump back (after a false sync) usually stays in the block.
// Every read is exact: a read that would pass `size` fails.
class BufferedReader {
public:
    BufferedReader(ByteSource& source, int64_t size) : m_source(source), m_size(size) {}

    int64_t position() const { return m_position; }
    int64_t size() const { return m_size; }
    bool atEnd() const { return m_position >= m_size; }
    void seek(int64_t position) { m_position = position; }

    // Reads exactly `count` bytes at the position and moves past them;
    // false at the end of the data or on an error (position unchanged).
    bool read(void* out, std::size_t count);
    bool readByte(uint8_t& out);
    // Four bytes as a big-endian value.
    bool readBigEndian32(uint32_t& out);

private:
    bool fill(int64_t position);

    static constexpr std::size_t BlockSize = 4096;
    ByteSource& m_source;
    int64_t m_size;
    int64_t m_position = 0;
    int64_t m_bufferStart = 0;
    std::size_t m_bufferLength = 0;
    uint8_t m_buffer[BlockSize];
};

} // namespace vardeck::media
