#include "support/virtual_screen.h"

#include <algorithm>

VirtualScreen::VirtualScreen() : cells_(consoleColumns * consoleRows) { setScreenSink(this); }

VirtualScreen::~VirtualScreen() { setScreenSink(nullptr); }

void VirtualScreen::consume(std::string_view stream) {
  stream_.append(stream);
  std::vector<ConsoleEvent> events;
  parseConsoleStream(stream, state_, events);
  for (const ConsoleEvent& event : events) apply(event);
}

void VirtualScreen::apply(const ConsoleEvent& event) {
  switch (event.kind) {
    case ConsoleEventKind::character:
      put(event);
      break;
    case ConsoleEventKind::newLine:
      if (event.scroll) scroll();
      break;
    case ConsoleEventKind::clearScreen:
      std::fill(cells_.begin(), cells_.end(), Cell{});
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
void VirtualScreen::blankHalfOf(int column, int row) {
  if (column < 1 || column > consoleColumns) return;
  Cell& half = cell(column, row);
  half.bytes.assign(1, ' ');
  half.utf8.assign(1, ' ');
}

void VirtualScreen::put(const ConsoleEvent& event) {
  int first = event.column;
  int last = event.column + event.width - 1;
  if (cell(first, event.row).bytes.empty()) blankHalfOf(first - 1, event.row);
  if (cell(last, event.row).bytes.size() == 2) blankHalfOf(last + 1, event.row);
  Cell& target = cell(first, event.row);
  target.bytes = std::string(event.bytes);
  target.utf8 = event.utf8.empty() ? std::string(event.width, '?') : event.utf8;
  target.attribute = event.attribute;
  if (event.width == 2) cell(last, event.row) = Cell{"", "", event.attribute};
}

void VirtualScreen::eraseRow(int row) {
  std::fill_n(cells_.begin() + (row - 1) * consoleColumns, consoleColumns, Cell{});
}

void VirtualScreen::scroll() {
  std::move(cells_.begin() + consoleColumns, cells_.end(), cells_.begin());
  eraseRow(consoleRows);
}

std::string VirtualScreen::textAt(int column, int row, int length) const {
  std::string text;
  int end = std::min(column + length - 1, consoleColumns);
  for (int c = std::max(column, 1); c <= end; ++c) text += cell(c, row).bytes;
  return text;
}

std::string VirtualScreen::utf8At(int column, int row, int length) const {
  std::string text;
  int end = std::min(column + length - 1, consoleColumns);
  for (int c = std::max(column, 1); c <= end; ++c)
    if (!cell(c, row).bytes.empty()) text += cell(c, row).utf8;
  return text;
}

std::string VirtualScreen::rowText(int row) const {
  std::string text = utf8At(1, row, consoleColumns);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

CellAttribute VirtualScreen::attributeAt(int column, int row) const {
  return cell(column, row).attribute;
}

int VirtualScreen::cursorColumn() const { return std::min(state_.column, consoleColumns); }

int VirtualScreen::cursorRow() const { return state_.row; }
