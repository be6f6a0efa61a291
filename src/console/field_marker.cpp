/*
 * Draws and erases small marks at a screen position; drawing leaves the attributes reset, so the
 * yellow does not spill into later text.
 */
#include "console/field_marker.h"

#include <cstdint>

#include "console/screen.h"
#include "console/sjis.h"
#include "platform/screen_sink.h"

namespace {

void drawYellow(int column, int row, const char* mark) {
  setYellow();
  moveCursor(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
  screenWrite(mark);
  resetAttributes();
}

}  // namespace

void drawFieldMarker(int column, int row) { drawYellow(column, row, "♂"_sj); }

void eraseFieldMarker(int column, int row, int width) {
  // Comes before the width check, so even a width of 0 resets the attributes.
  resetAttributes();
  if (width < 1) return;
  moveCursor(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
  printBlanks(width);
}

void drawRowPointer(int column, int row) { drawYellow(column, row, "=>"); }
