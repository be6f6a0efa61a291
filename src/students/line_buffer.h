// Lines of the files the program writes, built in one buffer and written with one call. The
// figures come out as the printf formats of the file layouts write them ("%2d", "%5.2f",
// "%f"), to the byte: std::to_chars gives the same correctly rounded digits, without the
// cost of a printf call for each field.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

struct LineBuffer {
  std::string text;
};

inline void appendText(LineBuffer& line, std::string_view text) { line.text.append(text); }
// "%*d": right-aligned in width columns (a longer figure takes what it needs).
void appendInteger(LineBuffer& line, long value, int width = 0);
// "%*.*f".
void appendFixed(LineBuffer& line, double value, int width, int decimals);

// One value of a printf format: an integer, a real or a text.
struct FormatValue {
  enum class Kind { integer, real, text } kind;
  long integer = 0;
  double real = 0;
  const char* text = nullptr;
  FormatValue(int value) : kind(Kind::integer), integer(value) {}
  FormatValue(long value) : kind(Kind::integer), integer(value) {}
  FormatValue(double value) : kind(Kind::real), real(value) {}
  FormatValue(const char* value) : kind(Kind::text), text(value) {}
};

// The format filled with the values as printf fills it: "%%" and the conversions d, f and s
// with a width, a precision and the "-" flag, which are all the file formats use.
void appendFormatted(LineBuffer& line, const char* format,
                     std::initializer_list<FormatValue> values);

// Writes the line and empties the buffer.
void writeLine(LineBuffer& line, FILE* file);
