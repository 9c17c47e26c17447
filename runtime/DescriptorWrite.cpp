/*
 * Repeats write on the remaining bytes until all are taken or a call fails.
 */
#include "runtime/DescriptorWrite.h"

#include <cerrno>

#include <unistd.h>

namespace crt {

int writeAll(int fd, const char* data, std::size_t size) {
  for (const char* end = data + size; data < end;) {
    const ssize_t n = ::write(fd, data, static_cast<std::size_t>(end - data));
    if (n < 0 && errno == EINTR) continue;
    // A zero return sets no errno.
    if (n <= 0) return n < 0 ? errno : EIO;
    data += n;
  }
  return 0;
}

}  // namespace crt
