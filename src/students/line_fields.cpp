/*
 * Turns text lines into values in a fixed order: readLine fills a DataLine, splitFields cuts it in
 * place, and fieldInteger or fieldScore convert single fields. The field pointers lead into the
 * line's own text, so the next read into that line changes what they show.
 */
#include "students/line_fields.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/text_encoding.h"
#include "students/student_table.h"

bool readLine(FILE* file, DataLine& line) {
  return std::fgets(line.text, lineBufferSize, file) != nullptr;
}

bool readLine(std::string_view& text, DataLine& line) {
  if (text.empty()) return false;
  std::size_t lineEnd = text.find('\n');
  std::size_t length = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
  // One byte is kept for the terminator; the rest of a longer line stays in text for the next
  // call.
  length = std::min(length, std::size_t{lineBufferSize - 1});
  std::memcpy(line.text, text.data(), length);
  line.text[length] = '\0';
  text.remove_prefix(length);
  return true;
}

char lineKind(const DataLine& line) {
  const char* p = line.text;
  while (*p == ' ') ++p;
  // A line of blanks alone gives its line feed, or the terminator if it has none.
  return *p;
}

void splitFields(DataLine& line) {
  line.fieldCount = 0;
  char* p = line.text;
  for (;;) {
    while (*p == ' ') ++p;
    // "12 ab\n" gives "12" and "ab\n"; "12 \n" gives only "12".
    if (*p == '\0' || *p == '\n') return;
    line.field[line.fieldCount++] = p;
    while (*p != ' ' && *p != '\0') ++p;
    if (*p == '\0') return;
    *p++ = '\0';
  }
}

std::int16_t fieldInteger(const char* field) {
  // The old runtime's long had 32 bits: a number beyond it saturated before its low 16 bits
  // were kept, so 4294967297 is -1 (refused as an old class), not 1.
  long value = std::strtol(field, nullptr, 10);
  if (value > INT32_MAX) value = INT32_MAX;
  if (value < INT32_MIN) value = INT32_MIN;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

double fieldScore(const char* field) { return roundTo2(std::strtod(field, nullptr)); }

void copyCut(char* slot, std::string_view text, std::size_t limit) {
  std::size_t length = cp932CutLength(text, limit);
  std::memcpy(slot, text.data(), length);
  slot[length] = '\0';
}
