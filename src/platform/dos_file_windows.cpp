#include "platform/dos_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <string>

#include "platform/file_names_windows.h"
#include "platform/replacing_file.h"

// The C runtime's text mode is the old runtime's own: CR LF reads as a line feed, a Ctrl-Z ends
// the file, and a line feed is written as CR LF. A text file is written through a stream of its
// own onto the replacing writer's temporary file, which the writer then puts in place.

namespace {

constexpr int maxWriters = 8;
struct DosWriter {
  FILE* file;
  ReplacingFile* replacing;
};
DosWriter writers[maxWriters];

// The temporary file opened a second time, as a text stream.
FILE* openTextStream(const char* name) {
  HANDLE handle = CreateFileW(wideName(name).c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    noteFileError(errorNumberOf(GetLastError()));
    return nullptr;
  }
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_TEXT);
  if (fd < 0) {
    CloseHandle(handle);
    noteFileError(EMFILE);
    return nullptr;
  }
  FILE* file = _fdopen(fd, "wt");
  if (file == nullptr) {
    _close(fd);
    noteFileError(EMFILE);
  }
  return file;
}

}  // namespace

FILE* openDosFile(const char* name) {
  std::wstring wide = wideName(placeToRead(name));
  DWORD attributes = GetFileAttributesW(wide.c_str());
  if (wide.empty() || attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return nullptr;
  return _wfopen(wide.c_str(), L"rt");
}

FILE* createDosFile(const char* name) {
  int slot = 0;
  while (slot < maxWriters && writers[slot].file != nullptr) ++slot;
  if (slot == maxWriters) {
    noteFileError(EMFILE);
    return nullptr;
  }
  ReplacingFile* replacing = beginReplacing(name);
  if (replacing == nullptr) return nullptr;
  FILE* file = openTextStream(temporaryName(replacing));
  if (file == nullptr) {
    abandonReplacing(replacing);
    return nullptr;
  }
  writers[slot] = DosWriter{file, replacing};
  return file;
}

bool closeDosFile(FILE* file) {
  int slot = 0;
  while (slot < maxWriters && writers[slot].file != file) ++slot;
  if (slot == maxWriters) return std::fclose(file) == 0;
  ReplacingFile* replacing = writers[slot].replacing;
  writers[slot] = DosWriter{nullptr, nullptr};
  bool written = std::fflush(file) == 0 && std::ferror(file) == 0;
  int error = errno;
  if (std::fclose(file) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    noteFileError(error == 0 ? ENOSPC : error);
    abandonReplacing(replacing);
    return false;
  }
  return finishDosWriter(replacing);
}
