// Whole writes to a file descriptor: POSIX write() may take less than it is
// given, or be interrupted by a signal before it takes anything.
#pragma once

#include <cstddef>
#include <sys/types.h>

namespace vardeck::platform {

// Writes all `size` bytes of `data` at the descriptor's position, retrying
// after signals. False with errno set (EIO when the file takes nothing).
bool writeFully(int fd, const void* data, std::size_t size);
// The same at `offset`, leaving the descriptor's position alone.
bool writeFullyAt(int fd, const void* data, std::size_t size, off_t offset);

} // namespace vardeck::platform
