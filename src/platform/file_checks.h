// A question the menus ask about a file before they choose what to do.
#pragma once

#include <cstdint>

// 1 when the file can be opened for reading, else 0.
std::int16_t fileExists(const char* name);
