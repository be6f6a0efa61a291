#include "students/data_file.h"

std::int16_t validateStudentFile(const char*) { return 1; }
void loadStudentFile(const char*) {}
