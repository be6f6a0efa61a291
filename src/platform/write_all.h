// Writing a whole buffer to a file descriptor, however the system splits the write.
#pragma once

#include <cstddef>

// Writes every byte, again after an interrupted or partial write; false when the descriptor
// takes no more (the disk is full, the terminal is gone). Safe inside a signal handler.
bool writeAll(int fd, const char* bytes, std::size_t length);

// Standard output from now on takes bytes as they are written (no line-end translation), and a
// write to a pipe whose reader has gone (a pipe into head) fails with EPIPE instead of ending
// the process.
void useStandardOutputForData();
