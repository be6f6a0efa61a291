// What the Windows forms of the file stand-ins share: file names as Windows takes them, and
// Windows' error codes as the error numbers the rest of the program words (fileErrorReason).
#pragma once

#include <string>

// The CP932 name as UTF-16; empty when it is no CP932 text.
std::wstring wideName(const char* name);

// The error number of a Windows error code (ENOSPC for a full disk, EACCES for a refusal, ...).
int errorNumberOf(unsigned long windowsError);
