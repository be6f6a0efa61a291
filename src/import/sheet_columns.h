// The columns of a student sheet, placed by their headings in its heading row. Their order is
// free; a heading the importer does not know is a subject when its column holds numbers.
#pragma once

#include <string>
#include <vector>

#include "import/import_faults.h"
#include "students/elective_sets.h"

enum class ColumnKind {
  oldClass,
  number,
  sex,
  name,
  key,
  option,
  kana,  // family and given name in one cell, a blank between them
  kanaFamily,
  kanaGiven,
  subject,
  elective,
  apart,     // 離す: the students to keep apart from this one
  together,  // 一緒: the students to keep together with this one
  fixed,     // 固定: this student's new class
  mark,      // 印:NAME: whether this student has the mark
  ignored,   // named by --ignore, or empty from heading to last row
};

struct SheetColumn {
  ColumnKind kind;
  std::string heading;  // UTF-8, as it stands in the sheet
  std::string name;     // subject or elective name, UTF-8
  int set = 0;          // elective set: 0 A, 1 B, 2 C
  // The column's fault is reported once for the whole column: its cells are not read.
  bool cellsReported = false;
};

struct ColumnPlan {
  std::vector<SheetColumn> columns;  // one per column of the sheet
  // Column index of each fixed kind, -1 when the sheet has none.
  int oldClass = -1, number = -1, sex = -1, name = -1, key = -1, option = -1;
  int kana = -1, kanaFamily = -1, kanaGiven = -1;
  int apart = -1, together = -1, fixed = -1;
  std::vector<int> marks;     // 印:NAME, in the order they stand; the name is the column's
  std::vector<int> subjects;  // in the order they stand
  std::vector<int> electives[electiveSetCount];  // in the order they stand
  std::vector<int> keyFrom;                      // subjects whose mean is the key
  // A set headed by its letter alone ("C:") over an empty column: there, without an elective.
  bool declaredSets[electiveSetCount] = {};
};

// The headings the importer knows, one line for each column, for the help in Japanese or in
// English.
std::string headingFormsHelp(bool japanese);

// What a row of headings lacks of the required ones (組, 番, 性, 氏名 and, unless the key is
// made from subjects, the key): one sentence for each, with the forms its heading may take.
std::vector<std::string> missingHeadings(const std::vector<std::string>& row, bool keyFromSubjects);

// cells[r][c] is the UTF-8 text of data row r (row 1, the headings, left out), column c; every
// row has one cell per heading. ignored and keyFrom are headings given on the command line.
ColumnPlan planColumns(const std::vector<std::string>& headings,
                       const std::vector<std::vector<std::string>>& cells,
                       const std::vector<std::string>& ignored,
                       const std::vector<std::string>& keyFrom, ImportFaults& faults);
