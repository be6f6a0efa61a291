#include "displays/table_row.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "console/screen.h"
#include "platform/console_stream.h"
#include "platform/screen_sink.h"

TableRow startTableRow(int column, int row) {
  moveCursor(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
  return {column};
}

void writeText(TableRow& row, const char* text) {
  const int length = static_cast<int>(std::strlen(text));
  // A figure cut short would read as another number: a cell that does not fit is left out
  // whole, and so is everything after it.
  if (row.column + length - 1 > consoleColumns) {
    row.column = consoleColumns + 1;
    return;
  }
  screenWrite(text, static_cast<std::size_t>(length));
  row.column += length;
}

void writeCell(TableRow& row, const char* format, ...) {
  // A cell wider than the screen is left out anyway; its first columns are enough to know.
  char cell[consoleColumns + 2];
  va_list arguments;
  va_start(arguments, format);
  int length = std::vsnprintf(cell, sizeof cell, format, arguments);
  va_end(arguments);
  if (length < 0) return;
  if (length > consoleColumns) {
    row.column = consoleColumns + 1;
    return;
  }
  writeText(row, cell);
}
