/*
 * Builds a line of text in memory from numbers and strings and writes it to a file in one call.
 * The append functions turn a value into characters in a local buffer and pass them through one
 * padding step, which adds them to the line. appendFormatted takes a printf-like format apart and
 * uses the same steps for each conversion. Text collects until writeLine sends it and empties the
 * buffer.
 */
#include "students/line_buffer.h"

#include <charconv>
#include <cstring>

namespace {

// Width is a minimum, as in printf: 42 in width 5 gets three blanks, and longer text is never cut.
void appendPadded(LineBuffer& line, std::string_view digits, int width, bool left) {
  std::size_t pad = width > 0 && static_cast<std::size_t>(width) > digits.size()
                        ? static_cast<std::size_t>(width) - digits.size()
                        : 0;
  if (!left) line.text.append(pad, ' ');
  line.text.append(digits);
  if (left) line.text.append(pad, ' ');
}

std::string_view integerDigits(char* buffer, std::size_t size, long value) {
  auto result = std::to_chars(buffer, buffer + size, value);
  return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
}

std::string_view fixedDigits(char* buffer, std::size_t size, double value, int decimals) {
  auto result = std::to_chars(buffer, buffer + size, value, std::chars_format::fixed, decimals);
  // A number that does not fit the buffer gives no digits, so only the padding is appended.
  if (result.ec != std::errc()) return {};
  return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
}

// A conversion of the formats the files use: [-][width][.precision](d|f|s). The value is taken
// as the conversion says, as printf takes it.
struct Conversion {
  bool left = false;
  int width = 0;
  int precision = -1;
  char type = 0;
  std::size_t length = 0;  // bytes of the format it takes, "%" included
};

// Expects at to point to the percent sign. For "%6.2f" it finds width 6, precision 2 and length 5.
// At the end of the format the type is the closing zero, which is refused, so reading goes no
// further.
bool readConversion(const char* at, Conversion& c) {
  const char* p = at + 1;
  if (*p == '-') {
    c.left = true;
    ++p;
  }
  while (*p >= '0' && *p <= '9') c.width = c.width * 10 + (*p++ - '0');
  if (*p == '.') {
    c.precision = 0;
    ++p;
    while (*p >= '0' && *p <= '9') c.precision = c.precision * 10 + (*p++ - '0');
  }
  c.type = *p;
  c.length = static_cast<std::size_t>(p + 1 - at);
  return c.type == 'd' || c.type == 'f' || c.type == 's';
}

// The letter in the format picks the member of the value. Without a precision, f uses six
// decimals; d and s ignore it.
void appendConversion(LineBuffer& line, const Conversion& c, const FormatValue& value) {
  char buffer[512];
  std::string_view digits;
  if (c.type == 'd')
    digits = integerDigits(buffer, sizeof buffer, value.integer);
  else if (c.type == 'f')
    digits = fixedDigits(buffer, sizeof buffer, value.real, c.precision < 0 ? 6 : c.precision);
  else
    digits = value.text;
  appendPadded(line, digits, c.width, c.left);
}

}  // namespace

void appendInteger(LineBuffer& line, long value, int width) {
  // A 64-bit number needs at most 20 characters with its sign.
  char buffer[24];
  appendPadded(line, integerDigits(buffer, sizeof buffer, value), width, false);
}

void appendFixed(LineBuffer& line, double value, int width, int decimals) {
  char buffer[512];
  appendPadded(line, fixedDigits(buffer, sizeof buffer, value, decimals), width, false);
}

void appendFormatted(LineBuffer& line, const char* format,
                     std::initializer_list<FormatValue> values) {
  const FormatValue* next = values.begin();
  for (const char* p = format; *p != '\0';) {
    if (*p != '%') {
      const char* percent = std::strchr(p, '%');
      std::size_t run = percent == nullptr ? std::strlen(p) : static_cast<std::size_t>(percent - p);
      line.text.append(p, run);
      p += run;
      continue;
    }
    if (p[1] == '%') {
      line.text.push_back('%');
      p += 2;
      continue;
    }
    Conversion c;
    if (!readConversion(p, c) || next == values.end()) {
      // Not a conversion of the files' formats: the text stays as it is.
      line.text.push_back(*p++);
      continue;
    }
    appendConversion(line, c, *next++);
    p += c.length;
  }
}

// Adds no line end; the caller appends it. Clearing lets the same buffer take the next line.
void writeLine(LineBuffer& line, FILE* file) {
  std::fwrite(line.text.data(), 1, line.text.size(), file);
  line.text.clear();
}
