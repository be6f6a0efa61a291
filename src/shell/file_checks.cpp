/*
 * Answers whether a file opens and how many lines it has, with 0 from both functions when it
 * cannot be opened.
 */
#include "shell/file_checks.h"

#include <cstdio>

#include "platform/dos_file.h"

std::int16_t fileExists(const char* name) {
  FILE* file = openDosFile(name);
  if (file == nullptr) return 0;
  std::fclose(file);
  return 1;
}

std::int16_t countLines(const char* name) {
  FILE* file = openDosFile(name);
  if (file == nullptr) return 0;
  char buffer[250];
  int count = 0;
  while (std::fgets(buffer, sizeof buffer, file) != nullptr) ++count;
  std::fclose(file);
  // Capped before narrowing: a count of 40000 gives 32767 instead of a negative number.
  return static_cast<std::int16_t>(count > 32767 ? 32767 : count);
}
