/*
 * Maps a group to the student table's current count, with all falling through to studentCount.
 */
#include "students/student_group.h"

int groupSize(StudentGroup group) {
  switch (group) {
    case StudentGroup::boys:
      return maleCount;
    case StudentGroup::girls:
      return femaleCount;
    case StudentGroup::all:
      break;
  }
  return studentCount;
}
