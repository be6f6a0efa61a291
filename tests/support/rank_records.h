// What the tests of the assignment steps share: the records of a rank file on disk, read back.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"
#include "platform/screen_sink.h"
#include "support/screen_capture.h"
#include "support/temp_dir.h"
#include "support/virtual_screen.h"

// The blank-separated tokens of every record line of a rank file on disk (CP932 bytes).
inline std::vector<std::vector<std::string>> recordTokens(const std::string& name) {
  std::vector<std::vector<std::string>> records;
  std::string bytes = readFileBytes(name);
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    start = end + 2;
    std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos || line[first] != '$') continue;
    std::vector<std::string> tokens;
    for (std::size_t p = first; p < line.size();) {
      std::size_t next = line.find(' ', p);
      if (next == std::string::npos) next = line.size();
      if (next > p) tokens.push_back(line.substr(p, next - p));
      p = next + 1;
    }
    records.push_back(tokens);
  }
  return records;
}

// One column of every record, as integers (the class column is 1 in all files but KOUTEN1.DAT).
inline std::vector<int> recordColumn(const std::string& name, std::size_t column) {
  std::vector<int> values;
  for (const auto& tokens : recordTokens(name))
    values.push_back(column < tokens.size() ? std::stoi(tokens[column]) : -1);
  return values;
}
