// The search conditions of one run of the correction, and the search itself: which students
// meet every condition, collected into searchIndex in student table order.
#pragma once

#include <cstdint>

#include "displays/column_visibility.h"
#include "students/elective_sets.h"
#include "students/student_table.h"

enum ElectiveMatchMode : std::int16_t {
  matchAll = 0,     // takes every looked-for elective
  matchAny = 1,     // takes at least one of them
  matchExact = 2,   // takes exactly the looked-for ones
  matchAtMost = 3,  // takes nothing outside them
};

enum SearchType : std::int16_t { oneWindowSearch = 0, twoWindowSearch = 1 };

struct SearchConditions {
  std::int16_t searchType;
  std::int16_t classSelected[maxClasses + 1];  // by new class 1 .. classCount
  std::int16_t sexSelected[2];                 // 0 boys, 1 girls
  double keyLower;
  double keyUpper;
  double subjectLower[maxSubjects];
  double subjectUpper[maxSubjects];
  // Sets by their place in electiveSets (A, B, C); electives 1 .. count.
  std::int16_t electiveSelected[electiveSetCount][maxElectives + 1];
  ElectiveMatchMode electiveMode[electiveSetCount];
  std::uint16_t electiveMask[electiveSetCount];  // built from the selections at confirmation
  ColumnVisibility shown;                        // the columns of the result lists
};

SearchConditions defaultSearchConditions();

// The OR of electiveBit over the selected electives of each set.
void buildElectiveMasks(SearchConditions& conditions);
bool electivesMatch(std::uint16_t taken, std::uint16_t mask, ElectiveMatchMode mode);
bool studentMatches(int student, const SearchConditions& conditions);
// Fills searchIndex 1 .. the result with the students that match, in table order.
int searchStudents(const SearchConditions& conditions);

// The lowest a bound of the key range (or of a subject's range) may go: 0, or the lowest
// score of that column when some student is below 0, so that every student can be found.
double keyRangeFloor();
double subjectRangeFloor(int subject);
