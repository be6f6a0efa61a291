// A line appended to a file and on the disk before the call returns, for a journal that must
// hold every entry through a crash or a power cut.
#pragma once

#include <string_view>

// Creates the file when it is missing. False when it cannot be opened or written.
bool appendDurably(const char* name, std::string_view bytes);
