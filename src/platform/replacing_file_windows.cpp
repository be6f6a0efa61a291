#include "platform/replacing_file.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <string>

#include "platform/file_names_windows.h"

namespace {

// The temporary files of the writers still open, for the console's end handler, which runs on
// a thread of its own: plain arrays.
constexpr int maxPending = 8;
constexpr std::size_t nameRoom = MAX_PATH + 16;
wchar_t pendingNames[maxPending][nameRoom];
// The same names in CP932, for temporaryName.
char pendingNarrowNames[maxPending][2 * nameRoom];

int freeSlot() {
  for (int i = 0; i < maxPending; ++i)
    if (pendingNames[i][0] == L'\0') return i;
  return -1;
}

void noteLastError() { noteFileError(errorNumberOf(GetLastError())); }

// A new file beside target that no one else has, open for writing, its name in name;
// INVALID_HANDLE_VALUE when the folder takes none. Shared for writing and deletion, so the
// text-file writer can write it by name and the end handler can remove it while it is open.
HANDLE createTemporary(const std::wstring& target, wchar_t* name) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::swprintf(name, nameRoom, L"%ls.tmp%06X", target.c_str(),
                  (GetCurrentProcessId() * 7919u + ++counter) & 0xFFFFFFu);
    HANDLE handle =
        CreateFileW(name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return handle;
  }
  return INVALID_HANDLE_VALUE;
}

bool isFolder(const std::wstring& name) {
  DWORD attributes = GetFileAttributesW(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

BOOL WINAPI interrupted(DWORD) {
  removePendingReplacements();
  return FALSE;
}

}  // namespace

struct ReplacingFile {
  HANDLE handle;
  int slot;
  bool failed;
  Existing existing;
  std::wstring target;
  std::string narrowTarget;  // as the program names it, for targetName
};

ReplacingFile* beginReplacing(const char* target, Existing existing) {
  int slot = freeSlot();
  std::wstring wide = wideName(target);
  if (slot < 0) {
    noteFileError(EMFILE);
    return nullptr;
  }
  if (wide.empty() || wide.size() >= MAX_PATH) {
    noteFileError(ENAMETOOLONG);
    return nullptr;
  }
  HANDLE handle = createTemporary(wide, pendingNames[slot]);
  if (handle == INVALID_HANDLE_VALUE) {
    noteLastError();
    pendingNames[slot][0] = L'\0';
    return nullptr;
  }
  std::snprintf(pendingNarrowNames[slot], sizeof pendingNarrowNames[slot], "%s.tmp%ls", target,
                pendingNames[slot] + wide.size() + 4);
  return new ReplacingFile{handle, slot, false, existing, wide, target};
}

bool writeReplacing(ReplacingFile* file, const char* bytes, std::size_t length) {
  while (!file->failed && length > 0) {
    DWORD written = 0;
    DWORD piece = length > (1u << 30) ? (1u << 30) : static_cast<DWORD>(length);
    if (!WriteFile(file->handle, bytes, piece, &written, nullptr) || written == 0) {
      if (GetLastError() == ERROR_SUCCESS)
        noteFileError(ENOSPC);
      else
        noteLastError();
      file->failed = true;
    }
    bytes += written;
    length -= written;
  }
  return !file->failed;
}

bool sealReplacing(ReplacingFile* file) {
  // A full disk may show only at the flush or the close.
  if (!file->failed && !FlushFileBuffers(file->handle)) {
    noteLastError();
    file->failed = true;
  }
  if (!CloseHandle(file->handle) && !file->failed) {
    noteLastError();
    file->failed = true;
  }
  file->handle = INVALID_HANDLE_VALUE;
  if (file->failed) DeleteFileW(pendingNames[file->slot]);
  return !file->failed;
}

const char* temporaryName(const ReplacingFile* file) { return pendingNarrowNames[file->slot]; }

const char* targetName(const ReplacingFile* file) { return file->narrowTarget.c_str(); }

bool putInPlace(ReplacingFile* file) {
  const wchar_t* temp = pendingNames[file->slot];
  DWORD flags = MOVEFILE_WRITE_THROUGH;
  if (file->existing == Existing::replace) flags |= MOVEFILE_REPLACE_EXISTING;
  bool placed = MoveFileExW(temp, file->target.c_str(), flags) != 0;
  if (!placed) {
    // Windows refuses to replace a folder as it refuses a file it may not touch.
    if (GetLastError() == ERROR_ACCESS_DENIED && isFolder(file->target))
      noteFileError(EISDIR);
    else
      noteLastError();
    DeleteFileW(temp);
  }
  pendingNames[file->slot][0] = L'\0';
  delete file;
  return placed;
}

void abandonReplacing(ReplacingFile* file) {
  if (file->handle != INVALID_HANDLE_VALUE) CloseHandle(file->handle);
  DeleteFileW(pendingNames[file->slot]);
  pendingNames[file->slot][0] = L'\0';
  delete file;
}

void removePendingReplacements() {
  for (int i = 0; i < maxPending; ++i)
    if (pendingNames[i][0] != L'\0') DeleteFileW(pendingNames[i]);
}

// The console's Ctrl+C, Ctrl+Break and closing the window; the process then ends as it would
// have.
void removePendingOnInterrupt() { SetConsoleCtrlHandler(interrupted, TRUE); }
