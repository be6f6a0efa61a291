/*
 * Filters the student table by conditions that must all hold. Callers start from
 * defaultSearchConditions, which selects no class and no sex and so finds nobody, then make their
 * selections and call buildElectiveMasks before searchStudents. That order matters because
 * matching reads the masks and not the elective selections.
 */
#include "search/student_search.h"

namespace {

// Reads one column of a table stored student by student, where the row of student s starts at s *
// stride. Starting from 0.0 keeps the result at or below zero.
double lowestOfZeroAnd(const double* column, int stride, int offset) {
  double lowest = 0.0;
  for (int s = 1; s <= studentCount; ++s)
    if (column[s * stride + offset] < lowest) lowest = column[s * stride + offset];
  return lowest;
}

bool withinRange(double value, double lower, double upper) {
  return lower <= value && value <= upper;
}

}  // namespace

SearchConditions defaultSearchConditions() {
  SearchConditions conditions{};
  conditions.keyUpper = 100.0;
  for (double& upper : conditions.subjectUpper) upper = 100.0;
  conditions.shown = defaultColumnVisibility();
  return conditions;
}

void buildElectiveMasks(SearchConditions& conditions) {
  for (int set = 0; set < electiveSetCount; ++set) {
    // Cleared first, so an elective that is no longer selected loses its bit when the masks are
    // built again.
    conditions.electiveMask[set] = 0;
    for (int j = 1; j <= maxElectives; ++j)
      if (conditions.electiveSelected[set][j] == 1) conditions.electiveMask[set] |= electiveBit[j];
  }
}

// With taken 0b0110 and mask 0b0010, all and any hold, while exact and at most fail on the extra
// bit 2. An empty mask passes everyone under all and nobody under any.
bool electivesMatch(std::uint16_t taken, std::uint16_t mask, ElectiveMatchMode mode) {
  switch (mode) {
    case matchAll:
      return (taken & mask) == mask;
    case matchAny:
      return (taken & mask) != 0;
    case matchExact:
      return taken == mask;
    case matchAtMost:
      return (taken & ~mask) == 0;
  }
  return false;
}

bool studentMatches(int student, const SearchConditions& conditions) {
  // A class or sex outside the table's ranges (from a hand-edited rank file) matches nothing.
  int studentClass = newClass[student];
  // Must come before the next line, which uses the class as an index into classSelected;
  // maxClasses is the last index of that array.
  if (studentClass < 1 || studentClass > classCount || studentClass > maxClasses) return false;
  if (conditions.classSelected[studentClass] != 1) return false;
  // Likewise keeps the index into sexSelected at 0 or 1.
  if (sex[student] != 0 && sex[student] != 1) return false;
  if (conditions.sexSelected[sex[student]] != 1) return false;
  if (!withinRange(keyScore[student], conditions.keyLower, conditions.keyUpper)) return false;
  // Hidden subjects filter too, with the range they were given (their default when hidden).
  for (int k = 0; k < subjectCount; ++k)
    if (!withinRange(subjectScore[subjectSlot(student, k)], conditions.subjectLower[k],
                     conditions.subjectUpper[k]))
      return false;
  for (int set = 0; set < electiveSetsInUse(); ++set)
    if (!electivesMatch(electiveSets[set].taken[student], conditions.electiveMask[set],
                        conditions.electiveMode[set]))
      return false;
  return true;
}

int searchStudents(const SearchConditions& conditions) {
  int matches = 0;
  for (int s = 1; s <= studentCount; ++s)
    if (studentMatches(s, conditions)) searchIndex[++matches] = static_cast<std::int16_t>(s);
  return matches;
}

double keyRangeFloor() { return lowestOfZeroAnd(keyScore, 1, 0); }

double subjectRangeFloor(int subject) {
  return lowestOfZeroAnd(subjectScore, maxSubjects, subject);
}
