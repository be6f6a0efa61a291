// The tables of figures are written cell by cell along a screen row. A cell that would pass the
// last screen column is not written, nor anything after it, so a wide figure cannot spill into
// the next screen row.
#pragma once

struct TableRow {
  int column;  // where the next cell starts
};

// Places the cursor at (column, row) for the first cell.
TableRow startTableRow(int column, int row);
// A text cell, written as it is.
void writeText(TableRow& row, const char* text);
// printf into the row; the format is CP932 and is written exactly, as far as the screen reaches.
void writeCell(TableRow& row, const char* format, ...) __attribute__((format(printf, 2, 3)));
