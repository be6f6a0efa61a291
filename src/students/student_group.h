// The students a figure, a table or a list counts: all of them, the boys or the girls.
// Figures kept by group are indexed by groupIndex (0 all, 1 boys, 2 girls); figures kept by
// sex by sexIndex (0 boys, 1 girls, the values of the sex column).
#pragma once

#include "students/student_table.h"

enum class StudentGroup { all = 0, boys = 1, girls = 2 };

// All, boys, girls: the order of the grade figures and of the reports' sections.
constexpr StudentGroup studentGroups[3] = {StudentGroup::all, StudentGroup::boys,
                                           StudentGroup::girls};

constexpr int groupIndex(StudentGroup group) { return static_cast<int>(group); }

// Only for boys and girls.
constexpr int sexIndex(StudentGroup group) { return static_cast<int>(group) - 1; }

// The group of one sex, 0 boys or 1 girls.
constexpr StudentGroup sexGroup(int sexValue) { return static_cast<StudentGroup>(sexValue + 1); }

inline bool inGroup(int student, StudentGroup group) {
  return group == StudentGroup::all || sex[student] == sexIndex(group);
}

// studentCount, maleCount or femaleCount.
int groupSize(StudentGroup group);
