#include "platform/dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/write_all.h"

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

constexpr int maxPending = 8;
char pendingNames[maxPending][4096];

struct DosWriter {
  int fd;
  bool failed;
  int slot;
  std::string target;
};

ssize_t writeDos(void* cookie, const char* bytes, size_t size) {
  auto* w = static_cast<DosWriter*>(cookie);
  if (w->failed) return -1;
  std::string translated;
  translated.reserve(size + size / 8);
  for (size_t i = 0; i < size; ++i) {
    if (bytes[i] == '\n') translated.push_back('\r');
    translated.push_back(bytes[i]);
  }
  if (!writeAll(w->fd, translated.data(), translated.size())) {
    w->failed = true;
    return -1;
  }
  return static_cast<ssize_t>(size);
}

int closeWriter(void* cookie) {
  auto* w = static_cast<DosWriter*>(cookie);
  bool ok = !w->failed;
  if (close(w->fd) != 0) ok = false;
  char* temp = pendingNames[w->slot];
  if (ok && rename(temp, w->target.c_str()) != 0) ok = false;
  if (!ok) unlink(temp);
  temp[0] = '\0';
  delete w;
  return ok ? 0 : -1;
}

int freeSlot() {
  for (int i = 0; i < maxPending; ++i)
    if (pendingNames[i][0] == '\0') return i;
  return -1;
}

// The new file gets the old file's permissions, or those a new file would get.
void setMode(int fd, const char* name) {
  struct stat old;
  if (stat(name, &old) == 0) {
    fchmod(fd, old.st_mode & 07777);
    return;
  }
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
}

}  // namespace

FILE* openDosFile(const char* name) {
  int fd = open(name, O_RDONLY | O_CLOEXEC);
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
  int slot = freeSlot();
  std::string temp = std::string(name) + ".tmpXXXXXX";
  if (slot < 0 || temp.size() >= sizeof pendingNames[0]) return nullptr;
  std::strcpy(pendingNames[slot], temp.c_str());
  int fd = mkostemp(pendingNames[slot], O_CLOEXEC);
  if (fd < 0) {
    pendingNames[slot][0] = '\0';
    return nullptr;
  }
  setMode(fd, name);
  auto* w = new DosWriter{fd, false, slot, name};
  cookie_io_functions_t io{nullptr, writeDos, nullptr, closeWriter};
  FILE* file = fopencookie(w, "w", io);
  if (file == nullptr) {
    w->failed = true;
    closeWriter(w);
  }
  return file;
}

bool closeDosFile(FILE* file) { return fclose(file) == 0; }

void removePendingDosFiles() {
  for (int i = 0; i < maxPending; ++i)
    if (pendingNames[i][0] != '\0') unlink(pendingNames[i]);
}
