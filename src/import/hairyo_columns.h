// The 配慮 columns of a student sheet: 離す and 一緒 (the students to keep apart from or
// together with this one), 固定 (this student's new class) and 印:NAME (a mark to spread over
// the classes), read cell by cell for HAIRYO.DEF.
#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <vector>

// A student as the sheet names one: old class and number, 組-番.
struct StudentName {
  int oldClass;
  int number;
  auto operator<=>(const StudentName&) const = default;
};

// The students of a 離す or 一緒 cell, 組-番 each ("3-12"; full-width digits and minus too),
// separated by blanks, commas or 、. False when a part is no 組-番; wrong is then that part.
bool readStudentNames(std::string_view utf8Cell, std::vector<StudentName>& names,
                      std::string& wrong);

// A mark cell: ○, 1 or any other text has the mark; an empty cell, 0 and × do not.
bool hasMark(std::string_view utf8Cell);

// What the rows say of one student.
struct StudentHairyo {
  std::vector<StudentName> apart, together;
  int fixedClass = 0;       // 0 when not fixed
  std::vector<char> marks;  // one per mark column, in the order they stand
};

// The 配慮 columns a sheet has: their headings (UTF-8, empty for a column it lacks), and the
// names of its marks (CP932).
struct HairyoColumns {
  std::string apart, together, fixed;
  std::vector<std::string> markHeadings;
  std::vector<std::string> markNames;
};

// HAIRYO.DEF in the folder of the data file at dataFile.
std::string hairyoFileBeside(const std::string& dataFile);
