/*
 * Builds a data file of the greatest size as text, writes it to a temporary folder and loads it
 * through the program's own validation and loader into the global student table. A BenchFolder
 * must exist first, because the file names are relative and it changes the working directory.
 * Spreading the classes needs the counts of a loaded table; AssignedYearGroup::SetUp runs the
 * whole chain up to the class statistics.
 */
#include "largest_year_group.h"

#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

#include "assignment/class_statistics.h"
#include "assignment/new_assignment.h"
#include "assignment/rank_file.h"
#include "platform/screen_sink.h"
#include "platform/text_encoding.h"
#include "students/data_file.h"
#include "students/student_table.h"

namespace {

// Appends the printf-formatted text.
template <typename... Args>
void append(std::string& text, const char* format, Args... args) {
  // A piece beyond 63 bytes would be cut, so a row is put together from many short ones.
  char piece[64];
  std::snprintf(piece, sizeof piece, format, args...);
  text += piece;
}

void appendElectiveLine(std::string& text, char marker, char set) {
  text += marker;
  for (int j = 1; j <= maxElectives; ++j) append(text, " %c%d", set, j);
  text += "\n";
}

std::string largestYearGroup() {
  // The fixed seed repeats the same file in each run of a build, which keeps timings comparable.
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
    // Class and sex both follow from s, so odd old classes hold only boys and even ones only
    // girls; the last student, s = 449, is number 45 of class 10.
    append(text, "$ %d %d %d 生徒%d %d", s % maxClasses + 1, s / maxClasses + 1, s % 2, s + 1,
           score(random));
    // Odd subjects take whole numbers, so both kinds of subject figure are computed.
    for (int k = 0; k < maxSubjects; ++k) append(text, k % 2 ? " %d" : " %d.5", score(random));
    for (int j = 0; j < 3 * maxElectives; ++j) text += random() % 3 == 0 ? " 1" : " 0";
    // Half-width furigana, which the LaTeX reports write in full width.
    append(text, " %d ｾｲﾄ なまえ\n", static_cast<int>(random() % 7) - 3);
  }
  // The text is put together in UTF-8 and converted once, as a whole.
  return utf8ToCp932(text);
}

bool writeAndLoad() {
  std::string data = largestYearGroup();
  FILE* file = std::fopen("HARUNIWA.DAT", "wb");
  if (file == nullptr) return false;
  std::fwrite(data.data(), 1, data.size(), file);
  std::fclose(file);
  releaseStudentTable();
  // Validation comes before allocation because it sets hasElectiveC, which decides whether the
  // electiveC column exists; loading then needs the columns.
  if (validateStudentFile("HARUNIWA.DAT") != 0) return false;
  allocateStudentTable();
  loadStudentFile("HARUNIWA.DAT");
  return true;
}

}  // namespace

BenchFolder::BenchFolder() : previous_(std::filesystem::current_path()) {
  // mkdtemp writes the final name over the X's, so this must be a writable array.
  char folder[] = "/tmp/haruniwa-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) return;
  // Set only after both calls succeed; an early return leaves it unset.
  folder_ = folder;
}

BenchFolder::~BenchFolder() {
  std::error_code ignored;
  // The old directory is restored before the folder is removed, and the error_code forms keep the
  // destructor from throwing on a file system error.
  std::filesystem::current_path(previous_, ignored);
  if (ready()) std::filesystem::remove_all(folder_, ignored);
}

bool loadLargestYearGroup(const BenchFolder& folder, benchmark::State& state) {
  if (folder.ready() && writeAndLoad()) return true;
  // The caller must still return on false, as SkipWithError does not leave the function.
  state.SkipWithError("no year group");
  return false;
}

void spreadOverTheClasses() {
  // With ten classes students 1 and 11 both go to class 1, and 450 students make 45 in each.
  for (int s = 1; s <= studentCount; ++s)
    newClass[s] = static_cast<std::int16_t>((s - 1) % classCount + 1);
}

void AssignedYearGroup::SetUp(benchmark::State& state) {
  folder_ = std::make_unique<BenchFolder>();
  if (!loadLargestYearGroup(*folder_, state)) return;
  buildNewAssignment();
  // Replaces the classes in newClass before the save, so it must stay ahead of saveAssignment.
  spreadOverTheClasses();
  saveAssignment("KOUTEN.DAT");
  loadRankFile("KOUTEN.DAT");
  computeClassStatistics();
  screenFlush();
}
