/*
 * Receives the program's screen output as the registered sink, keeping the raw bytes and also
 * feeding them to a grid that the query methods read. Output reaches it only once flushed. The
 * destructor leaves no sink registered, so two of these must not overlap.
 */
#include "support/virtual_screen.h"

#include <algorithm>

VirtualScreen::VirtualScreen() { setScreenSink(this); }

VirtualScreen::~VirtualScreen() { setScreenSink(nullptr); }

void VirtualScreen::consume(std::string_view stream) {
  stream_.append(stream);
  std::vector<ConsoleEvent> events;
  grid_.read(stream, events);
}

std::string VirtualScreen::textAt(int column, int row, int length) const {
  std::string text;
  int end = std::min(column + length - 1, consoleColumns);
  for (int c = std::max(column, 1); c <= end; ++c) text += grid_.cell(c, row).bytes;
  return text;
}

std::string VirtualScreen::utf8At(int column, int row, int length) const {
  std::string text;
  int end = std::min(column + length - 1, consoleColumns);
  for (int c = std::max(column, 1); c <= end; ++c) {
    const ScreenCell& cell = grid_.cell(c, row);
    // The right half of a double-byte character has no bytes of its own; skipping it keeps the
    // character from adding a stray "?".
    if (cell.bytes.empty()) continue;
    text += cell.utf8.empty() ? std::string(static_cast<std::size_t>(cell.width), '?') : cell.utf8;
  }
  return text;
}

std::string VirtualScreen::rowText(int row) const {
  std::string text = utf8At(1, row, consoleColumns);
  // On a blank row the search gives npos, and npos + 1 is 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

CellAttribute VirtualScreen::attributeAt(int column, int row) const {
  return grid_.cell(column, row).attribute;
}

// After a full row the grid's column can lie past the edge; it is reported as the last column.
int VirtualScreen::cursorColumn() const { return std::min(grid_.state().column, consoleColumns); }

int VirtualScreen::cursorRow() const { return grid_.state().row; }
