#include "search/result_lists.h"

#include <cstdio>

#include "console/field_marker.h"
#include "console/keys.h"
#include "console/labels.h"
#include "console/list_paging.h"
#include "console/list_window.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "displays/student_columns.h"
#include "platform/screen_sink.h"
#include "students/student_table.h"

namespace {

constexpr int listColumn = 3;
constexpr int listRow = 1;
constexpr int lowerWindowOffset = 12;

const char* headerText() { return "組 性 氏　　　　　名 キー "_sj; }

void drawHeaderWithPage(int column, int row, int pageStart, int pageSize,
                        const ColumnVisibility& shown) {
  drawPagedColumnHeader(column, row, headerText(), shown,
                        classLabel(pageNumber(pageStart, pageSize)));
}

void drawRows(int column, int firstRow, int pageStart, int pageSize, int count,
              const std::int16_t* list, const ColumnVisibility& shown) {
  for (int p = pageStart; p < pageStart + pageSize && p <= count; ++p)
    drawStudentRow(column, firstRow + p - pageStart, newClass[list[p]], list[p], shown);
}

// Steps the class of the student by one, wrapping within 1 .. classCount, and rewrites only
// the two-column number in its row: highlighted when it differs from the class it had.
void stepStudentClass(int student, int step, int row, void (*setHighlight)()) {
  int stepped = stepWithWrap(newClass[student], step, classCount, -1, -1);
  if (stepped != newClass[student]) setHighlight();
  moveCursor(listColumn, row);
  screenPrintf("%2d", stepped);
  setCyan();
  newClass[student] = static_cast<std::int16_t>(stepped);
  pause(3);
}

int classStep(int key) {
  if (key == keyRight) return 1;
  if (key == keyLeft) return -1;
  return 0;
}

int cursorStep(int key) {
  if (key == keyDown) return 1;
  if (key == keyUp) return -1;
  return 0;
}

}  // namespace

void drawOneWindowPage(int column, int row, int pageStart, int count, const std::int16_t* list,
                       const ColumnVisibility& shown) {
  drawHeaderWithPage(column, row, pageStart, oneWindowPageSize, shown);
  drawRows(column, row + 1, pageStart, oneWindowPageSize, count, list, shown);
  resetAttributes();
}

void drawTwoWindowPages(int column, int row, int upperPageStart, int lowerPageStart,
                        const TwoWindows& windows, const ColumnVisibility& shown) {
  const struct {
    int classNumber;
    int count;
    const std::int16_t* list;
    int pageStart;
    int row;
  } panes[2] = {
      {windows.leftClass, windows.leftCount, windows.leftList, upperPageStart, row},
      {windows.rightClass, windows.rightCount, windows.rightList, lowerPageStart,
       row + lowerWindowOffset},
  };
  for (const auto& pane : panes) {
    setReverse(colourMagenta);
    moveCursor(column - 2, pane.row);
    screenWrite(classLabel(pane.classNumber));
    // An empty window shows its label and header only.
    if (pane.count == 0) {
      drawColumnHeader(column, pane.row, headerText(), shown);
      continue;
    }
    drawHeaderWithPage(column, pane.row, pane.pageStart, twoWindowPageSize, shown);
    drawRows(column, pane.row + 1, pane.pageStart, twoWindowPageSize, pane.count, pane.list, shown);
  }
  resetAttributes();
}

void runOneWindowList(int matchCount, const ColumnVisibility& shown) {
  ListWindow window{.count = matchCount, .pageSize = oneWindowPageSize, .firstRow = listRow + 1};
  drawOneWindowPage(listColumn, listRow, window.pageStart, matchCount, searchIndex, shown);
  int key = 0;
  do {
    eraseFieldMarker(1, listPointerRow(window), 2);
    if (cursorStep(key) != 0) moveListPosition(window, cursorStep(key), 4, 3);
    if (classStep(key) != 0)
      stepStudentClass(searchIndex[window.position], classStep(key), listPointerRow(window),
                       setGreen);
    if (followListPosition(window)) {
      clearScreen();
      drawOneWindowPage(listColumn, listRow, window.pageStart, matchCount, searchIndex, shown);
    }
    drawRowPointer(1, listPointerRow(window));
    key = readKey();
  } while (key != keyEsc);
}

void runTwoWindowList(int matchCount, int leftClass, int rightClass,
                      const ColumnVisibility& shown) {
  std::int16_t* lists[2] = {searchIndexLeft, searchIndexRight};
  ListWindow windows[2] = {
      {.count = 0, .pageSize = twoWindowPageSize, .firstRow = listRow + 1},
      {.count = 0, .pageSize = twoWindowPageSize, .firstRow = listRow + 1 + lowerWindowOffset}};
  // The windows keep the students listed in them, wherever they are moved to.
  for (int m = 1; m <= matchCount; ++m) {
    int w = newClass[searchIndex[m]] == leftClass ? 0 : 1;
    lists[w][++windows[w].count] = searchIndex[m];
  }
  TwoWindows pages{leftClass,        rightClass,      windows[0].count,
                   windows[1].count, searchIndexLeft, searchIndexRight};
  drawTwoWindowPages(listColumn, listRow, 1, 1, pages, shown);
  int active = 0;
  int key = 0;
  do {
    eraseFieldMarker(1, listPointerRow(windows[active]), 2);
    if (key == keySpace) {
      active = 1 - active;
      pause(4);
    }
    // An empty window never has the pointer, from the first pass on.
    if (windows[0].count == 0) active = 1;
    if (windows[1].count == 0) active = 0;
    ListWindow& current = windows[active];
    if (cursorStep(key) != 0) moveListPosition(current, cursorStep(key), 4, 3);
    if (classStep(key) != 0)
      stepStudentClass(lists[active][current.position], classStep(key), listPointerRow(current),
                       setYellow);
    // Both windows follow their positions before either is drawn again.
    bool upperMoved = followListPosition(windows[0]);
    bool lowerMoved = followListPosition(windows[1]);
    if (upperMoved || lowerMoved) {
      clearScreen();
      drawTwoWindowPages(listColumn, listRow, windows[0].pageStart, windows[1].pageStart, pages,
                         shown);
    }
    drawRowPointer(1, listPointerRow(current));
    key = readKey();
  } while (key != keyEsc);
}
