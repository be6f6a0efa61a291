/*
 * Writes the rank files and reads them back into the student table. A writer opens a file with
 * createRankFile, which puts the header in, adds one record per student and closes it with
 * finishRankFile. Reading first gathers the records as text, then checks them against the table,
 * and stores them only when the whole file fits, so a file that does not match changes nothing.
 * Records carry no names for their columns, so the writer, recordColumns and storeToken must agree
 * on their order, which depends on the global subject, elective, option and furigana settings.
 */
#include "assignment/rank_file.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>
#include <utility>

#include "assignment/hairyo_file.h"
#include "console/fatal.h"
#include "console/labels.h"
#include "console/sjis.h"
#include "platform/dos_file.h"
#include "platform/text_encoding.h"
#include "students/elective_sets.h"
#include "students/line_buffer.h"
#include "students/line_fields.h"
#include "students/student_table.h"

namespace {

// One byte less than the field, which leaves room for the terminator. sizeof looks only at the
// type, so the table need not exist yet.
constexpr std::size_t nameRoom = sizeof studentText[0].studentName - 1;
constexpr std::size_t kanaRoom = sizeof studentText[0].kanaFamily - 1;
constexpr char kanaMarker = 94;    // '^'
constexpr char optionMarker = 33;  // '!'

// Each format takes the version text and then the file name, so a new one needs the same two %s in
// that order; %% prints a single percent sign.
const char* titleFormat(RankFileKind kind) {
  switch (kind) {
    case RankFileKind::ranked:
      return "%% 『はるのにわ』%s 男女別キー・データ高点順ファイル  %s\n"_sj;
    case RankFileKind::dealt:
      return "%% 『はるのにわ』%s 新組付加男女別キー・データ高点順ファイル  %s\n"_sj;
    case RankFileKind::bound:
      return "%% 『はるのにわ』%s 新組男女組結合キー・データ高点順ファイル  %s\n"_sj;
    case RankFileKind::saved:
      break;
  }
  return "%% 『はるのにわ』 %s %s\n"_sj;
}

void writeHeader(FILE* file, const char* name, RankFileKind kind) {
  std::fprintf(file, titleFormat(kind), versionText, name);
  if (hasKana == 1) std::fprintf(file, "%c\n", kanaMarker);
  if (hasOption == 1) std::fprintf(file, "%c\n", optionMarker);
  // The set lines go out as they stand; no line end is added here.
  for (int e = 0; e < electiveSetsInUse(); ++e) std::fputs(electiveSets[e].line, file);
  std::fputs(kind == RankFileKind::ranked ? "# 組 番 性 氏　　　　　名 キー"_sj
                                          : "# 組 旧 番 性 氏　　　　　名 キー"_sj,
             file);
  for (int k = 0; k < subjectCount; ++k) std::fprintf(file, "    %s", subjectNames[k]);
  std::fputs("\n", file);
}

// Bits are numbered from 1, matching setFlag. With a count of 3 and only the second bit set, this
// appends " 0  1  0 ".
void appendFlags(LineBuffer& line, std::uint16_t bits, int count) {
  for (int j = 1; j <= count; ++j) appendText(line, (bits & electiveBit[j]) != 0 ? " 1 " : " 0 ");
}

bool endsWithLineFeed(const char* text) {
  // An empty text has no last character, and length - 1 would wrap around, so the length is tested
  // first.
  std::size_t length = std::strlen(text);
  return length > 0 && text[length - 1] == '\n';
}

// Column numbers of a record: 0 is the "$", 1 to 6 class, old class, number, sex, name and
// key, then the subjects, the three elective sets, the option and the two furigana.
struct RecordColumns {
  // The last columns of the subjects and the sets; each range starts right after the one before it
  // ends.
  int lastSubject;
  int lastA;
  int lastB;
  int lastC;
  int option;      // -1 without an option column
  int kanaFamily;  // -1 without furigana
  int kanaGiven;
};

constexpr int nameColumn = 5;
constexpr int keyColumn = 6;

// Works out the columns from the current settings. With 2 subjects, 3 A electives, no B or C, an
// option and furigana: lastSubject is 8, lastA, lastB and lastC are 11, the option is 12 and the
// furigana are 13 and 14. An empty set repeats the last column before it, so no column falls in
// its range.
RecordColumns recordColumns() {
  RecordColumns c;
  c.lastSubject = keyColumn + subjectCount;
  c.lastA = c.lastSubject + electiveACount;
  c.lastB = c.lastA + electiveBCount;
  c.lastC = c.lastB + (hasElectiveC == 1 ? electiveCCount : 0);
  int next = c.lastC + 1;
  // Moves next on only when there is an option, so the furigana close the gap without one. Columns
  // count from 0, so -1 matches none.
  c.option = hasOption == 1 ? next++ : -1;
  c.kanaFamily = hasKana == 1 ? next : -1;
  c.kanaGiven = hasKana == 1 ? next + 1 : -1;
  return c;
}

// Only sets bits and leaves the others alone, so the flags must be cleared before a row is filled
// again.
void setFlag(std::uint16_t* bits, int student, int j, const char* token) {
  if (fieldInteger(token) == 1) bits[student] |= electiveBit[j];
}

// Puts one field into row s. The tests exclude one another, and column 0, the "$", meets none of
// them. Subjects are stored from 0 (column 7 is the first), electives from 1.
void storeToken(int s, int column, std::string_view token, const RecordColumns& c) {
  const char* text = token.data();
  if (column == 1) newClass[s] = fieldInteger(text);
  if (column == 2) oldClass[s] = fieldInteger(text);
  if (column == 3) oldNumber[s] = fieldInteger(text);
  if (column == 4) sex[s] = fieldInteger(text);
  if (column == nameColumn) copyCut(studentText[s].studentName, token, nameRoom);
  if (column == keyColumn) keyScore[s] = fieldScore(text);
  if (column > keyColumn && column <= c.lastSubject)
    subjectScore[subjectSlot(s, column - keyColumn - 1)] = fieldScore(text);
  if (column > c.lastSubject && column <= c.lastA)
    setFlag(electiveA, s, column - c.lastSubject, text);
  if (column > c.lastA && column <= c.lastB) setFlag(electiveB, s, column - c.lastA, text);
  if (column > c.lastB && column <= c.lastC) setFlag(electiveC, s, column - c.lastB, text);
  if (column == c.option) optionValue[s] = fieldInteger(text);
  if (column == c.kanaFamily) copyCut(studentText[s].kanaFamily, token, kanaRoom);
  if (column == c.kanaGiven) copyCut(studentText[s].kanaGiven, token, kanaRoom);
}

// Reads and checks without touching the table; records is filled even when the check finds a
// fault. failCannotOpen must not return, since the next step reads from the file.
RankFileCheck readAndCheck(const char* name, RankRecords& records) {
  FILE* file = openDosFile(name);
  if (file == nullptr) failCannotOpen(name);
  records = readRankRecords(file);
  std::fclose(file);
  return checkRankRecords(records, tableStudents());
}

}  // namespace

