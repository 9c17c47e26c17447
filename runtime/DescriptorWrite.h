#pragma once
#include <cstddef>

namespace crt {

// Writes all of data to the file descriptor, going on after interrupted and partial writes.
// Returns 0, or the system's error of the write that failed (EIO when nothing was taken).
int writeAll(int fd, const char* data, std::size_t size);

}  // namespace crt
