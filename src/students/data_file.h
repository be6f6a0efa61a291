// The student data file (HARUNIWA.DAT): two-pass validation and loading.
#pragma once

#include <cstdint>

// 0 when the file is valid, 1 when not; sets every count, flag and name table and writes its
// messages to the screen. A file that cannot be opened ends the program.
std::int16_t validateStudentFile(const char* name);
// Fills the per-student columns and the old-class tallies (after a successful validation).
void loadStudentFile(const char* name);
