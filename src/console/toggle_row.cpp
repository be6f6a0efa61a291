/*
 * Runs one two-state row: each pass draws the marker and reads a key, and the next pass flips the
 * caller's state on an up or down key.
 */
#include "console/toggle_row.h"

#include "console/field_marker.h"
#include "console/keys.h"
#include "console/screen.h"
#include "platform/screen_sink.h"

namespace {

void drawLabel(const ToggleRow& row, std::int16_t state) {
  if (state == 1)
    row.setShownAttribute();
  else
    setRed();
  moveCursor(static_cast<std::int16_t>(row.labelColumn), static_cast<std::int16_t>(row.labelRow));
  screenWrite(state == 1 ? row.shownText : row.hiddenText);
}

}  // namespace

void runToggleRow(const ToggleRow& row, std::int16_t& state) {
  drawLabel(row, state);
  // No key yet, so the first pass flips nothing.
  int key = 0;
  do {
    eraseFieldMarker(row.markerColumn, row.markerRow, 2);
    if (key == keyUp || key == keyDown) {
      // A state other than 1 counts as hidden and becomes 1.
      state = state == 1 ? 0 : 1;
      drawLabel(row, state);
      pause(5);
    }
    drawFieldMarker(row.markerColumn, row.markerRow);
    key = readKey();
  } while (key != row.endKey && (row.endsEarly == nullptr || !row.endsEarly(key)));
  eraseFieldMarker(row.markerColumn, row.markerRow, 2);
  resetAttributes();
  if (row.closingPause) pause(10);
}
