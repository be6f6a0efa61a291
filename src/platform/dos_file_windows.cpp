#include "platform/dos_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstring>
#include <cwchar>
#include <string>

// The C runtime's text mode is the old runtime's own: CR LF reads as a line feed, a Ctrl-Z ends
// the file, and a line feed is written as CR LF.

namespace {

// File names are CP932, as everything the program holds.
std::wstring wideName(const char* name) {
  int length = MultiByteToWideChar(932, 0, name, -1, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(932, 0, name, -1, wide.data(), length);
  wide.resize(static_cast<std::size_t>(length - 1));
  return wide;
}

constexpr int maxPending = 8;

struct PendingFile {
  FILE* file;
  std::wstring target;
};
PendingFile pending[maxPending];
// The temporary files' names, apart from the rest for the console's end handler.
wchar_t pendingNames[maxPending][MAX_PATH + 16];

int freeSlot() {
  for (int i = 0; i < maxPending; ++i)
    if (pending[i].file == nullptr && pendingNames[i][0] == L'\0') return i;
  return -1;
}

// A new file beside target that no one else has, open for writing; INVALID_HANDLE_VALUE when
// the folder takes none.
HANDLE createTemporary(const std::wstring& target, wchar_t* name) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::swprintf(name, MAX_PATH + 16, L"%ls.tmp%06X", target.c_str(),
                  (GetCurrentProcessId() * 7919u + ++counter) & 0xFFFFFFu);
    // Shared for deletion, so the end handler can remove it while it is still open.
    HANDLE handle = CreateFileW(name, GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return handle;
  }
  return INVALID_HANDLE_VALUE;
}

}  // namespace

FILE* openDosFile(const char* name) {
  std::wstring wide = wideName(name);
  DWORD attributes = GetFileAttributesW(wide.c_str());
  if (wide.empty() || attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return nullptr;
  return _wfopen(wide.c_str(), L"rt");
}

FILE* createDosFile(const char* name) {
  int slot = freeSlot();
  std::wstring target = wideName(name);
  if (slot < 0 || target.empty() || target.size() >= MAX_PATH) return nullptr;
  HANDLE handle = createTemporary(target, pendingNames[slot]);
  if (handle == INVALID_HANDLE_VALUE) {
    pendingNames[slot][0] = L'\0';
    return nullptr;
  }
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_TEXT);
  FILE* file = fd < 0 ? nullptr : _fdopen(fd, "wt");
  if (file == nullptr) {
    if (fd >= 0)
      _close(fd);
    else
      CloseHandle(handle);
    DeleteFileW(pendingNames[slot]);
    pendingNames[slot][0] = L'\0';
    return nullptr;
  }
  pending[slot] = PendingFile{file, target};
  return file;
}

bool closeDosFile(FILE* file) {
  int slot = 0;
  while (slot < maxPending && pending[slot].file != file) ++slot;
  if (slot == maxPending) return std::fclose(file) == 0;
  // What is written must be on the disk before the new file takes the old one's name.
  bool ok = std::fflush(file) == 0 && std::ferror(file) == 0 &&
            FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)))) != 0;
  if (std::fclose(file) != 0) ok = false;
  wchar_t* temporary = pendingNames[slot];
  if (ok)
    ok = MoveFileExW(temporary, pending[slot].target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  if (!ok) DeleteFileW(temporary);
  temporary[0] = L'\0';
  pending[slot] = PendingFile{nullptr, {}};
  return ok;
}

void removePendingDosFiles() {
  for (int i = 0; i < maxPending; ++i)
    if (pendingNames[i][0] != L'\0') DeleteFileW(pendingNames[i]);
}
