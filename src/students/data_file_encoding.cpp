/*
 * Reads the data file whole and hands it on as CP932 text, judging from the bytes alone whether it
 * was UTF-8. The conversion reports its faults by byte offset, and a second walk over the same
 * UTF-8 text turns those offsets into line numbers. A CP932 file skips both steps and comes back
 * with no faults.
 */
#include "students/data_file_encoding.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/dos_file.h"
#include "platform/text_encoding.h"

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

std::string readAll(FILE* file) {
  std::string bytes;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    bytes.append(buffer, n);
  return bytes;
}

bool isAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The same rule as the importer's: plain ASCII reads alike either way and is left alone.
bool isUtf8File(std::string_view bytes) {
  return bytes.starts_with(byteOrderMark) || (!isAscii(bytes) && isUtf8(bytes));
}

char kindOf(std::string_view line) {
  std::size_t first = line.find_first_not_of(' ');
  return first == std::string_view::npos ? '\0' : line[first];
}

// The first fault of each line, numbered by the line ends before it.
std::vector<LineCharacterFault> faultsByLine(std::string_view utf8,
                                             const std::vector<Cp932Fault>& faults) {
  std::vector<LineCharacterFault> lines;
  int line = 1;
  std::size_t lineStart = 0;
  for (const Cp932Fault& fault : faults) {
    // Steps over the lines that end before this fault. lineStart only moves forward, so the faults
    // must come in rising offset order. On a last line without a line feed, find gives npos, which
    // is below no offset, and the walk stops.
    for (std::size_t end; (end = utf8.find('\n', lineStart)) < fault.offset; lineStart = end + 1)
      ++line;
    if (!lines.empty() && lines.back().line == line) continue;
    char kind = kindOf(utf8.substr(lineStart, utf8.find('\n', lineStart) - lineStart));
    lines.push_back({line, kind, fault.codePoint, fault.byte});
  }
  return lines;
}

}  // namespace

bool readDataFileText(const char* name, DataFileText& text) {
  FILE* file = openDosFile(name);
  if (file == nullptr) return false;
  std::string bytes = readAll(file);
  std::fclose(file);
  // Cleared ahead of the early return, so a reused text keeps no faults from an earlier file.
  text.faults.clear();
  if (!isUtf8File(bytes)) {
    text.cp932 = std::move(bytes);
    return true;
  }
  std::string_view utf8 = bytes;
  // The mark goes before the conversion, so fault offsets and line search count from the same
  // byte.
  if (utf8.starts_with(byteOrderMark)) utf8.remove_prefix(byteOrderMark.size());
  std::vector<Cp932Fault> faults;
  text.cp932 = utf8ToCp932(utf8, faults);
  text.faults = faultsByLine(utf8, faults);
  return true;
}
