/*
 * Repeats write on the unwritten tail until none is left.
 */
#include "platform/write_all.h"

#include <unistd.h>

#include <cerrno>

bool writeAll(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    ssize_t n = write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as failure too, since retrying without progress could loop forever.
    if (n <= 0) return false;
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
  return true;
}
