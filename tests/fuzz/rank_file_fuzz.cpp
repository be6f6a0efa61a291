// Any bytes as a rank file, checked against a table with every column on and stored into it
// whether it matches or not: the check and the store must stay within the table, the store
// must never cut a name or furigana inside a character, and whatever it stored must save.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "assignment/new_assignment.h"
#include "assignment/rank_file.h"
#include "fuzz/fuzz_folder.h"
#include "platform/dos_file.h"
#include "platform/text_encoding.h"
#include "students/student_table.h"

namespace {

void setUpTable() {
  classCount = maxClasses;
  subjectCount = maxSubjects;
  electiveACount = maxElectives;
  electiveBCount = maxElectives;
  electiveCCount = maxElectives;
  hasElectiveC = 1;
  hasOption = 1;
  hasKana = 1;
  studentCount = 12;
  maleCount = 6;
  femaleCount = 6;
  allocateStudentTable();
}

// A token longer than the room was cut, and a cut ends on a character boundary. (A shorter
// token is kept as it came, a broken character of the file included.)
bool fitsRoom(const char* text, std::size_t room) {
  std::size_t length = std::strlen(text);
  return length < room || (length == room && cp932CutLength(text, room) == room);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzFolder folder("haruniwa-rank-fuzz");
  static bool ready = (setUpTable(), true);
  if (!ready || folder.path().empty()) return 0;
  std::string input = folder.file("KOUTEN4.DAT");
  FILE* raw = std::fopen(input.c_str(), "wb");
  if (raw == nullptr) return 0;
  std::fwrite(data, 1, size, raw);
  std::fclose(raw);

  FILE* file = openDosFile(input.c_str());
  if (file == nullptr) return 0;
  RankRecords records = readRankRecords(file);
  std::fclose(file);
  checkRankRecords(records, tableStudents());
  storeRankRecords(records);
  for (int s = 1; s <= maxStudents; ++s) {
    if (!fitsRoom(studentText[s].studentName, 14) || !fitsRoom(studentText[s].kanaFamily, 19) ||
        !fitsRoom(studentText[s].kanaGiven, 19))
      __builtin_trap();
  }
  saveAssignment(folder.file("KOUTEN.DAT").c_str());
  return 0;
}
