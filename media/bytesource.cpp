// Byte sources and the buffered reader.
#include "media/bytesource.h"

#include "platform/fileio.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace vardeck::media {

// Serves bytes at an offset from memory or from a descriptor, with a one-block cache in front of
// either. BufferedReader::read copies out of the cached block and calls fill for the block around
// the position whenever that lies outside it; readByte takes a short cut when its byte is cached.
// The position moves only after a read has succeeded in full, so a caller can carry on from the
// same place after a failure.
int64_t MemorySource::readAt(int64_t offset, void* buffer, std::size_t size) {
    if (offset < 0)
        return -1;
    if (uint64_t(offset) >= m_bytes.size())
        return 0;
    const std::size_t count = std::min(size, m_bytes.size() - std::size_t(offset));
    std::memcpy(buffer, m_bytes.data() + offset, count);
    return int64_t(count);
}

FileSource::~FileSource() {
    if (m_fd >= 0)
        close(m_fd);
}

int64_t FileSource::readAt(int64_t offset, void* buffer, std::size_t size) {
    std::size_t got = 0;
    if (!platform::readFullyAt(m_fd, buffer, size, off_t(offset), got))
        return -1;
    return int64_t(got);
}

bool BufferedReader::fill(int64_t position) {
    // Rounds down to a block boundary: position 5000 gives 4096.
    m_bufferStart = position - position % int64_t(BlockSize);
    // Emptied before the read, so that after an error the old bytes cannot pass for those of the
    // new block.
    m_bufferLength = 0;
    // Asking for no more than the data holds spares a second call that
    // only finds the end.
    const auto wanted = std::size_t(std::min<int64_t>(int64_t(BlockSize), m_size - m_bufferStart));
    const int64_t got = m_source.readAt(m_bufferStart, m_buffer, wanted);
    if (got < 0)
        return false;
    m_bufferLength = std::size_t(got);
    return true;
}

bool BufferedReader::read(void* out, std::size_t count) {
    // Checking count against the size first keeps the subtraction from going below zero. With size
    // 10 and count 4, position 6 is the last one accepted.
    if (m_position < 0 || count > uint64_t(m_size) || m_position > m_size - int64_t(count))
        return false;
    auto* target = static_cast<uint8_t*>(out);
    int64_t position = m_position;
    while (count > 0) {
        if (position < m_bufferStart || position >= m_bufferStart + int64_t(m_bufferLength)) {
            if (!fill(position) || position >= m_bufferStart + int64_t(m_bufferLength))
                return false; // an error, or the data ended before its stated size
        }
        const std::size_t offset = std::size_t(position - m_bufferStart);
        const std::size_t chunk = std::min(count, m_bufferLength - offset);
        std::memcpy(target, m_buffer + offset, chunk);
        target += chunk;
        position += int64_t(chunk);
        count -= chunk;
    }
    m_position = position;
    return true;
}

bool BufferedReader::readByte(uint8_t& out) {
    const int64_t offset = m_position - m_bufferStart;
    if (offset >= 0 && offset < int64_t(m_bufferLength) && m_position < m_size) {
        out = m_buffer[offset];
        ++m_position;
        return true;
    }
    return read(&out, 1);
}

bool BufferedReader::readBigEndian32(uint32_t& out) {
    uint8_t bytes[4];
    if (!read(bytes, 4))
        return false;
    out = uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
    return true;
}

} // namespace vardeck::media
