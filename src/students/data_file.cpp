#include "students/data_file.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "console/fatal.h"
#include "console/sjis.h"
#include "platform/program_exit.h"
#include "platform/screen_sink.h"
#include "students/data_file_encoding.h"
#include "students/elective_sets.h"
#include "students/line_fields.h"
#include "students/student_group.h"
#include "students/student_table.h"

namespace {

constexpr int fixedFieldCount = 6;  // marker, old class, number, sex, name, key
constexpr int keyField = 5;
constexpr int nameRoom = 14;
constexpr int kanaRoom = 19;
constexpr int tableNameRoom = 4;
constexpr int shortNameRoom = 2;
// The widest two-decimal score whose rounding still fits in 16 bits.
constexpr double maxScore = 327.67;

// What the second pass finds wrong with a student line, one bit per list of messages.
enum LineFault : unsigned char {
  faultFieldCount = 1 << 0,
  faultSex = 1 << 1,
  faultOldClass = 1 << 2,
  faultScore = 1 << 3,
};

int expectedFieldCount;
// Set when the last header line has fewer than the six fixed headings.
bool headerTooShort;

// The file's text, converted to CP932 when it was saved as UTF-8; a file that cannot be opened
// ends the program.
DataFileText readDataFile(const char* name) {
  DataFileText text;
  if (!readDataFileText(name, text)) failCannotOpen(name);
  return text;
}

bool isScore(const char* field) {
  char* end;
  double value = std::strtod(field, &end);
  return end != field && value >= -maxScore && value <= maxScore;
}

// Name tables never keep the line end, so that report rows and screen lines stay whole.
void storeName(char* slot, std::string_view field, std::size_t limit) {
  if (field.ends_with('\n')) {
    field.remove_suffix(1);
    if (field.ends_with('\r')) field.remove_suffix(1);
  }
  copyCut(slot, field, limit);
}

void clearDeclarations() {
  classCount = 0;
  subjectCount = 0;
  electiveACount = 0;
  electiveBCount = 0;
  electiveCCount = 0;
  studentCount = 0;
  maleCount = 0;
  femaleCount = 0;
  hasOption = 0;
  hasKana = 0;
  hasElectiveC = 0;
  headerTooShort = false;
  std::memset(subjectNames, 0, sizeof subjectNames);
  for (const ElectiveSet& set : electiveSets) {
    std::memset(set.names, 0, sizeof set.names);
    std::memset(set.shortNames, 0, sizeof set.shortNames);
    std::memset(set.line, 0, sizeof set.line);
  }
}

void readElectiveLine(const ElectiveSet& set, DataLine& line) {
  std::strcpy(set.line, line.text);
  splitFields(line);
  for (int i = 0; i < line.fieldCount && i <= maxElectives; ++i)
    storeName(set.names[i], line.field[i], tableNameRoom);
  set.count = static_cast<std::int16_t>(line.fieldCount - 1);
}

void readHeaderLine(DataLine& line) {
  splitFields(line);
  headerTooShort = line.fieldCount < fixedFieldCount;
  int names = headerTooShort ? 0 : line.fieldCount - fixedFieldCount;
  for (int k = 0; k < names && k < maxSubjects; ++k)
    storeName(subjectNames[k], line.field[fixedFieldCount + k], tableNameRoom);
  subjectCount = static_cast<std::int16_t>(names);
}

void countStudentLine(DataLine& line) {
  // Saturates, so that a huge file is still refused by the student limit instead of wrapping
  // to a small count.
  if (studentCount < INT16_MAX) ++studentCount;
  splitFields(line);
  if (line.fieldCount > 1) {
    std::int16_t oldClassValue = fieldInteger(line.field[1]);
    if (oldClassValue > classCount) classCount = oldClassValue;
  }
  if (line.fieldCount > 3) {
    std::int16_t sexValue = fieldInteger(line.field[3]);
    if (sexValue == 0) ++maleCount;
    if (sexValue == 1) ++femaleCount;
  }
}

void readDeclarations(const char* name) {
  clearDeclarations();
  DataFileText text = readDataFile(name);
  std::string_view rest = text.cp932;
  DataLine line;
  while (readLine(rest, line)) {
    char kind = lineKind(line);
    if (kind == '^') hasKana = 1;
    if (kind == '!') hasOption = 1;
    if (kind == '#') readHeaderLine(line);
    if (kind == '$') countStudentLine(line);
    for (const ElectiveSet& set : electiveSets)
      if (kind == set.marker) readElectiveLine(set, line);
    if (kind == '&') hasElectiveC = 1;
  }
}

void fillShortNames() {
  for (int s = 0; s < electiveSetsInUse(); ++s) {
    const ElectiveSet& set = electiveSets[s];
    for (int j = 1; j <= set.count && j <= maxElectives; ++j)
      copyCut(set.shortNames[j], set.names[j], shortNameRoom);
  }
}

void computeExpectedFieldCount() {
  expectedFieldCount = fixedFieldCount + subjectCount + electiveACount + electiveBCount;
  if (hasElectiveC == 1) expectedFieldCount += electiveCCount;
  if (hasOption == 1) expectedFieldCount += 1;
  if (hasKana == 1) expectedFieldCount += 2;
}

unsigned char checkStudentLine(DataLine& line) {
  splitFields(line);
  if (line.fieldCount != expectedFieldCount) return faultFieldCount;
  unsigned char faults = 0;
  std::int16_t sexValue = fieldInteger(line.field[3]);
  if (sexValue != 0 && sexValue != 1) faults |= faultSex;
  std::int16_t oldClassValue = fieldInteger(line.field[1]);
  if (oldClassValue < 1 || oldClassValue > maxClasses) faults |= faultOldClass;
  for (int f = keyField; f <= keyField + subjectCount; ++f)
    if (!isScore(line.field[f])) faults |= faultScore;
  return faults;
}

// Flags every student line by its ordinal; returns the faults found over all of them.
unsigned char checkStudentLines(std::string_view text, unsigned char* badLineList) {
  unsigned char found = 0;
  DataLine line;
  int ordinal = 0;
  while (readLine(text, line)) {
    if (lineKind(line) != '$') continue;
    ++ordinal;
    unsigned char faults = checkStudentLine(line);
    if (ordinal <= studentCount) badLineList[ordinal] |= faults;
    found |= faults;
  }
  return found;
}

void reportLines(const char* format, const char* name, const unsigned char* badLineList,
                 unsigned char fault) {
  screenPrintf(format, name);
  for (int s = 1; s <= studentCount; ++s)
    if (badLineList[s] & fault) screenPrintf("%3d\n", s);
}

// A line whose text the program keeps: a character lost there would be lost in every file.
bool keepsText(char kind) {
  return kind != '\0' && std::string_view("[]&#$").find(kind) != std::string_view::npos;
}

// One list of the lines of a UTF-8 file whose text CP932 cannot hold, like the other lists:
// the characters by their code points, or the bytes that are not UTF-8 in hexadecimal.
bool listCharacterFaults(const char* heading, const char* row, bool characters, const char* name,
                         const std::vector<LineCharacterFault>& faults) {
  bool listed = false;
  for (const LineCharacterFault& fault : faults) {
    if (!keepsText(fault.kind) || (fault.codePoint >= 0) != characters) continue;
    if (!listed) screenPrintf(heading, name);
    listed = true;
    screenPrintf(row, fault.line, characters ? fault.codePoint : long{fault.byte});
  }
  return listed;
}

bool reportCharacterFaults(const char* name, const std::vector<LineCharacterFault>& faults) {
  bool characters =
      listCharacterFaults("%s の次の行に Shift-JIS (CP932) にない文字があります。\n"_sj,
                          "%3d 行目 U+%04lX\n"_sj, true, name, faults);
  bool bytes =
      listCharacterFaults("%s の次の行に UTF-8 の文字として読めないバイトがあります。\n"_sj,
                          "%3d 行目 \\x%02lX\n"_sj, false, name, faults);
  return characters || bytes;
}

// 1 when some line is at fault.
std::int16_t checkAndReportLines(const char* name) {
  DataFileText text = readDataFile(name);
  bool charactersBad = reportCharacterFaults(name, text.faults);
  auto* badLineList = static_cast<unsigned char*>(std::calloc(studentCount + 1, 1));
  if (badLineList == nullptr) {
    screenWrite("不正行数格納用メモリの確保に失敗しました。\n"_sj);
    exitProgram(1);
  }
  unsigned char found = checkStudentLines(text.cp932, badLineList);
  if (found & faultFieldCount)
    reportLines("%s の次の$-行の生徒のデータ数が不正です。\n"_sj, name, badLineList,
                faultFieldCount);
  if (found & faultSex)
    reportLines("%s の次の$-行の性別が不正です。\n"_sj, name, badLineList, faultSex);
  if (found & faultOldClass)
    reportLines("%s の次の$-行の旧組が不正です。\n"_sj, name, badLineList, faultOldClass);
  if (found & faultScore)
    reportLines("%s の次の$-行の得点が不正です。\n"_sj, name, badLineList, faultScore);
  std::free(badLineList);
  return found != 0 || charactersBad ? 1 : 0;
}

bool limitHolds(bool holds, const char* format, int limit) {
  if (!holds) screenPrintf(format, limit);
  return holds;
}

// 1 when a count exceeds the room of its tables or the header is too short.
std::int16_t checkLimits(const char* name) {
  bool ok =
      limitHolds(studentCount <= maxStudents, "全生徒数が上限%dを超えています。\n"_sj, maxStudents);
  if (headerTooShort) {
    screenPrintf("%s の#-行の項目数が不足です。\n"_sj, name);
    ok = false;
  }
  ok &= limitHolds(subjectCount <= maxSubjects, "科目数が上限%dを超えています。\n"_sj, maxSubjects);
  ok &= limitHolds(electiveACount <= maxElectives, "選択科目Ａの数が上限%dを超えています。\n"_sj,
                   maxElectives);
  ok &= limitHolds(electiveBCount <= maxElectives, "選択科目Ｂの数が上限%dを超えています。\n"_sj,
                   maxElectives);
  ok &= limitHolds(hasElectiveC != 1 || electiveCCount <= maxElectives,
                   "選択科目Ｃの数が上限%dを超えています。\n"_sj, maxElectives);
  return ok ? 0 : 1;
}

std::uint16_t readFlags(const DataLine& line, int& next, int count) {
  std::uint16_t bits = 0;
  for (int j = 1; j <= count; ++j)
    if (fieldInteger(line.field[next++]) == 1) bits |= electiveBit[j];
  return bits;
}

// The loading trusts the validation: the line has exactly the expected fields.
void loadStudent(int s, const DataLine& line) {
  oldClass[s] = fieldInteger(line.field[1]);
  oldNumber[s] = fieldInteger(line.field[2]);
  sex[s] = fieldInteger(line.field[3]);
  copyCut(studentText[s].studentName, line.field[4], nameRoom);
  keyScore[s] = fieldScore(line.field[keyField]);
  int next = keyField + 1;
  for (int k = 0; k < subjectCount; ++k) {
    int slot = subjectSlot(s, k);
    subjectScore[slot] = fieldScore(line.field[next++]);
    scoreIsInteger[slot] = isInteger(subjectScore[slot]);
    subjectIsInteger[k] = static_cast<std::int16_t>(subjectIsInteger[k] * scoreIsInteger[slot]);
  }
  for (int e = 0; e < electiveSetsInUse(); ++e)
    electiveSets[e].taken[s] = readFlags(line, next, electiveSets[e].count);
  if (hasOption == 1) optionValue[s] = fieldInteger(line.field[next++]);
  if (hasKana == 1) {
    copyCut(studentText[s].kanaFamily, line.field[next], kanaRoom);
    copyCut(studentText[s].kanaGiven, line.field[next + 1], kanaRoom);
  }
}

void tallyOldClasses() {
  std::memset(oldClassTally, 0, sizeof oldClassTally);
  for (int s = 1; s <= studentCount; ++s) {
    std::int16_t* tally = oldClassTally[oldClass[s]];
    ++tally[groupIndex(StudentGroup::all)];
    if (sex[s] == 0 || sex[s] == 1) ++tally[groupIndex(sexGroup(sex[s]))];
  }
}

}  // namespace

std::int16_t validateStudentFile(const char* name) {
  readDeclarations(name);
  fillShortNames();
  computeExpectedFieldCount();
  std::int16_t linesBad = checkAndReportLines(name);
  std::int16_t limitsBad = checkLimits(name);
  return linesBad | limitsBad;
}

void loadStudentFile(const char* name) {
  for (int k = 0; k < subjectCount; ++k) subjectIsInteger[k] = 1;
  clearElectiveFlags();
  DataFileText text = readDataFile(name);
  std::string_view rest = text.cp932;
  DataLine line;
  int s = 0;
  while (readLine(rest, line)) {
    if (lineKind(line) != '$') continue;
    splitFields(line);
    loadStudent(++s, line);
  }
  tallyOldClasses();
}
