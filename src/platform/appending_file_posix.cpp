/*
 * Tries to create the file first and opens an existing one only on EEXIST, so the call knows
 * whether it made a new name that needs the folder flushed.
 */
#include "platform/appending_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/write_all.h"

namespace {

// A new file's name is on the disk only once its folder is.
void flushFolder() {
  int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

bool appendDurably(const char* name, std::string_view bytes) {
  int fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0666);
  bool created = fd >= 0;
  if (!created && errno == EEXIST) fd = open(name, O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return false;
  bool written = writeAll(fd, bytes.data(), bytes.size()) && fdatasync(fd) == 0;
  // Closed even after a failed write, so the descriptor is released.
  bool closed = close(fd) == 0;
  if (created) flushFolder();
  return written && closed;
}
