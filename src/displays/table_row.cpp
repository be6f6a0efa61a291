#include "displays/table_row.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "console/screen.h"
#include "platform/console_stream.h"
#include "platform/screen_sink.h"
#include "platform/text_encoding.h"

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
  int room = consoleColumns + 1 - row.column;
  if (room <= 0) return;
  std::string_view text(cell, std::min<std::size_t>(length, sizeof cell - 1));
  std::size_t shown = cp932CutLength(text, static_cast<std::size_t>(room));
  screenWrite(text.data(), shown);
  // Once a cell is cut, nothing more of the row fits.
  row.column = shown < text.size() ? consoleColumns + 1 : row.column + static_cast<int>(shown);
}
