// The whole new assignment for the largest year group the limits allow: 450 students in 10
// classes, 11 subjects, three sets of 14 electives, option and furigana. The files go to a
// temporary folder; the creating notice only fills the screen buffer, which has no sink here.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "assignment/new_assignment.h"
#include "platform/screen_sink.h"
#include "platform/text_encoding.h"
#include "students/data_file.h"
#include "students/student_table.h"

namespace {

// Appends the printf-formatted text.
template <typename... Args>
void append(std::string& text, const char* format, Args... args) {
  char piece[64];
  std::snprintf(piece, sizeof piece, format, args...);
  text += piece;
}

void appendElectiveLine(std::string& text, char marker, char set) {
  text += marker;
  for (int j = 1; j <= maxElectives; ++j) append(text, " %c%d", set, j);
  text += "\n";
}

// Whole-number keys, so that many students tie and the exchange orders them.
std::string largestYearGroup() {
  std::mt19937 random(2024);
  std::uniform_int_distribution<int> score(20, 100);
  std::string text = "^\n!\n";
  appendElectiveLine(text, '[', 'A');
  appendElectiveLine(text, ']', 'B');
  appendElectiveLine(text, '&', 'C');
  text += "# 組 番 性 氏名 キー";
  for (int k = 1; k <= maxSubjects; ++k) append(text, " 科目%d", k);
  text += "\n";
  for (int s = 0; s < maxStudents; ++s) {
    append(text, "$ %d %d %d 生徒%d %d", s % maxClasses + 1, s / maxClasses + 1, s % 2, s + 1,
           score(random));
    for (int k = 0; k < maxSubjects; ++k) append(text, " %d.5", score(random));
    for (int j = 0; j < 3 * maxElectives; ++j) text += random() % 3 == 0 ? " 1" : " 0";
    append(text, " %d せいと なまえ\n", static_cast<int>(random() % 7) - 3);
  }
  return utf8ToCp932(text);
}

void BM_NewAssignment(benchmark::State& state) {
  std::filesystem::path previous = std::filesystem::current_path();
  char folder[] = "/tmp/haruniwa-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::string data = largestYearGroup();
  FILE* file = std::fopen("HARUNIWA.DAT", "wb");
  std::fwrite(data.data(), 1, data.size(), file);
  std::fclose(file);
  if (validateStudentFile("HARUNIWA.DAT") != 0) state.SkipWithError("the year group is refused");
  allocateStudentTable();
  for (auto _ : state) {
    state.PauseTiming();
    loadStudentFile("HARUNIWA.DAT");  // every round ranks the table in its first order
    state.ResumeTiming();
    buildNewAssignment();
    screenFlush();
  }
  releaseStudentTable();
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_NewAssignment)->Unit(benchmark::kMillisecond);
