// The check of an assignment against the 配慮 of HAIRYO.DEF. Pure functions over a class of
// every table row (newClass, or an exchange's trial copy of it), so that the menu, the check
// screen, the output file and the exchanges all judge alike.
#pragma once

#include <cstdint>

#include "assignment/hairyo.h"
#include "students/student_table.h"

// A member outside the classes 1 .. classCount (or no longer in the table) meets nothing.
bool hairyoConditionMet(const HairyoCondition& condition, const std::int16_t* classOf);

// Students of a mark in each class 1 .. classCount (slot 0 unused).
void hairyoMarkCounts(const HairyoCondition& condition, const std::int16_t* classOf,
                      int counts[maxClasses + 1]);

// The fewest and the most students of a mark each class must hold: ⌊n/C⌋ and ⌈n/C⌉.
int hairyoMarkFloor(const HairyoCondition& condition);
int hairyoMarkCeiling(const HairyoCondition& condition);

// True when a 固定 line of hairyo names the student (a table row): the correction leaves such a
// student where it is until the line is removed from the file.
bool hairyoFixedStudent(int student);

// Conditions of hairyo that the assignment does not meet (0 without the file).
int hairyoUnmetCount(const std::int16_t* classOf);
