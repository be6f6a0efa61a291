/*
 * Replays the parsed console stream onto a grid of cells, so the screen's contents can be read
 * back at any time. The parser advances state_ to the end of the stream before the first event is
 * applied, so the cell changes take their positions from the events, not from state_.
 */
#include "platform/screen_grid.h"

#include <algorithm>

ScreenGrid::ScreenGrid() : cells_(consoleColumns * consoleRows) {}

void ScreenGrid::read(std::string_view stream, std::vector<ConsoleEvent>& events) {
  // The caller's earlier events stay in the vector and must not be applied twice.
  std::size_t first = events.size();
  parseConsoleStream(stream, state_, events);
  for (std::size_t i = first; i < events.size(); ++i) apply(events[i]);
}

void ScreenGrid::apply(const ConsoleEvent& event) {
  switch (event.kind) {
    case ConsoleEventKind::character:
      put(event);
      break;
    case ConsoleEventKind::newLine:
      if (event.scroll) scroll();
      break;
    case ConsoleEventKind::clearScreen:
      std::fill(cells_.begin(), cells_.end(), ScreenCell{});
      break;
    case ConsoleEventKind::eraseLine:
      eraseRow(event.row);
      break;
    default:
      // Cursor, attribute and visibility changes live in the state the parser keeps.
      break;
  }
}

// A double-byte character that loses one half loses the other too.
void ScreenGrid::blankHalfOf(int column, int row) {
  // Neighbours of the edge columns, 0 or one past the last, are passed in and ignored.
  if (column < 1 || column > consoleColumns) return;
  ScreenCell& half = cell(column, row);
  CellAttribute attribute = half.attribute;
  half = ScreenCell{};
  half.attribute = attribute;
}

void ScreenGrid::put(const ConsoleEvent& event) {
  int first = event.column;
  int last = event.column + event.width - 1;
  // Both checks must come before the cells are overwritten. A narrow character put at column 5
  // over a double-byte one in 5 and 6 finds two bytes there and blanks column 6.
  if (cell(first, event.row).bytes.empty()) blankHalfOf(first - 1, event.row);
  if (cell(last, event.row).bytes.size() == 2) blankHalfOf(last + 1, event.row);
  cell(first, event.row) = ScreenCell{std::string(event.bytes), event.utf8, event.width,
                                      event.ambiguous, event.attribute};
  if (event.width == 2) cell(last, event.row) = ScreenCell{"", "", 0, false, event.attribute};
}

void ScreenGrid::eraseRow(int row) {
  std::fill_n(cells_.begin() + (row - 1) * consoleColumns, consoleColumns, ScreenCell{});
}

void ScreenGrid::scroll() {
  // The last row's cells are moved from, so they must be reset afterwards.
  std::move(cells_.begin() + consoleColumns, cells_.end(), cells_.begin());
  eraseRow(consoleRows);
}

std::vector<std::string> ScreenGrid::textRows() const {
  std::vector<std::string> rows;
  for (int row = 1; row <= consoleRows; ++row) {
    std::string text;
    for (int column = 1; column <= consoleColumns; ++column) text += cell(column, row).bytes;
    // For a row of blanks the search gives npos, and npos + 1 is 0, so the whole text goes.
    text.erase(text.find_last_not_of(' ') + 1);
    if (!text.empty()) rows.push_back(text);
  }
  return rows;
}
