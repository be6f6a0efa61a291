// What the Windows forms of the file stand-ins share: file names as Windows takes them, and
// Windows' error codes as the error numbers the rest of the program words (fileErrorReason).
#pragma once

#include <string>

// The name as UTF-16: the program's own names are CP932 (and ASCII), the importer's come from
// its command line as UTF-8. A name that is well-formed UTF-8 is read so, any other as CP932;
// empty when it is neither.
std::wstring wideName(const char* name);

// The error number of a Windows error code (ENOSPC for a full disk, EACCES for a refusal, ...).
int errorNumberOf(unsigned long windowsError);
