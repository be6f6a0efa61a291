#include "assignment/rank_file.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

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

constexpr std::size_t nameRoom = sizeof studentText[0].studentName - 1;
constexpr std::size_t kanaRoom = sizeof studentText[0].kanaFamily - 1;
constexpr char kanaMarker = 94;    // '^'
constexpr char optionMarker = 33;  // '!'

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
  for (int e = 0; e < electiveSetsInUse(); ++e) std::fputs(electiveSets[e].line, file);
  std::fputs(kind == RankFileKind::ranked ? "# 組 番 性 氏　　　　　名 キー"_sj
                                          : "# 組 旧 番 性 氏　　　　　名 キー"_sj,
             file);
  for (int k = 0; k < subjectCount; ++k) std::fprintf(file, "    %s", subjectNames[k]);
  std::fputs("\n", file);
}

void appendFlags(LineBuffer& line, std::uint16_t bits, int count) {
  for (int j = 1; j <= count; ++j) appendText(line, (bits & electiveBit[j]) != 0 ? " 1 " : " 0 ");
}

bool endsWithLineFeed(const char* text) {
  std::size_t length = std::strlen(text);
  return length > 0 && text[length - 1] == '\n';
}

// Column numbers of a record: 0 is the "$", 1 to 6 class, old class, number, sex, name and
// key, then the subjects, the three elective sets, the option and the two furigana.
struct RecordColumns {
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

RecordColumns recordColumns() {
  RecordColumns c;
  c.lastSubject = keyColumn + subjectCount;
  c.lastA = c.lastSubject + electiveACount;
  c.lastB = c.lastA + electiveBCount;
  c.lastC = c.lastB + (hasElectiveC == 1 ? electiveCCount : 0);
  int next = c.lastC + 1;
  c.option = hasOption == 1 ? next++ : -1;
  c.kanaFamily = hasKana == 1 ? next : -1;
  c.kanaGiven = hasKana == 1 ? next + 1 : -1;
  return c;
}

void setFlag(std::uint16_t* bits, int student, int j, const char* token) {
  if (fieldInteger(token) == 1) bits[student] |= electiveBit[j];
}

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

}  // namespace

FILE* createRankFile(const char* name, RankFileKind kind) {
  FILE* file = createDosFile(name);
  if (file != nullptr) writeHeader(file, name, kind);
  return file;
}

void writeRankRecord(FILE* file, RankFileKind kind, int s, int classNumber) {
  // "$ %2d %2d %2d %2d %s %5.2f ", then " %6.2f " per subject, " %d " per elective, " %2d "
  // for the option and " %s  %s" for the furigana, built in one buffer.
  static LineBuffer line;
  appendText(line, "$ ");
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

RankFileStatus readRankRecords(FILE* file) {
  RecordColumns columns = recordColumns();
  DataLine line;
  int s = 0;
  while (readLine(file, line)) {
    // Only "$" lines are records: the title, markers, names, header and the empty lines after
    // records with furigana are passed over.
    if (lineKind(line) != '$') continue;
    if (s == maxStudents) return RankFileStatus::tooManyRecords;
    splitFields(line);
    ++s;
    for (int column = 0; column < line.fieldCount; ++column)
      storeToken(s, column, line.field[column], columns);
  }
  return RankFileStatus::ok;
}

void loadRankFile(const char* name) {
  clearElectiveFlags();
  FILE* file = openDosFile(name);
  if (file == nullptr) failCannotOpen(name);
  RankFileStatus status = readRankRecords(file);
  std::fclose(file);
  if (status == RankFileStatus::tooManyRecords)
    failWithMessage("%s の$-行の数が上限を超えています。\n"_sj, name);
}
