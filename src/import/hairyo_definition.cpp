/*
 * Turns the 配慮 cells of a sheet into the text of HAIRYO.DEF, and puts such a text through the
 * program's own reader. The four kinds are written one after another through one Writer, which
 * notes the sheet cell behind each line as it adds the line. A fault the reader finds is thus led
 * back from its line number to that cell. Cells that name an unknown student or class are noted as
 * faults and left out of the text.
 */
#include "import/hairyo_definition.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <numeric>
#include <set>

#include "assignment/hairyo_file.h"
#include "import/csv_text.h"
#include "platform/text_encoding.h"
#include "students/data_file.h"
#include "students/student_table.h"

namespace {

constexpr const char* commentLines[] = {
    "% 配慮の条件: 1 行に一つ。生徒は 旧組-番 で書き、空白で区切ります。",
    "%   離す 3-12 5-07 …     この生徒たちを別々の組に",
    "%   一緒 2-03 2-04 …     この生徒たちを一つの組に",
    "%   固定 1-05 4          この生徒を 4 組に",
    "%   印 ピアノ 1-05 2-11 … 印 (名前は 8 バイトまで) の生徒を各組に均等に",
};

std::string nameText(const StudentName& name) {
  char text[16];
  std::snprintf(text, sizeof text, "%d-%02d", name.oldClass, name.number);
  return text;
}

struct Writer {
  HairyoDefinition definition{{}, {{0, {}}}};

  // Text and origins grow together: cp932 must be one line without its line end, or the numbers of
  // later lines would no longer match.
  void line(const std::string& cp932, int row, const std::string& heading) {
    definition.text += cp932 + "\r\n";
    definition.origins.push_back({row, heading});
  }
  // The kind's word (and a mark's name), the students, and what follows them (CP932).
  void condition(std::string text, const std::vector<StudentName>& names, int row,
                 const std::string& heading, const std::string& tail = {}) {
    // Appended in two steps: GCC 12's optimised build warns falsely (-Wrestrict) of " " + text.
    for (const StudentName& name : names) {
      text += ' ';
      text += nameText(name);
    }
    line(text + tail, row, heading);
  }
};

// The sheet's students by name, and the row of each.
struct Roster {
  std::map<StudentName, std::size_t> index;
  // The highest old class in the sheet, which is also the highest new class 固定 may name.
  int classes = 0;

  explicit Roster(const YearGroupSheet& sheet) {
    for (std::size_t i = 0; i < sheet.students.size(); ++i) {
      const SheetStudent& s = sheet.students[i];
      index.emplace(StudentName{s.oldClass, s.number}, i);
      classes = std::max(classes, s.oldClass);
    }
  }
};

// The students a cell names who can stand in a line with the row's own: each fault noted.
std::vector<std::size_t> namedStudents(const Roster& roster, const SheetStudent& s,
                                       const std::vector<StudentName>& names,
                                       const std::string& heading, ImportFaults& faults) {
  // Positions in sheet.students, not row numbers.
  std::vector<std::size_t> found;
  for (const StudentName& name : names) {
    auto at = roster.index.find(name);
    if (at == roster.index.end())
      faults.atCell(s.row, heading, nameText(name) + " の生徒は名簿にいません。");
    else if (name == StudentName{s.oldClass, s.number})
      faults.atCell(s.row, heading, nameText(name) + " はこの行の生徒そのものです。");
    else
      found.push_back(at->second);
  }
  return found;
}

void writeApart(const YearGroupSheet& sheet, const Roster& roster, Writer& out,
                ImportFaults& faults) {
  const std::string& heading = sheet.hairyoColumns.apart;
  // Pairs already written, smaller position first, so that 1-02 naming 1-01 is the same pair as
  // 1-01 naming 1-02.
  std::set<std::pair<std::size_t, std::size_t>> written;
  for (std::size_t i = 0; i < sheet.students.size(); ++i) {
    const SheetStudent& s = sheet.students[i];
    for (std::size_t j : namedStudents(roster, s, s.hairyo.apart, heading, faults)) {
      if (!written.emplace(std::min(i, j), std::max(i, j)).second) continue;
      const SheetStudent& t = sheet.students[j];
      out.condition(hairyoKindWord(HairyoKind::apart),
                    {{s.oldClass, s.number}, {t.oldClass, t.number}}, s.row, heading);
    }
  }
}

// Rows that name each other, directly or through others, are one group, written where its
// first student stands, its students in the order of the sheet.
void writeTogether(const YearGroupSheet& sheet, const Roster& roster, Writer& out,
                   ImportFaults& faults) {
  const std::string& heading = sheet.hairyoColumns.together;
  // Each student starts as its own root; root() shortens the path as it climbs.
  std::vector<std::size_t> parent(sheet.students.size());
  std::iota(parent.begin(), parent.end(), 0);
  auto root = [&parent](std::size_t s) {
    while (parent[s] != s) s = parent[s] = parent[parent[s]];
    return s;
  };
  std::vector<bool> inGroup(sheet.students.size(), false);
  for (std::size_t i = 0; i < sheet.students.size(); ++i) {
    const SheetStudent& s = sheet.students[i];
    for (std::size_t j : namedStudents(roster, s, s.hairyo.together, heading, faults)) {
      // The roots are joined rather than the students, so everyone already grouped with either
      // comes along.
      parent[root(j)] = root(i);
      // A student joined with nobody is also its own root; only this flag keeps it from being
      // written as a group of one.
      inGroup[i] = inGroup[j] = true;
    }
  }
  std::map<std::size_t, std::vector<StudentName>> groups;
  // The root need not be the first student: if 1-01 names 1-03 and 2-01 then names 1-03, the root
  // is 2-01. order keeps the groups in sheet order, which the map, sorted by root, would not.
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < sheet.students.size(); ++i) {
    if (!inGroup[i]) continue;
    auto [group, fresh] = groups.try_emplace(root(i));
    if (fresh) order.push_back(i);
    group->second.push_back({sheet.students[i].oldClass, sheet.students[i].number});
  }
  for (std::size_t first : order)
    out.condition(hairyoKindWord(HairyoKind::together), groups[root(first)],
                  sheet.students[first].row, heading);
}

