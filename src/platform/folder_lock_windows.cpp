#include "platform/folder_lock.h"

#include <windows.h>

#include <cstdlib>
#include <string>

#include "platform/file_names_windows.h"
#include "platform/replacing_file.h"

// The lock is the lock file itself, open without sharing its writing: no other process can open
// it to write while this one runs, and Windows removes it when the process ends, however it
// ends. Reading stays shared, so a second session can say who holds the folder.

namespace {

HANDLE lockHandle = INVALID_HANDLE_VALUE;

std::string lockPath(const std::string& folder) {
  return folder.empty() || folder == "." ? lockFileName : folder + "\\" + lockFileName;
}

// "host pid YYYY-MM-DD HH:MM", as record writes it.
LockHolder readHolder(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LockHolder{};
  char text[512] = {};
  DWORD n = 0;
  ReadFile(file, text, sizeof text - 1, &n, nullptr);
  CloseHandle(file);
  return holderOfLine(text);
}

void record(HANDLE file) {
  std::string line = holderLine(thisProcess());
  // A lock file we cannot write still locks; only the record of who holds it is missing.
  DWORD written = 0;
  WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  FlushFileBuffers(file);
}

}  // namespace

FolderLock lockFolder(const std::string& folder, LockHolder& holder) {
  std::wstring path = wideName(lockPath(folder).c_str());
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                            FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    if (error == ERROR_SHARING_VIOLATION) {
      holder = readHolder(path);
      return FolderLock::held;
    }
    noteFileError(errorNumberOf(error));
    return FolderLock::failed;
  }
  record(file);
  lockHandle = file;
  static bool registered = false;
  if (!registered) std::atexit(unlockFolder);
  registered = true;
  return FolderLock::taken;
}

LockHolder thisProcess() {
  char host[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD hostLength = sizeof host;
  if (!GetComputerNameA(host, &hostLength) || host[0] == '\0') host[0] = '?';
  return LockHolder{host, static_cast<long>(GetCurrentProcessId()), lockTimeNow()};
}

void unlockFolder() {
  if (lockHandle == INVALID_HANDLE_VALUE) return;
  CloseHandle(lockHandle);
  lockHandle = INVALID_HANDLE_VALUE;
}
