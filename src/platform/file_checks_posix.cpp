/*
 * Looks names up through stat and lstat, and opens files untranslated.
 */
#include "platform/file_checks.h"

#include <sys/stat.h>

bool pathExists(const char* name) {
  struct stat info;
  // lstat does not follow a link, so a dangling one counts.
  return lstat(name, &info) == 0;
}

bool isSameFile(const char* a, const char* b) {
  struct stat sa, sb;
  return stat(a, &sa) == 0 && stat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

FILE* openToRead(const char* name) { return std::fopen(name, "rb"); }
