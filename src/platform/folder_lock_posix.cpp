#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/replacing_file.h"
#include "platform/write_all.h"

namespace {

int lockFd = -1;
std::string lockedPath;
pid_t lockingProcess = 0;

std::string lockPath(const std::string& folder) {
  return folder.empty() || folder == "." ? lockFileName : folder + "/" + lockFileName;
}

// The lock is held through a descriptor open for reading only: a folder the user may not write
// in can still be locked through an existing lock file (the check that the folder takes files
// says what is wrong with it afterwards), and the disk can be made read-only under a running
// program, as a teacher's stick can.
int openLockFile(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd >= 0 || (errno != EACCES && errno != EROFS && errno != EPERM)) return fd;
  // Without a lock file to open, the reason is the folder's, not the missing file's.
  int error = errno;
  fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) errno = error;
  return fd;
}

// "host pid YYYY-MM-DD HH:MM", as record writes it.
LockHolder readHolder(int fd) {
  char text[512] = {};
  ssize_t n = pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return LockHolder{};
  return holderOfLine(text);
}

// Written through a descriptor of its own: closing it leaves the lock, which belongs to the
// descriptor it was taken through.
void record(const std::string& path) {
  std::string line = holderLine(thisProcess());
  // A lock file we cannot write still locks; only the record of who holds it is missing.
  int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return;
  writeAll(fd, line.data(), line.size());
  close(fd);
}

// The holder removes the lock file as it gives the lock back, so a lock taken on a file that
// was removed meanwhile locks nothing: the file must still be the one of that name.
bool stillInPlace(int fd, const std::string& path) {
  struct stat opened, named;
  return fstat(fd, &opened) == 0 && stat(path.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

FolderLock lockFolder(const std::string& folder, LockHolder& holder) {
  std::string path = lockPath(folder);
  for (;;) {
    int fd = openLockFile(path);
    if (fd < 0) {
      noteFileError(errno);
      return FolderLock::failed;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      int error = errno;
      if (error == EWOULDBLOCK) holder = readHolder(fd);
      close(fd);
      if (error == EWOULDBLOCK) return FolderLock::held;
      noteFileError(error);
      return FolderLock::failed;
    }
    if (!stillInPlace(fd, path)) {
      close(fd);
      continue;
    }
    record(path);
    lockFd = fd;
    lockedPath = path;
    lockingProcess = getpid();
    static bool registered = false;
    if (!registered) std::atexit(unlockFolder);
    registered = true;
    return FolderLock::taken;
  }
}

LockHolder thisProcess() {
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0 || host[0] == '\0') host[0] = '?';
  return LockHolder{host, static_cast<long>(getpid()), lockTimeNow()};
}

void unlockFolder() {
  if (lockFd < 0) return;
  // Removed while still held: whoever opens the name from now on gets a new file. A child
  // that ends before it runs another program leaves the parent's lock alone.
  if (getpid() == lockingProcess) unlink(lockedPath.c_str());
  close(lockFd);
  lockFd = -1;
}
