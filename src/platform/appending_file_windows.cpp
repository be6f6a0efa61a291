/*
 * Opens or creates the file for appending, writes until no bytes are left, and reports success
 * only if writing, flushing and closing all succeeded.
 */
#include "platform/appending_file.h"

#include <windows.h>

#include "platform/file_names_windows.h"

bool appendDurably(const char* name, std::string_view bytes) {
  HANDLE file = CreateFileW(wideName(name).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool written = true;
  // WriteFile may take fewer bytes than asked, so the rest is offered again; a call that takes
  // none ends the loop as a failure.
  while (written && !bytes.empty()) {
    DWORD n = 0;
    written = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr) && n > 0;
    bytes.remove_prefix(n);
  }
  // On the disk before the step goes on, the file's name with it.
  written = written && FlushFileBuffers(file);
  bool closed = CloseHandle(file) != 0;
  return written && closed;
}
