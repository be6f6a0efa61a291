#include "displays/table_row.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "console/screen.h"
#include "platform/console_stream.h"
#include "platform/screen_sink.h"

TableRow startTableRow(int column, int row) {
  moveCursor(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
  return {column};
}

void writeCell(TableRow& row, const char* format, ...) {
  char cell[consoleColumns + 1];
  va_list arguments;
  va_start(arguments, format);
  int length = std::vsnprintf(cell, sizeof cell, format, arguments);
  va_end(arguments);
  if (length < 0) return;
  // A figure cut short would read as another number: a cell that does not fit is left out
  // whole, and so is everything after it.
  if (row.column + length - 1 > consoleColumns) {
    row.column = consoleColumns + 1;
    return;
  }
  screenWrite(cell, static_cast<std::size_t>(length));
  row.column += length;
}
