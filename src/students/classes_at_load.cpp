/*
 * Keeps a copy of newClass, indexed by student, to compare later changes against.
 */
#include "students/classes_at_load.h"

#include <algorithm>
#include <cstdint>

#include "students/student_table.h"

namespace {

std::int16_t atLoad[studentSlots];
bool taken = false;

}  // namespace

void rememberClassesAtLoad() {
  std::copy(newClass, newClass + studentSlots, atLoad);
  taken = true;
}

void forgetClassesAtLoad() {
  std::fill(atLoad, atLoad + studentSlots, 0);
  taken = false;
}

bool classesAtLoadTaken() { return taken; }

int classAtLoad(int student) { return atLoad[student]; }

// Zero means no class was recorded, so it never counts as moved; 3 then 5 does.
bool movedSinceLoad(int student) {
  return atLoad[student] != 0 && atLoad[student] != newClass[student];
}
