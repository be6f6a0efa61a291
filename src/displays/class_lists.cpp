#include "displays/class_lists.h"

#include <cstdio>

#include "console/field_marker.h"
#include "console/keys.h"
#include "console/labels.h"
#include "console/list_paging.h"
#include "console/list_window.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "displays/class_browser.h"
#include "displays/displays.h"
#include "displays/student_columns.h"
#include "platform/screen_sink.h"

namespace {

constexpr ClassBar listClassBar{4, 24};
constexpr int paneTop[2] = {1, 12};

// The labels stop at 45, the class size limit; a class over it still gets its true count and
// page numbers, in two digits as the labels from 10 on are.
const char* numberLabel(int n) {
  static char digits[12];
  if (n <= classSizeLimit) return classLabel(n);
  std::snprintf(digits, sizeof digits, "%2d", n);
  return digits;
}

void drawPane(int classNumber, int top, int start, const PaneList& list, const char* countText,
              const ColumnVisibility& visibility) {
  moveCursor(3, top);
  setReverse(colourMagenta);
  screenPrintf("%s組"_sj, classLabel(classNumber));
  setReverse(colourCyan);
  screenPrintf(countText, numberLabel(list.count));
  drawPagedColumnHeader(3, top + 1, "番 性 氏　　　　　名 キー "_sj, visibility,
                        numberLabel(pageNumber(start, paneRows)));
  for (int i = start; i < start + paneRows && i <= list.count; ++i)
    drawStudentRow(3, top + 2 + i - start, i, list.students[i - 1], visibility);
}

void clearPaneRows(int pane) { clearLines(paneTop[pane] + 2, paneTop[pane] + 2 + paneRows - 1); }

// The list level of one class; returns on ESC, ← or →, which the class level then waits past.
void showClassBySex(int classNumber, const ColumnVisibility& visibility) {
  PaneList lists[2];
  buildPaneList(classNumber, 0, lists[0]);
  buildPaneList(classNumber, 1, lists[1]);
  ListWindow panes[2];
  for (int pane = 0; pane < 2; ++pane)
    panes[pane] = {.count = lists[pane].count, .pageSize = paneRows, .firstRow = paneTop[pane] + 2};
  int active = 0;
  clearPaneRows(0);
  clearPaneRows(1);
  drawClassBar(listClassBar);
  drawClassMarker(listClassBar, classNumber);
  drawClassPanes(classNumber, 1, 1, lists[0], lists[1], visibility);
  int key = 0;
  do {
    eraseFieldMarker(0, listPointerRow(panes[active]), 2);
    if (key == keySpace) {
      active = 1 - active;
      pause(5);
      if (active == 0) pause(2);
    }
    if (panes[active].count == 0) {
      // An empty pane keeps its pointer on its first row, and every pass waits as a wrap.
      if (key == keyUp || key == keyDown) pause(2);
      pause(3);
    } else if (key == keyUp || key == keyDown) {
      moveListPosition(panes[active], key == keyUp ? -1 : 1, 2, 3);
    }
    bool boysMoved = followListPosition(panes[0]);
    bool girlsMoved = followListPosition(panes[1]);
    if (boysMoved || girlsMoved) {
      clearPaneRows(active);
      drawClassBar(listClassBar);
      drawClassMarker(listClassBar, classNumber);
      drawClassPanes(classNumber, panes[0].pageStart, panes[1].pageStart, lists[0], lists[1],
                     visibility);
    }
    drawRowPointer(0, listPointerRow(panes[active]));
    key = readKey();
  } while (key != keyEsc && key != keyLeft && key != keyRight);
  if (key != keyEsc) eraseFieldMarker(0, listPointerRow(panes[active]), 2);
}

// The class level: the lists of class 1 come at once; a second ← or → changes class, a second
// ESC leaves, any other key shows the same class again from its first rows.
void chooseListClass(const ColumnVisibility& visibility) {
  resetAttributes();
  int current = 1;
  int last = 1;
  drawClassBar(listClassBar);
  int key = 0;
  do {
    eraseClassMarker(listClassBar, last);
    current = stepClass(current, key, 2, 2);
    showClassBySex(current, visibility);
    drawClassMarker(listClassBar, current);
    last = current;
    key = readKey();
  } while (key != keyEsc);
  resetAttributes();
}

}  // namespace

void buildPaneList(int classNumber, int sexOf, PaneList& list) {
  list.count = 0;
  for (int s = 1; s <= studentCount; ++s)
    if (newClass[s] == classNumber && sex[s] == sexOf)
      list.students[list.count++] = static_cast<std::int16_t>(s);
}

void drawClassPanes(int classNumber, int boysStart, int girlsStart, const PaneList& boys,
                    const PaneList& girls, const ColumnVisibility& visibility) {
  drawPane(classNumber, paneTop[0], boysStart, boys, "男子%s名"_sj, visibility);
  drawPane(classNumber, paneTop[1], girlsStart, girls, "女子%s名"_sj, visibility);
  resetAttributes();
}

void runClassLists() {
  ColumnVisibility visibility = runColumnDialog("《各組の生徒の男女別表示》"_sj, colourYellow, 13);
  clearScreen();
  chooseListClass(visibility);
}