void writeFixed(const YearGroupSheet& sheet, const Roster& roster, Writer& out,
                ImportFaults& faults) {
  const std::string& heading = sheet.hairyoColumns.fixed;
  for (const SheetStudent& s : sheet.students) {
    int fixedClass = s.hairyo.fixedClass;
    if (fixedClass == 0) continue;
    // With old classes 1 and 2 in the sheet, a 3 is noted as a fault and gets no line.
    if (fixedClass > roster.classes) {
      faults.atCell(s.row, heading,
                    "「" + std::to_string(fixedClass) + "」組はありません。1 から " +
                        std::to_string(roster.classes) + " の組にして下さい。");
      continue;
    }
    std::string tail = " ";
    tail += std::to_string(fixedClass);
    out.condition(hairyoKindWord(HairyoKind::fixed), {{s.oldClass, s.number}}, s.row, heading,
                  tail);
  }
}

// marks[m], markNames[m] and markHeadings[m] belong to one column, so the three must have the same
// length and order.
void writeMarks(const YearGroupSheet& sheet, Writer& out) {
  const HairyoColumns& columns = sheet.hairyoColumns;
  for (std::size_t m = 0; m < columns.markNames.size(); ++m) {
    std::vector<StudentName> marked;
    for (const SheetStudent& s : sheet.students)
      if (s.hairyo.marks[m]) marked.push_back({s.oldClass, s.number});
    if (marked.empty()) continue;
    // The line gathers many rows, so its origin is the heading, row 1.
    out.condition(std::string(hairyoKindWord(HairyoKind::mark)) + " " + columns.markNames[m],
                  marked, 1, columns.markHeadings[m]);
  }
}

std::string shownCp932(const std::string& cp932) {
  std::string utf8, fault;
  return cellToUtf8(cp932, CsvEncoding::cp932, utf8, fault) ? utf8 : cp932;
}

// The reader's fault in the words of the sheet: the conditions one column cannot see alone.
std::string faultText(const HairyoFault& fault) {
  std::string subject = shownCp932(fault.subject), other = shownCp932(fault.other);
  switch (fault.kind) {
    case HairyoFaultKind::apartTogether:
      return subject + " と " + other + " は「離す」にも「一緒」にもなっています。";
    case HairyoFaultKind::togetherFixedApart:
      return subject + " は、一緒にする " + other + " (" + std::to_string(fault.number) +
             " 組に固定) と違う組に固定されています。";
    case HairyoFaultKind::tooManyApart:
      // The message gives one class fewer than fault.number: a 4 reads as 3 classes.
      return "組が " + std::to_string(fault.number - 1) + " つしかないので、離せません。";
    default:
      return "作った HAIRYO.DEF の " + std::to_string(fault.lineNumber) + " 行目「" +
             shownCp932(fault.line) +
             "」が はるのにわ の検査を通りませんでした（取り込みの"
             "不具合です）。";
  }
}

}  // namespace

// A fault does not stop the writing, so the text may lack conditions; the caller must look at
// faults before using it.
HairyoDefinition hairyoDefinition(const YearGroupSheet& sheet, ImportFaults& faults) {
  Writer out;
  for (const char* comment : commentLines) out.line(utf8ToCp932(comment), 0, {});
  Roster roster(sheet);
  writeApart(sheet, roster, out, faults);
  writeTogether(sheet, roster, out, faults);
  writeFixed(sheet, roster, out, faults);
  writeMarks(sheet, out);
  return out.definition;
}

int hairyoConditionCount(const HairyoDefinition& definition) {
  // Comment lines and the filler have row 0; a mark line counts since its row is 1.
  return static_cast<int>(std::count_if(definition.origins.begin(), definition.origins.end(),
                                        [](const auto& origin) { return origin.row > 0; }));
}

bool passesHairyoCheck(const HairyoDefinition& definition, const char* dataFile,
                       ImportFaults& faults) {
  // The conditions are read against the student table, so it must be filled before readHairyoText
  // and released only after it.
  allocateStudentTable();
  loadStudentFile(dataFile);
  HairyoFile file;
  std::vector<HairyoFault> found;
  readHairyoText(definition.text, file, found);
  releaseStudentTable();
  for (const HairyoFault& fault : found) {
    const HairyoDefinition::Origin& origin = definition.origins[fault.lineNumber];
    faults.atCell(origin.row, origin.heading, faultText(fault));
  }
  // Only this reading counts: faults noted earlier do not make the result false.
  return found.empty();
}