// Gives null, with nothing written, when the file cannot be created.
FILE* createRankFile(const char* name, RankFileKind kind) {
  FILE* file = createDosFile(name);
  if (file != nullptr) writeHeader(file, name, kind);
  return file;
}

// classNumber is used instead of newClass, so the caller decides what stands in that column; for a
// ranked file it is ignored. The buffer is static and is only appended to here, so writeLine must
// leave it empty for the next record.
void writeRankRecord(FILE* file, RankFileKind kind, int s, int classNumber) {
  // "$ %2d %2d %2d %2d %s %5.2f ", then " %6.2f " per subject, " %d " per elective, " %2d "
  // for the option and " %s  %s" for the furigana, built in one buffer.
  static LineBuffer line;
  appendText(line, "$ ");
  // A ranked record is one field shorter than the others, so readRankFile would report it as a
  // wrong field count.
  if (kind != RankFileKind::ranked) {
    appendInteger(line, classNumber, 2);
    appendText(line, " ");
  }
  for (int field : {oldClass[s], oldNumber[s], sex[s]}) {
    appendInteger(line, field, 2);
    appendText(line, " ");
  }
  appendText(line, studentText[s].studentName);
  appendText(line, " ");
  appendFixed(line, keyScore[s], 5, 2);
  appendText(line, " ");
  for (int k = 0; k < subjectCount; ++k) {
    appendText(line, " ");
    appendFixed(line, subjectScore[subjectSlot(s, k)], 6, 2);
    appendText(line, " ");
  }
  // The sets must come in the order A, B, C with the counts recordColumns uses, or the flags are
  // read into the wrong set.
  for (int e = 0; e < electiveSetsInUse(); ++e)
    appendFlags(line, electiveSets[e].taken[s], electiveSets[e].count);
  if (hasOption == 1) {
    appendText(line, " ");
    appendInteger(line, optionValue[s], 2);
    appendText(line, " ");
  }
  if (hasKana == 1) {
    appendText(line, " ");
    appendText(line, studentText[s].kanaFamily);
    appendText(line, "  ");
    appendText(line, studentText[s].kanaGiven);
  }
  // The given-name furigana keeps the line end of the line it was read from: the steps of a
  // new assignment still end the record after it (an empty line follows), saving does not.
  bool endedByKana = hasKana == 1 && endsWithLineFeed(studentText[s].kanaGiven);
  if (kind != RankFileKind::saved || !endedByKana) appendText(line, "\n");
  writeLine(line, file);
}

