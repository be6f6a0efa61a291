/*
 * Draws the row of class labels, puts or blanks the marker one row below a label, and turns the
 * left and right keys into a new class number.
 */
#include "displays/class_browser.h"

#include "console/field_marker.h"
#include "console/keys.h"
#include "console/labels.h"
#include "console/list_paging.h"
#include "console/screen.h"
#include "platform/screen_sink.h"
#include "students/student_table.h"

namespace {

// A label is two columns wide: with the bar at column 4, class 3 starts at 4 + 2 * 2 = 8.
int labelColumn(const ClassBar& bar, int classNumber) { return bar.column + 2 * (classNumber - 1); }

}  // namespace

void drawClassBar(const ClassBar& bar) {
  setReverse(colourGreen);
  moveCursor(bar.column, bar.row);
  for (int c = 1; c <= classCount; ++c) screenWrite(classLabel(c));
  resetAttributes();
}

void drawClassMarker(const ClassBar& bar, int classNumber) {
  drawFieldMarker(labelColumn(bar, classNumber), bar.row + 1);
}

void eraseClassMarker(const ClassBar& bar, int classNumber) {
  eraseFieldMarker(labelColumn(bar, classNumber), bar.row + 1, 2);
}

int stepClass(int classNumber, int key, int movePause, int wrapPause) {
  if (key == keyRight) return stepWithWrap(classNumber, 1, classCount, movePause, wrapPause);
  if (key == keyLeft) return stepWithWrap(classNumber, -1, classCount, movePause, wrapPause);
  // A key of 0, which a caller may pass before it has read any, also ends here and costs no pause.
  return classNumber;
}
