#include "platform/dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/replacing_file.h"

namespace {

constexpr char ctrlZ = 0x1A;

struct DosReader {
  int fd;
  bool ended;  // a Ctrl-Z or the end of the file was seen
  char raw[4096];
  ssize_t rawLength;
  ssize_t rawPos;
};

// Next byte of the file, -1 at its end (a Ctrl-Z counts as the end).
int nextByte(DosReader* r) {
  if (r->ended) return -1;
  if (r->rawPos == r->rawLength) {
    ssize_t n;
    do n = read(r->fd, r->raw, sizeof r->raw);
    while (n < 0 && errno == EINTR);
    if (n <= 0) {
      r->ended = true;
      return -1;
    }
    r->rawLength = n;
    r->rawPos = 0;
  }
  char c = r->raw[r->rawPos++];
  if (c == ctrlZ) {
    r->ended = true;
    return -1;
  }
  return static_cast<unsigned char>(c);
}

ssize_t readDos(void* cookie, char* out, size_t size) {
  auto* r = static_cast<DosReader*>(cookie);
  size_t n = 0;
  while (n < size) {
    int c = nextByte(r);
    if (c < 0) break;
    if (c == '\r') {
      int following = nextByte(r);
      if (following == '\n') {
        out[n++] = '\n';
      } else {
        out[n++] = '\r';
        if (following >= 0) {
          // Put the byte back: it is read again on the next round.
          --r->rawPos;
        }
      }
      continue;
    }
    out[n++] = static_cast<char>(c);
  }
  return static_cast<ssize_t>(n);
}

int closeReader(void* cookie) {
  auto* r = static_cast<DosReader*>(cookie);
  int result = close(r->fd);
  delete r;
  return result;
}

// The line ends go out as CR LF; the replacing writer keeps the old file until the close.
ssize_t writeDos(void* cookie, const char* bytes, size_t size) {
  auto* file = static_cast<ReplacingFile*>(cookie);
  // Kept between calls: its room is reused by every write.
  static std::string translated;
  translated.clear();
  const char* end = bytes + size;
  for (const char* p = bytes; p < end;) {
    const auto* lineFeed = static_cast<const char*>(std::memchr(p, '\n', end - p));
    if (lineFeed == nullptr) {
      translated.append(p, end);
      break;
    }
    translated.append(p, lineFeed);
    translated.append("\r\n");
    p = lineFeed + 1;
  }
  if (!writeReplacing(file, translated.data(), translated.size())) return -1;
  return static_cast<ssize_t>(size);
}

int closeWriter(void* cookie) {
  return finishDosWriter(static_cast<ReplacingFile*>(cookie)) ? 0 : -1;
}

}  // namespace

FILE* openDosFile(const char* name) {
  int fd = open(placeToRead(name), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info;
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    close(fd);
    return nullptr;
  }
  auto* r = new DosReader{fd, false, {}, 0, 0};
  cookie_io_functions_t io{readDos, nullptr, nullptr, closeReader};
  FILE* file = fopencookie(r, "r", io);
  if (file == nullptr) closeReader(r);
  return file;
}

FILE* createDosFile(const char* name) {
  ReplacingFile* writer = beginReplacing(name);
  if (writer == nullptr) return nullptr;
  cookie_io_functions_t io{nullptr, writeDos, nullptr, closeWriter};
  FILE* file = fopencookie(writer, "w", io);
  if (file == nullptr) abandonReplacing(writer);
  return file;
}

bool closeDosFile(FILE* file) { return fclose(file) == 0; }
