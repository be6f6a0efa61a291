// The small marks every input and list screen draws: the field marker "♂" under the field being
// edited, its eraser, and the row pointer "=>" at the current row of a list.
#pragma once

// Yellow "♂" at (column, row), the row below the field, under its middle.
void drawFieldMarker(int column, int row);
// Resets the attributes, then blanks width columns at (column, row); nothing is written for a
// width below 1.
void eraseFieldMarker(int column, int row, int width);
// Yellow "=>" at (column, row).
void drawRowPointer(int column, int row);