bool finishRankFile(FILE* file) { return closeDosFile(file); }

// Gathers the records without judging them and leaves the file open for the caller. lines and
// lineNumbers run in parallel; count can be larger than both.
RankRecords readRankRecords(FILE* file) {
  RankRecords records;
  DataLine line;
  int reads = 0;
  while (readLine(file, line)) {
    // Counts the lines passed over as well, so a fault names the line as seen in an editor.
    ++reads;
    // Only "$" lines are records: the title, markers, names, header and the empty lines after
    // records with furigana are passed over.
    if (lineKind(line) != '$') continue;
    ++records.count;
    // More records than the table has rows are counted, not kept: such a file never matches.
    if (records.lines.size() == maxStudents) continue;
    records.lines.emplace_back(line.text);
    records.lineNumbers.push_back(reads);
  }
  return records;
}

RankFileStudents tableStudents() {
  RecordColumns c = recordColumns();
  // The last column in use is the given-name furigana, else the option, else the last elective or
  // subject. The + 1 counts the "$" too: 2 subjects and an option without electives make column 9
  // the last and 10 fields.
  int lastColumn = c.kanaGiven >= 0 ? c.kanaGiven : c.option >= 0 ? c.option : c.lastC;
  return {oldClass, oldNumber, studentCount, classCount, lastColumn + 1};
}

// Stops at the first fault. Once the counts agree and each record has taken a different student,
// nobody can be left over, so no search for missing students follows.
RankFileCheck checkRankRecords(const RankRecords& records, const RankFileStudents& students) {
  RankFileCheck check;
  if (records.count != students.count) {
    check.fault = RankFileFault::studentCount;
    check.found = records.count;
    check.expected = students.count;
    return check;
  }
  // Each student of the data file is taken by one record; two students of one old class and
  // number (a slip in the data file) need two records.
  std::map<std::pair<int, int>, int> untaken;
  for (int s = 1; s <= students.count; ++s)
    ++untaken[{students.oldClass[s], students.oldNumber[s]}];
  DataLine line;
  for (std::size_t r = 0; r < records.lines.size(); ++r) {
    // Copied into a DataLine because splitFields works on one; the stored text stays whole for
    // storeRankRecords to split again.
    std::snprintf(line.text, sizeof line.text, "%s", records.lines[r].c_str());
    splitFields(line);
    check.line = records.lineNumbers[r];
    // Comes before any field is looked at, so the fields read below do exist.
    if (line.fieldCount != students.fieldsPerRecord) {
      check.fault = RankFileFault::fieldCount;
      check.found = line.fieldCount;
      check.expected = students.fieldsPerRecord;
      return check;
    }
    check.oldClass = fieldInteger(line.field[2]);
    check.oldNumber = fieldInteger(line.field[3]);
    // find adds no entry for an unknown student, which keeps the two faults apart: no entry means
    // unknown, a 0 means taken already. With two students numbered 3-04, the third such record
    // finds 0.
    auto student = untaken.find({check.oldClass, check.oldNumber});
    if (student == untaken.end() || student->second == 0) {
      check.fault =
          student == untaken.end() ? RankFileFault::unknownStudent : RankFileFault::repeatedStudent;
      return check;
    }
    --student->second;
    std::int16_t classNumber = fieldInteger(line.field[1]);
    if (classNumber < 1 || classNumber > students.classCount) {
      check.fault = RankFileFault::classOutOfRange;
      check.found = classNumber;
      check.expected = students.classCount;
      return check;
    }
  }
  // A fresh result, because check still holds the line and student of the last record.
  return RankFileCheck{};
}

