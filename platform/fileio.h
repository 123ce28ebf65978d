// Whole reads and writes on a file descriptor: POSIX read() and write() may
// move less than they are given, or be interrupted by a signal before they
// move anything.
#pragma once

#include <cstddef>
#include <sys/types.h>

namespace vardeck::platform {

// Writes all `size` bytes of `data` at the descriptor's position, retrying
// after signals. False with errno set (EIO when the file takes nothing).
bool writeFully(int fd, const void* data, std::size_t size);
// The same at `offset`, leaving the descriptor's position alone.
bool writeFullyAt(int fd, const void* data, std::size_t size, off_t offset);

// Reads `size` bytes at `offset` into `buffer`, retrying after signals and
// short reads, leaving the descriptor's position alone. `got` tells how many
// arrived: fewer than `size` only at the end of the file. False with errno
// set on an error (`got` then counts the bytes read before it).
bool readFullyAt(int fd, void* buffer, std::size_t size, off_t offset, std::size_t& got);

} // namespace vardeck::platform
