// The rank files: the line format shared by KOUTEN1.DAT .. KOUTEN4.DAT, KOUTEN.DAT and
// NOSORT.DAT, the one writer every step uses, and the reader that turns a file back into the
// student table. A file does not describe its columns: they are those of the data file loaded
// at start-up.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The layouts, by the step that writes them.
enum class RankFileKind {
  ranked,  // KOUTEN1.DAT: the data file's own record, without a class column
  dealt,   // KOUTEN2.DAT: the group number in the class column
  bound,   // KOUTEN3.DAT: the class number in the class column
  saved,   // KOUTEN4.DAT, KOUTEN.DAT, NOSORT.DAT: short title line, records end with the
           // furigana's own line end
};

// Creates the file and writes its title, marker, elective-name and column-header lines;
// nullptr when it cannot be created (lastFileError says why).
FILE* createRankFile(const char* name, RankFileKind kind);
// One record line of the student; classNumber fills the class column (unused for ranked).
void writeRankRecord(FILE* file, RankFileKind kind, int student, int classNumber);
// Puts the file in place; false when a write or the close failed, and then the old file stays
// whole.
bool finishRankFile(FILE* file);

// The record lines of a rank file, read and not yet stored.
struct RankRecords {
  std::vector<std::string> lines;  // up to the table's last row
  std::vector<int> lineNumbers;    // where each stands in the file, counted by reads
  int count = 0;                   // every record line of the file
};
RankRecords readRankRecords(FILE* file);

// The students a rank file must hold: those of the data file (the old class and number of
// each, in any order), with every class within 1 .. classCount and every record of the fields
// the data file's columns give.
struct RankFileStudents {
  const std::int16_t* oldClass;  // students 1 .. count
  const std::int16_t* oldNumber;
  int count;
  int classCount;
  int fieldsPerRecord;
};
// The students of the table: a rank file is loaded only when it matches, so the table always
// holds the data file's students, in some order.
RankFileStudents tableStudents();

enum class RankFileFault {
  none,
  studentCount,     // found: the file's records, expected: the data file's students
  fieldCount,       // found: the record's fields, expected: those of the data file's columns
  unknownStudent,   // the record's old class and number are not in the data file
  repeatedStudent,  // the record's old class and number were taken by an earlier record
  classOutOfRange,  // found: the record's class, expected: classCount
};
struct RankFileCheck {
  RankFileFault fault = RankFileFault::none;
  int line = 0;  // the record at fault
  int found = 0;
  int expected = 0;
  int oldClass = 0;
  int oldNumber = 0;
};
// Whether the records hold exactly these students; the first fault in file order when not
// (the count before everything else).
RankFileCheck checkRankRecords(const RankRecords& records, const RankFileStudents& students);

// Clears the elective flags and stores the records into students 1, 2, ... in file order.
void storeRankRecords(const RankRecords& records);

// Reads and checks the named file, the table untouched. A file that cannot be opened ends the
// program.
RankFileCheck checkRankFile(const char* name);
// The same, and stores the file when it holds the table's students.
RankFileCheck readRankFile(const char* name);
// "KOUTEN.DAT は HARUNIWA.DAT と合いません：生徒数 340／320" (CP932, no line end).
std::string rankFileFaultText(const char* name, const RankFileCheck& check);

// Reads the file the program has just written (KOUTEN3.DAT of a new assignment): one that
// cannot be opened or does not match ends the program.
void loadRankFile(const char* name);
