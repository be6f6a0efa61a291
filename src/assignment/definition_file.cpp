/*
 * Holds the line count, the number scanner and the two fatal endings that readers of definition
 * files share. A caller counts the lines first, where 0 means there is no file to use, and then
 * scans numbers line by line.
 */
#include "assignment/definition_file.h"

#include <cctype>
#include <cstdio>

#include "console/fatal.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "platform/dos_file.h"
#include "platform/program_exit.h"

namespace {

// Larger than any group or class number, so that an overlong number is refused, not wrapped.
constexpr long saturation = 1000000;

}  // namespace

std::int16_t countLines(const char* name) {
  FILE* file = openDosFile(name);
  if (file == nullptr) return 0;
  char buffer[250];
  int count = 0;
  while (std::fgets(buffer, sizeof buffer, file) != nullptr) ++count;
  std::fclose(file);
  return static_cast<std::int16_t>(count > 32767 ? 32767 : count);
}

bool scanInteger(const char*& text, int width, long& value) {
  const char* p = text;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  // Set after the white space, so the width covers sign and digits only: width 2 reads "-12" as -1
  // and leaves the 2.
  const char* limit = width > 0 ? p + width : nullptr;
  auto room = [&] { return limit == nullptr || p < limit; };
  bool negative = false;
  if (room() && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // On failure text and value stay untouched, which lets a caller keep its previous number.
  if (!room() || !std::isdigit(static_cast<unsigned char>(*p))) return false;
  long magnitude = 0;
  while (room() && std::isdigit(static_cast<unsigned char>(*p))) {
    // Digits past the limit are still consumed, but the number stops growing below ten million.
    if (magnitude < saturation) magnitude = magnitude * 10 + (*p - '0');
    ++p;
  }
  value = negative ? -magnitude : magnitude;
  text = p;
  return true;
}

void failUnreadableDefinition() {
  showCursor();
  showFunctionKeyLine();
  exitProgram(1);
}

void failTooFewLines(const char* name) { failWithMessage("%s の行数が不足です。\n"_sj, name); }
