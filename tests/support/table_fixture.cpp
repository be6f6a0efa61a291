/*
 * Fills the program's global student table from a layout and a list of students. buildStudentTable
 * releases the old table, sets the counts, flags and names, allocates, and then writes one row per
 * student while it tallies sexes and old classes. Text is converted from UTF-8 to CP932 on the way
 * in. addClass makes students for such a list.
 */
#include "support/table_fixture.h"

#include <cstdio>
#include <cstring>

#include "platform/text_encoding.h"
#include "students/elective_sets.h"
#include "students/line_fields.h"
#include "students/student_group.h"
#include "students/student_table.h"

namespace {

// The limit applies after conversion, so it counts CP932 bytes: a room of 5 passes 4, enough for
// two double-byte characters.
void storeText(char* slot, std::size_t room, const std::string& utf8) {
  copyCut(slot, utf8ToCp932(utf8), room - 1);
}

// Entry 0 holds the set's marker, so the names start at index 1. The line is the marker and the
// names separated by blanks, ending in a newline; without names it stays empty.
void setElectiveNames(const ElectiveSet& set, const std::vector<std::string>& names) {
  set.count = static_cast<std::int16_t>(names.size());
  std::memset(set.names, 0, sizeof set.names);
  std::memset(set.shortNames, 0, sizeof set.shortNames);
  set.names[0][0] = set.marker;
  std::string lineText(1, set.marker);
  for (std::size_t j = 0; j < names.size() && j < maxElectives; ++j) {
    storeText(set.names[j + 1], 5, names[j]);
    storeText(set.shortNames[j + 1], 3, names[j]);
    lineText += ' ';
    lineText += utf8ToCp932(names[j]);
  }
  lineText += "\n";
  set.line[0] = '\0';
  if (!names.empty()) std::strncat(set.line, lineText.c_str(), sizeof set.line - 1);
}

}  // namespace

void buildStudentTable(const TableLayout& layout, const std::vector<FixtureStudent>& students) {
  releaseStudentTable();
  classCount = static_cast<std::int16_t>(layout.classes);
  subjectCount = static_cast<std::int16_t>(layout.subjects.size());
  hasOption = layout.option;
  hasKana = layout.kana;
  hasElectiveC = layout.electiveC;
  studentCount = static_cast<std::int16_t>(students.size());
  std::memset(subjectNames, 0, sizeof subjectNames);
  for (std::size_t k = 0; k < layout.subjects.size() && k < maxSubjects; ++k)
    storeText(subjectNames[k], 5, layout.subjects[k]);
  setElectiveNames(electiveSets[0], layout.electivesA);
  setElectiveNames(electiveSets[1], layout.electivesB);
  setElectiveNames(electiveSets[2], layout.electivesC);
  // Clears the count and line even when the layout lists names for set C.
  if (!layout.electiveC) {
    electiveCCount = 0;
    electiveCLine[0] = '\0';
  }
  allocateStudentTable();
  std::memset(studentText, 0, sizeof studentText);
  std::memset(oldClassTally, 0, sizeof oldClassTally);
  // Used subjects start at 1 and are multiplied by each score's flag below, so one fractional
  // score turns the subject to 0 for good: 80, 70 keep it whole, 65.5 does not.
  for (int k = 0; k < maxSubjects; ++k) subjectIsInteger[k] = k < subjectCount ? 1 : 0;
  maleCount = 0;
  femaleCount = 0;
  int s = 0;
  for (const FixtureStudent& student : students) {
    // Raised before use: students occupy rows 1 to studentCount, and row 0 is not filled.
    ++s;
    newClass[s] = static_cast<std::int16_t>(student.newClass);
    oldClass[s] = static_cast<std::int16_t>(student.oldClass);
    oldNumber[s] = static_cast<std::int16_t>(student.oldNumber);
    sex[s] = static_cast<std::int16_t>(student.sex);
    keyScore[s] = roundTo2(student.key);
    for (int k = 0; k < subjectCount; ++k) {
      // A student with fewer scores than there are subjects gets 0 for the rest.
      double score = k < static_cast<int>(student.scores.size()) ? student.scores[k] : 0;
      subjectScore[subjectSlot(s, k)] = roundTo2(score);
      scoreIsInteger[subjectSlot(s, k)] = isInteger(subjectScore[subjectSlot(s, k)]);
      subjectIsInteger[k] =
          static_cast<std::int16_t>(subjectIsInteger[k] * scoreIsInteger[subjectSlot(s, k)]);
    }
    electiveA[s] = student.electiveA;
    electiveB[s] = student.electiveB;
    if (hasElectiveC) electiveC[s] = student.electiveC;
    optionValue[s] = static_cast<std::int16_t>(student.option);
    storeText(studentText[s].studentName, 15, student.name);
    if (hasKana) {
      storeText(studentText[s].kanaFamily, 20, student.kanaFamily);
      storeText(studentText[s].kanaGiven, 20, student.kanaGiven + "\n");
    }
    if (student.sex == 0) ++maleCount;
    if (student.sex == 1) ++femaleCount;
    // An old class outside 1 to maxClasses enters no tally; a sex other than 0 or 1 counts under
    // all but in neither sex group.
    if (student.oldClass >= 1 && student.oldClass <= maxClasses) {
      std::int16_t* tally = oldClassTally[student.oldClass];
      ++tally[groupIndex(StudentGroup::all)];
      if (student.sex == 0 || student.sex == 1) ++tally[groupIndex(sexGroup(student.sex))];
    }
  }
}

// Appends the boys, then the girls, with keys falling from 89: class 2 with two boys and one girl
// gives 2B01 at 89, 2B02 at 88 and 2G01 at 89. Fields not named here keep their defaults.
void addClass(std::vector<FixtureStudent>& students, int cls, int boys, int girls) {
  for (int sexOf = 0; sexOf <= 1; ++sexOf) {
    int count = sexOf == 0 ? boys : girls;
    for (int i = 1; i <= count; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "%d%c%02d", cls, sexOf == 0 ? 'B' : 'G', i);
      students.push_back({.newClass = cls, .sex = sexOf, .name = name, .key = 90.0 - i});
    }
  }
}
