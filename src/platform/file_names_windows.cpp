/*
 * Converts file names to UTF-16 for the Windows calls, and Windows error codes to errno values.
 */
#include "platform/file_names_windows.h"

#include <windows.h>

#include <cerrno>

#include "platform/text_encoding.h"

std::wstring wideName(const char* name) {
  UINT codePage = isUtf8(name) ? CP_UTF8 : 932;
  // With -1 as its length the name is measured with its closing null: "A.DAT" gives 6, and the
  // resize below cuts that to 5. MB_ERR_INVALID_CHARS makes a bad byte sequence fail with 0
  // instead of being replaced, so such a name comes back empty.
  int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, name, -1, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, name, -1, wide.data(), length);
  wide.resize(static_cast<std::size_t>(length - 1));
  return wide;
}

int errorNumberOf(unsigned long windowsError) {
  switch (windowsError) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
      return ENOENT;
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_INVALID_NAME:
      return ENAMETOOLONG;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    case ERROR_NOT_READY:
    case ERROR_CRC:
    case ERROR_GEN_FAILURE:
    case ERROR_DEVICE_REMOVED:
      return EIO;
    // A code not listed above loses its meaning here, so a new one needs its own case.
    default:
      return EINVAL;
  }
}
