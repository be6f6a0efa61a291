// Which columns a display shows: the settings of the column dialog, asked again every time a
// display starts, and the search screen's own copy of the same settings.
#pragma once

#include <cstdint>

#include "students/student_table.h"

struct ColumnVisibility {
  std::int16_t subjectShown[maxSubjects];  // subjects 0 .. subjectCount - 1
  std::int16_t electiveAShown;
  std::int16_t electiveBShown;
  std::int16_t electiveCShown;  // set C is shown only when the data also has it (hasElectiveC)
  std::int16_t optionShown;     // 0 whenever the data has no option column
};

// The show flags of elective sets A, B and C, in the order of electiveSets.
inline constexpr std::int16_t ColumnVisibility::*electiveSetShown[] = {
    &ColumnVisibility::electiveAShown, &ColumnVisibility::electiveBShown,
    &ColumnVisibility::electiveCShown};

// Everything shown; the option only when the data has it.
inline ColumnVisibility defaultColumnVisibility() {
  ColumnVisibility shown{};
  for (std::int16_t& subject : shown.subjectShown) subject = 1;
  shown.electiveAShown = 1;
  shown.electiveBShown = 1;
  shown.electiveCShown = 1;
  shown.optionShown = hasOption == 1 ? 1 : 0;
  return shown;
}

// Asks which columns to show, under title in reverse titleColour (a ColourIndex), with the
// subjects' show/hide labels at toggleColumn; clears the screen and returns once confirmed.
ColumnVisibility runColumnDialog(const char* title, int titleColour, int toggleColumn);
