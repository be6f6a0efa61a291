#include "platform/replacing_file.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/write_all.h"

namespace {

// The temporary files of the writers still open, for the signal handlers: plain arrays, as
// a handler may not allocate.
constexpr int maxPending = 8;
constexpr std::size_t nameRoom = 4096;
char pendingNames[maxPending][nameRoom];

int freeSlot() {
  for (int i = 0; i < maxPending; ++i)
    if (pendingNames[i][0] == '\0') return i;
  return -1;
}

// The new file gets the old file's permissions, or those a new file would get.
void setMode(int fd, const char* target) {
  struct stat old;
  if (stat(target, &old) == 0) {
    fchmod(fd, old.st_mode & 07777);
    return;
  }
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
}

std::string folderOf(const std::string& target) {
  std::size_t slash = target.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : target.substr(0, slash);
}

// The rename is on the disk only once the folder is. A file system that cannot flush a
// folder has put the rename in place all the same, so a failure here is not the save's.
void flushFolder(const std::string& target) {
  int fd = open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

int renameNoReplace(const char* from, const char* to) {
  int result = renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
  if (result == 0 || (errno != EINVAL && errno != ENOSYS)) return result;
  // A file system without the no-replace rename: look first, then rename.
  struct stat existing;
  if (lstat(to, &existing) == 0) {
    errno = EEXIST;
    return -1;
  }
  return rename(from, to);
}

void interrupted(int signalNumber) {
  removePendingReplacements();
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

}  // namespace

struct ReplacingFile {
  int fd;
  int slot;
  bool failed;
  Existing existing;
  std::string target;
};

ReplacingFile* beginReplacing(const char* target, Existing existing) {
  int slot = freeSlot();
  std::string temp = std::string(target) + ".tmpXXXXXX";
  if (slot < 0) {
    noteFileError(EMFILE);
    return nullptr;
  }
  if (temp.size() >= nameRoom) {
    noteFileError(ENAMETOOLONG);
    return nullptr;
  }
  std::memcpy(pendingNames[slot], temp.c_str(), temp.size() + 1);
  int fd = mkostemp(pendingNames[slot], O_CLOEXEC);
  if (fd < 0) {
    noteFileError(errno);
    pendingNames[slot][0] = '\0';
    return nullptr;
  }
  setMode(fd, target);
  return new ReplacingFile{fd, slot, false, existing, target};
}

bool writeReplacing(ReplacingFile* file, const char* bytes, std::size_t length) {
  if (file->failed) return false;
  errno = 0;
  if (!writeAll(file->fd, bytes, length)) {
    // A write that takes nothing without an error is a full disk.
    noteFileError(errno == 0 ? ENOSPC : errno);
    file->failed = true;
  }
  return !file->failed;
}

bool sealReplacing(ReplacingFile* file) {
  // A full disk may show only at the flush or the close.
  if (!file->failed && fsync(file->fd) != 0) {
    noteFileError(errno);
    file->failed = true;
  }
  if (close(file->fd) != 0 && !file->failed) {
    noteFileError(errno);
    file->failed = true;
  }
  file->fd = -1;
  if (file->failed) unlink(pendingNames[file->slot]);
  return !file->failed;
}

const char* temporaryName(const ReplacingFile* file) { return pendingNames[file->slot]; }

const char* targetName(const ReplacingFile* file) { return file->target.c_str(); }

bool putInPlace(ReplacingFile* file) {
  const char* temp = pendingNames[file->slot];
  int result = file->existing == Existing::never ? renameNoReplace(temp, file->target.c_str())
                                                 : rename(temp, file->target.c_str());
  bool placed = result == 0;
  if (placed) {
    flushFolder(file->target);
  } else {
    noteFileError(errno);
    unlink(temp);
  }
  pendingNames[file->slot][0] = '\0';
  delete file;
  return placed;
}

void abandonReplacing(ReplacingFile* file) {
  if (file->fd >= 0) close(file->fd);
  unlink(pendingNames[file->slot]);
  pendingNames[file->slot][0] = '\0';
  delete file;
}

void removePendingReplacements() {
  for (int i = 0; i < maxPending; ++i)
    if (pendingNames[i][0] != '\0') unlink(pendingNames[i]);
}

void removePendingOnInterrupt() {
  struct sigaction action {};
  action.sa_handler = interrupted;
  sigemptyset(&action.sa_mask);
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) sigaction(signalNumber, &action, nullptr);
}
