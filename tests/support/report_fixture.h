// Shared by the report tests: the small year group of the golden files and a byte comparison
// that shows a mismatch as readable UTF-8 lines.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "assignment/class_statistics.h"
#include "platform/text_encoding.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"

// Three classes of one boy and one girl each; 国語 is a whole-number subject, 数学 is not.
// The full form adds set C, the option and furigana (one of them in half-width katakana).
inline TableLayout goldenLayout(bool full) {
  TableLayout layout;
  layout.electivesA = {"音楽", "美術"};
  layout.electivesB = {"物理", "化学"};
  if (full) layout.electivesC = {"英会"};
  layout.electiveC = full;
  layout.option = full;
  layout.kana = full;
  return layout;
}

inline std::vector<FixtureStudent> goldenStudents() {
  constexpr std::uint16_t first = 1 << 1, second = 1 << 2;
  return {
      {1, 1, 1, 0, "青木一郎", 72.24, {80, 65.5}, first, first, first, 3, "あおき", "いちろう"},
      {1, 2, 2, 1, "伊藤花子", 58, {70, 70.25}, second, second, 0, -2, "いとう", "はなこ"},
      {2, 1, 3, 0, "上田次郎", 65.2, {90, 50}, first | second, 0, first, 0, "ｳｴﾀﾞ", "ｼﾞﾛｳ"},
      {2, 3, 4, 1, "江口美香", 61.6, {60, 80.75}, 0, first, 0, -1, "えぐち", "みか"},
      {3, 2, 5, 0, "大野三郎", 49.75, {55, 40}, second, first | second, 0, 2, "おおの", "さぶろう"},
      {3, 3, 6, 1, "加藤", 80.5, {100, 90.5}, first, 0, first, 5, "かとう", "ゆい"},
  };
}

// The table as the output menu finds it: filled and its statistics computed.
inline void buildReportTable(const TableLayout& layout,
                             const std::vector<FixtureStudent>& students) {
  buildStudentTable(layout, students);
  computeClassStatistics();
}

inline std::string goldenFile(const std::string& name) {
  return readFileBytes(std::string(HARUNIWA_SOURCE_DIR) + "/tests/golden/reports/" + name);
}

// A byte that is not CP932 shows as "?" and the rest still reads.
inline std::string cp932AsUtf8(std::string_view cp932) { return cp932ToUtf8(cp932); }

inline std::vector<std::string> dosLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::istringstream in(cp932AsUtf8(bytes));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Equal bytes, or the first differing line of each side in UTF-8 (a CR shows as "\r").
inline ::testing::AssertionResult sameBytes(const std::string& actual,
                                            const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  std::vector<std::string> got = dosLines(actual), want = dosLines(expected);
  std::size_t line = 0;
  while (line < got.size() && line < want.size() && got[line] == want[line]) ++line;
  auto shown = [](const std::vector<std::string>& lines, std::size_t i) {
    if (i >= lines.size()) return std::string("(no line)");
    std::string text = lines[i];
    std::string::size_type cr = text.find('\r');
    while (cr != std::string::npos) {
      text.replace(cr, 1, "\\r");
      cr = text.find('\r', cr + 2);
    }
    return "\"" + text + "\"";
  };
  return ::testing::AssertionFailure()
         << "bytes differ (" << actual.size() << " written, " << expected.size()
         << " expected); first differing line " << line + 1 << ":\n  written:  " << shown(got, line)
         << "\n  expected: " << shown(want, line);
}
