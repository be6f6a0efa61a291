// The three elective sets of the year group, A, B and C, as one table: every walk over the
// electives (reading the data file, counting takers, writing lists and tables, showing them)
// goes through it, so no module keeps its own list of the three.
#pragma once

#include <cstdint>

#include "students/student_table.h"

constexpr int electiveSetCount = 3;

// One set: its fields in the student table. Electives are numbered 1 .. count.
struct ElectiveSet {
  char marker;  // the first byte of the set's name line in the data file: '[', ']' or '&'
  std::int16_t& count;
  char (&names)[maxElectives + 1][5];
  char (&shortNames)[maxElectives + 1][5];
  char (&line)[300];      // the name line as read
  std::uint16_t*& taken;  // the bit column: bit electiveBit[j] set when the student takes j
};

// A, B, C in this order.
extern const ElectiveSet electiveSets[electiveSetCount];

// Sets A and B always, set C only when the data file has its line: 2 or 3.
int electiveSetsInUse();

// Students 1 .. studentCount take no elective of any set in use: the readers start here.
void clearElectiveFlags();

inline bool takesElective(const ElectiveSet& set, int student, int j) {
  return (set.taken[student] & electiveBit[j]) != 0;
}
