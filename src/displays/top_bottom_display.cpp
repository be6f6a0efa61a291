/*
 * Shows the first or last nine boys and girls of a class, one block above the other. The column
 * dialog comes first and its choice holds for the whole run; then an outer loop picks the upper or
 * lower scorers, and the right arrow enters an inner loop that moves from class to class. Space
 * leads from the inner loop back to the outer one, and ESC leaves the display. Pages are drawn
 * over each other without clearing the screen, so each block has to fill all its rows.
 */
#include "displays/top_bottom_display.h"

#include <cstdio>

#include "console/field_marker.h"
#include "console/keys.h"
#include "console/labels.h"
#include "console/list_paging.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "displays/class_browser.h"
#include "displays/displays.h"
#include "displays/student_columns.h"
#include "platform/screen_sink.h"
#include "students/student_table.h"

namespace {

constexpr int movePause = 4;
constexpr int wrapPause = 3;
// Tied to the block positions in drawTopBottomPage: title, heading and nine rows from row 1 end at
// row 11, and the second block starts at 12.
constexpr int blockRows = 9;
constexpr ClassBar topBottomClassBar{12, 24};

// The modes count from 0, so their labels stand in rows 24 and 25.
int modeRow(int mode) { return 24 + mode; }

// The first or the last nine of one sex of the class in table order. The display does not
// sort: a loaded assignment holds each class's boys and then its girls by descending key, so
// the first are the highest; a student moved in and not yet saved keeps its place.
int chooseStudents(int classNumber, int sexOf, int mode, int chosen[blockRows]) {
  // The size of the group must be known before the last nine can be picked out in a forward pass.
  int inClass = 0;
  for (int s = 1; s <= studentCount; ++s)
    if (newClass[s] == classNumber && sex[s] == sexOf) ++inClass;
  int met = 0;
  int taken = 0;
  for (int s = 1; s <= studentCount && taken < blockRows; ++s) {
    if (newClass[s] != classNumber || sex[s] != sexOf) continue;
    ++met;
    // With 20 students the last nine are those with met > 11, the 12th to the 20th. With 6 the
    // limit is -3, so all six are taken and both modes show the same students.
    if (mode == topScorers || met > inClass - blockRows) chosen[taken++] = s;
  }
  return taken;
}

void drawScorerRow(int row, int student, int mode, const ColumnVisibility& visibility) {
  char cell[16];
  moveCursor(3, row);
  setCyan();
  // Three columns here, 14 for the name and 6 for the key match the heading text, so the scores
  // start at column 26 under the first subject name.
  std::snprintf(cell, sizeof cell, "%2d ", newClass[student]);
  int column = writeFigure(3, cell);
  if (mode == topScorers)
    setGreen();
  else
    setMagenta();
  column = drawNameCell(column, student);
  resetAttributes();
  std::snprintf(cell, sizeof cell, "%6.2f", keyScore[student]);
  drawScoreCells(writeFigure(column, cell), student, visibility);
}

void drawBlock(int classNumber, int mode, int sexOf, int top, const ColumnVisibility& visibility) {
  moveCursor(3, top);
  setReverse(colourMagenta);
  screenPrintf("%s組"_sj, classLabel(classNumber));
  if (mode == topScorers) {
    setReverse(colourBlue);
    screenWrite("上位者"_sj);
  } else {
    setReverse(colourRed);
    screenWrite("下位者"_sj);
  }
  setReverse(colourCyan);
  // The count in the title comes from blockRows, not from the students found: a class with six
  // boys still reads nine.
  screenPrintf(sexOf == 0 ? "男子%s名"_sj : "女子%s名"_sj, classLabel(blockRows));
  drawColumnHeader(3, top + 1, "組 氏　　　　　名 キー "_sj, visibility);
  int chosen[blockRows];
  int taken = chooseStudents(classNumber, sexOf, mode, chosen);
  for (int i = 0; i < blockRows; ++i) {
    // A page is drawn over the one before: a row without a student is blanked, so nothing of
    // the class shown before remains.
    if (i < taken)
      drawScorerRow(top + 2 + i, chosen[i], mode, visibility);
    else
      clearLines(top + 2 + i, top + 2 + i);
  }
}

void browseClasses(int mode, const ColumnVisibility& visibility) {
  resetAttributes();
  drawClassBar(topBottomClassBar);
  int current = 1;
  drawTopBottomPage(current, mode, visibility);
  // No key has been read yet; the first pass serves to draw the marker before waiting.
  int key = 0;
  do {
    eraseClassMarker(topBottomClassBar, current);
    int next = stepClass(current, key, movePause, wrapPause);
    // The page is redrawn only for a new class; with other keys just the marker is erased and
    // drawn again.
    if (next != current) drawTopBottomPage(next, mode, visibility);
    current = next;
    drawClassMarker(topBottomClassBar, current);
    key = readKey();
  } while (key != keySpace);
  eraseClassMarker(topBottomClassBar, current);
  resetAttributes();
}

}  // namespace

// Boys from row 1, girls from row 12; the attributes are reset once, after both blocks.
void drawTopBottomPage(int classNumber, int mode, const ColumnVisibility& visibility) {
  drawBlock(classNumber, mode, 0, 1, visibility);
  drawBlock(classNumber, mode, 1, 12, visibility);
  resetAttributes();
}

void runTopBottomDisplay() {
  ColumnVisibility visibility =
      runColumnDialog("《各組男女の得点上位者と得点下位者の表示》"_sj, colourMagenta, 13);
  resetAttributes();
  setReverse(colourCyan);
  moveCursor(4, modeRow(topScorers));
  screenWrite("上位者"_sj);
  moveCursor(4, modeRow(bottomScorers));
  screenWrite("下位者"_sj);
  resetAttributes();
  int mode = topScorers;
  int key = 0;
  do {
    eraseFieldMarker(2, modeRow(mode), 2);
    if (key == keyUp || key == keyDown)
      mode = stepWithWrap(mode + 1, key == keyUp ? -1 : 1, 2, movePause, wrapPause) - 1;
    drawRowPointer(2, modeRow(mode));
    // Browsing starts at class 1 each time. A fresh key is read after it returns, so the same
    // right arrow does not enter it again.
    if (key == keyRight) browseClasses(mode, visibility);
    key = readKey();
  } while (key != keyEsc);
  resetAttributes();
}
