/*
 * Turns names into UTF-16 and asks Windows about them, by attributes or through a handle opened
 * just for the question.
 */
#include "platform/file_checks.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/file_names_windows.h"

namespace {

// The volume and the file's number on it, which name one file however it is reached.
bool identify(const char* name, BY_HANDLE_FILE_INFORMATION& info) {
  // Access 0 asks for the file's data only as far as its description, and
  // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder too.
  HANDLE file =
      CreateFileW(wideName(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool known = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  return known;
}

}  // namespace

bool pathExists(const char* name) {
  return GetFileAttributesW(wideName(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool isSameFile(const char* a, const char* b) {
  BY_HANDLE_FILE_INFORMATION first, second;
  // A name that cannot be opened makes the answer false, even when both names are equal.
  return identify(a, first) && identify(b, second) &&
         first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh &&
         first.nFileIndexLow == second.nFileIndexLow;
}

FILE* openToRead(const char* name) {
  std::wstring wide = wideName(name);
  // The name could not be converted, or was empty; errno is set here because no runtime call does
  // it.
  if (wide.empty()) {
    errno = ENOENT;
    return nullptr;
  }
  return _wfopen(wide.c_str(), L"rb");
}