// Record r goes to row r in file order, over whoever was there. The records must have passed
// checkRankRecords, which ties their number to the table's.
void storeRankRecords(const RankRecords& records) {
  // Otherwise a row would keep the electives of the student who stood there before.
  clearElectiveFlags();
  RecordColumns columns = recordColumns();
  DataLine line;
  int s = 0;
  for (const std::string& text : records.lines) {
    std::snprintf(line.text, sizeof line.text, "%s", text.c_str());
    splitFields(line);
    // Raised before use, since rows start at 1.
    ++s;
    for (int column = 0; column < line.fieldCount; ++column)
      storeToken(s, column, line.field[column], columns);
  }
}

// The same check as readRankFile without the storing, so the table keeps its order and values.
RankFileCheck checkRankFile(const char* name) {
  RankRecords records;
  return readAndCheck(name, records);
}

RankFileCheck readRankFile(const char* name) {
  RankRecords records;
  RankFileCheck check = readAndCheck(name, records);
  // Storing waits for the check of the whole file; a fault in the last record still leaves the
  // table as it was.
  if (check.fault == RankFileFault::none) {
    storeRankRecords(records);
    // The read reorders the table; the 配慮's students are found again by old class and number.
    locateHairyoMembers();
  }
  return check;
}

// Puts the file's name first and appends the detail for the fault, cut to what is left of the
// buffer. Pairs read found／expected, so 119 records for 120 students give 119／120.
std::string rankFileFaultText(const char* name, const RankFileCheck& check) {
  char text[200];
  std::snprintf(text, sizeof text, "%s は HARUNIWA.DAT と合いません："_sj, name);
  std::size_t n = std::strlen(text);
  char* detail = text + n;
  std::size_t room = sizeof text - n;
  switch (check.fault) {
    case RankFileFault::none:
      break;
    case RankFileFault::studentCount:
      std::snprintf(detail, room, "生徒数 %d／%d"_sj, check.found, check.expected);
      break;
    case RankFileFault::fieldCount:
      std::snprintf(detail, room, "%d 行目の項目数 %d／%d"_sj, check.line, check.found,
                    check.expected);
      break;
    case RankFileFault::unknownStudent:
      std::snprintf(detail, room, "%d 行目の旧%d組%d番がいません"_sj, check.line, check.oldClass,
                    check.oldNumber);
      break;
    case RankFileFault::repeatedStudent:
      std::snprintf(detail, room, "%d 行目の旧%d組%d番が重複しています"_sj, check.line,
                    check.oldClass, check.oldNumber);
      break;
    case RankFileFault::classOutOfRange:
      std::snprintf(detail, room, "%d 行目の組 %d は 1～%d の外です"_sj, check.line, check.found,
                    check.expected);
      break;
  }
  return text;
}

// For callers that cannot go on with a file that does not match: the fault's text becomes the
// failure message, and the table is unchanged by then.
void loadRankFile(const char* name) {
  RankFileCheck check = readRankFile(name);
  if (check.fault != RankFileFault::none)
    failWithMessage("%s\n", rankFileFaultText(name, check).c_str());
}
