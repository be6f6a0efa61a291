// The search conditions of one run of the correction, and the search itself: which students
// meet every condition, collected into searchIndex in student table order.
#pragma once

#include <cstdint>

#include "displays/column_visibility.h"
#include "students/student_table.h"

enum ElectiveMatchMode : std::int16_t {
  matchAll = 0,     // takes every looked-for elective
  matchAny = 1,     // takes at least one of them
  matchExact = 2,   // takes exactly the looked-for ones
  matchAtMost = 3,  // takes nothing outside them
};

enum SearchType : std::int16_t { oneWindowSearch = 0, twoWindowSearch = 1 };

// Elective sets by number: 0 is set A, 1 set B, 2 set C.
constexpr int electiveSetSlots = 3;

struct SearchConditions {
  std::int16_t searchType;
  std::int16_t classSelected[maxClasses + 1];  // by new class 1 .. classCount
  std::int16_t sexSelected[2];                 // 0 boys, 1 girls
  double keyLower;
  double keyUpper;
  double subjectLower[maxSubjects];
  double subjectUpper[maxSubjects];
  std::int16_t electiveSelected[electiveSetSlots][maxElectives + 1];  // electives 1 .. count
  ElectiveMatchMode electiveMode[electiveSetSlots];
  std::uint16_t electiveMask[electiveSetSlots];  // built from the selections at confirmation
  ColumnVisibility shown;                        // the columns of the result lists
};

SearchConditions defaultSearchConditions();

// The sets the data has (A and B, and C when hasElectiveC is 1), their sizes and columns.
int electiveSetsInUse();
int electiveCountOf(int set);
const char (*electiveShortNamesOf(int set))[5];
const std::uint16_t* electiveColumnOf(int set);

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
