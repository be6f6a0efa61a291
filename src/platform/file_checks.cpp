/*
 * Tries the name as a reader would, so a held file counts.
 */
#include "platform/file_checks.h"

#include <cstdio>

#include "platform/dos_file.h"

std::int16_t fileExists(const char* name) {
  FILE* file = openDosFile(name);
  if (file == nullptr) return 0;
  std::fclose(file);
  return 1;
}
