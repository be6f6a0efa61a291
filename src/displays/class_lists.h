// The class lists by sex: the boys of one class in an upper pane and its girls in a lower one,
// nine to a page, with a row pointer that walks either pane page by page.
#pragma once

#include <cstdint>

#include "displays/column_visibility.h"
#include "students/student_table.h"

constexpr int paneRows = 9;

// The students of one class and sex in student-number order. It holds a whole year group, so
// a class over the size limit is listed whole too.
struct PaneList {
  std::int16_t students[maxStudents];
  int count;
};

void buildPaneList(int classNumber, int sexOf, PaneList& list);
// Both panes, each from its page start: title, heading with the page label, and the rows.
void drawClassPanes(int classNumber, int boysStart, int girlsStart, const PaneList& boys,
                    const PaneList& girls, const ColumnVisibility& visibility);
