#include "search/result_lists.h"

#include <cstdio>
#include <vector>

#include "assignment/class_change.h"
#include "assignment/exchanges.h"
#include "assignment/hairyo.h"
#include "assignment/hairyo_check.h"
#include "console/field_marker.h"
#include "console/keys.h"
#include "console/labels.h"
#include "console/list_paging.h"
#include "console/list_window.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "displays/exchange_candidates.h"
#include "displays/student_columns.h"
#include "platform/screen_sink.h"
#include "search/correction_status.h"
#include "students/classes_at_load.h"
#include "students/student_table.h"

namespace {

constexpr int listColumn = 3;
constexpr int listRow = 1;
constexpr int lowerWindowOffset = 12;
// The rows the lists leave empty.
constexpr int oneWindowStatusRow = 25;
constexpr int twoWindowStatusRow = 24;

const char* headerText() { return "組 性 氏　　　　　名 キー "_sj; }

void drawHeaderWithPage(int column, int row, int pageStart, int pageSize,
                        const ColumnVisibility& shown) {
  drawPagedColumnHeader(column, row, headerText(), shown,
                        classLabel(pageNumber(pageStart, pageSize)));
}

// A student moved since the assignment was loaded shows its class number in reverse.
void drawRows(int column, int firstRow, int pageStart, int pageSize, int count,
              const std::int16_t* list, const ColumnVisibility& shown) {
  for (int p = pageStart; p < pageStart + pageSize && p <= count; ++p) {
    int row = firstRow + p - pageStart;
    drawStudentRow(column, row, newClass[list[p]], list[p], shown);
    if (!movedSinceLoad(list[p])) continue;
    moveCursor(column, row);
    setReverse(colourCyan);
    screenPrintf("%2d", newClass[list[p]]);
    resetAttributes();
  }
}

// Changes the class of the student and rewrites only the two-column number in its row:
// in the highlight colour when it differs from the class it had (in reverse when it differs
// from the class at load too). Without colour the number looks as the page draws it again,
// reverse (as reverse cyan) for a moved student and plain (as cyan) for the others; plain
// green is plain there already, while yellow would stand out as a pointer does.
struct Highlight {
  void (*setPlain)();
  int colour;
};
constexpr Highlight oneWindowHighlight{setGreen, colourGreen};
constexpr Highlight twoWindowHighlight{[] { setMarkColour(colourYellow, false, colourCyan); },
                                       colourYellow};

void setStudentClass(int student, int to, int row, const Highlight& highlight) {
  int before = newClass[student];
  changeStudentClass(student, to);
  if (newClass[student] != before) {
    if (movedSinceLoad(student))
      setMarkColour(highlight.colour, true, colourCyan);
    else
      highlight.setPlain();
  }
  moveCursor(listColumn, row);
  screenPrintf("%2d", newClass[student]);
  setCyan();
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

// One step of this listing: where the student stood, and the class it left.
struct ListStep {
  int window;
  int position;
  int from;
};

// The class the key sends the student under the pointer to; 0 for none. Beyond the arrows, M
// puts the student back in its class at load (and U takes back the last step of the listing).
// A student fixed to its class by HAIRYO.DEF goes nowhere (the status row says 固定).
int classAsked(int key, int student) {
  if (hairyoFixedStudent(student)) return 0;
  if (classStep(key) != 0)
    return stepWithWrap(newClass[student], classStep(key), classCount, -1, -1);
  if (isLetterKey(key, 'M') && movedSinceLoad(student)) return classAtLoad(student);
  return 0;
}

// With HAIRYO.DEF, K lists the best exchange partners of the student under the pointer in the
// other classes; true when the list was shown (the page is then drawn again).
bool offerExchangePartners(int key, int student) {
  if (!hairyo.present || !isLetterKey(key, 'K')) return false;
  runExchangeCandidates(candidatesForStudent(hairyo, student), measureAims(hairyo),
                        exchangeStudentText(student, newClass[student]));
  return true;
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
  std::vector<ListStep> steps;
  int key = 0;
  do {
    eraseFieldMarker(1, listPointerRow(window), 2);
    if (cursorStep(key) != 0) moveListPosition(window, cursorStep(key), 4, 3);
    int student = searchIndex[window.position];
    int to = classAsked(key, student);
    if (isLetterKey(key, 'U') && !steps.empty()) {
      window.position = steps.back().position;
      student = searchIndex[window.position];
      to = steps.back().from;
      steps.pop_back();
    } else if (to != 0 && to != newClass[student]) {
      steps.push_back({0, window.position, newClass[student]});
    }
    bool partners = offerExchangePartners(key, student);
    if (followListPosition(window) || partners) {
      clearScreen();
      drawOneWindowPage(listColumn, listRow, window.pageStart, matchCount, searchIndex, shown);
    }
    if (to != 0) setStudentClass(student, to, listPointerRow(window), oneWindowHighlight);
    drawCorrectionStatus(oneWindowStatusRow, student);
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
  std::vector<ListStep> steps;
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
    if (cursorStep(key) != 0) moveListPosition(windows[active], cursorStep(key), 4, 3);
    int student = lists[active][windows[active].position];
    int to = classAsked(key, student);
    if (isLetterKey(key, 'U') && !steps.empty()) {
      active = steps.back().window;
      windows[active].position = steps.back().position;
      student = lists[active][windows[active].position];
      to = steps.back().from;
      steps.pop_back();
    } else if (to != 0 && to != newClass[student]) {
      steps.push_back({active, windows[active].position, newClass[student]});
    }
    // Both windows follow their positions before either is drawn again.
    bool partners = offerExchangePartners(key, student);
    bool upperMoved = followListPosition(windows[0]);
    bool lowerMoved = followListPosition(windows[1]);
    if (upperMoved || lowerMoved || partners) {
      clearScreen();
      drawTwoWindowPages(listColumn, listRow, windows[0].pageStart, windows[1].pageStart, pages,
                         shown);
    }
    if (to != 0) setStudentClass(student, to, listPointerRow(windows[active]), twoWindowHighlight);
    drawCorrectionStatus(twoWindowStatusRow, student);
    drawRowPointer(1, listPointerRow(windows[active]));
    key = readKey();
  } while (key != keyEsc);
}
