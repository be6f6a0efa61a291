/*
 * Runs each format and value through both snprintf and appendFormatted and demands equal strings,
 * so the C library supplies the expected digits at run time. The second test compares with a
 * literal line instead, because there several values and the two direct append functions share one
 * buffer.
 */
#include "students/line_buffer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

namespace {

template <typename T>
std::string byPrintf(const char* format, T value) {
  // The largest double takes over 300 digits in fixed notation; a short buffer would cut printf's
  // side and the comparison would fail.
  char text[1024];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

template <typename T>
std::string byBuffer(const char* format, T value) {
  LineBuffer line;
  // T picks the FormatValue constructor, so int, double and const char* each get their own kind.
  appendFormatted(line, format, {value});
  return line.text;
}

// The same bytes as printf, for the formats of the files and the figures that are hard to
// round: halves that are not halves in binary, negative zero, huge values, too narrow widths.
TEST(LineBuffer, FillsTheFilesFormatsAsPrintfDoes) {
  const char* realFormats[] = {"%5.2f", " %6.2f ", "%f", ",%f", "%.0f", "%-8.3f|", "%1.2f"};
  // 0.125 is an exact half and goes to the even digit, 0.12, while 2.675 is stored slightly low
  // and gives 2.67.
  const double reals[] = {0.0,
                          -0.0,
                          0.125,
                          0.375,
                          2.675,
                          1.005,
                          -2.5,
                          99.995,
                          100.005,
                          72.5,
                          1e21,
                          -1e-7,
                          1e300,
                          123456.789,
                          0.5,
                          1.5,
                          std::numeric_limits<double>::max()};
  for (const char* format : realFormats)
    for (double value : reals)
      EXPECT_EQ(byBuffer(format, value), byPrintf(format, value)) << format << " " << value;

  const char* integerFormats[] = {"%2d", " %2d ", "%d,", "   %3d", "%5d ", "%-4d|", "%1d"};
  const int integers[] = {0, 7, -2, 45, -10, 450, 12345, -32768};
  for (const char* format : integerFormats)
    for (int value : integers)
      EXPECT_EQ(byBuffer(format, value), byPrintf(format, value)) << format << " " << value;

  for (const char* format : {"%s", " %s組", "\"%s\",", "%-6s|", "%3s"})
    EXPECT_EQ(byBuffer(format, "ab"), byPrintf(format, "ab")) << format;
}

TEST(LineBuffer, TakesSeveralValuesAndPercentSigns) {
  LineBuffer line;
  appendFormatted(line, "%2d(%2d) %d %s %5.2f 100%%", {3, 12, 1, "花子", 72.5});
  appendInteger(line, -2, 3);
  appendFixed(line, 0.125, 6, 2);
  // 3 is padded to two columns, -2 to three and 0.12 to six, which explains the two blanks before
  // it.
  EXPECT_EQ(line.text, " 3(12) 1 花子 72.50 100% -2  0.12");
}

}  // namespace
