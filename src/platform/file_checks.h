// A question the menus ask about a file before they choose what to do.
#pragma once

#include <cstdint>
#include <cstdio>

// 1 when the file can be opened for reading, else 0.
std::int16_t fileExists(const char* name);

// True when something of that name exists (a file, a folder, a link), readable or not.
bool pathExists(const char* name);
// True when both names lead to one file.
bool isSameFile(const char* a, const char* b);

// The file opened to read its bytes as they are (close it with fclose); nullptr when it cannot
// be, errno saying why.
FILE* openToRead(const char* name);
