// Small file operations of the menus and the definition-file readers.
#pragma once

#include <cstdint>

// 1 when the file can be opened for reading, else 0.
std::int16_t fileExists(const char* name);

// The number of reads of a 250-byte line reader until the end of the file (a line longer than
// 249 characters counts more than once); 0 when the file cannot be opened.
std::int16_t countLines(const char* name);
