// The old screen as it stands: 80 x 25 cells of CP932 characters with their attributes, and
// the console state (cursor, attribute in force, what is hidden), kept up to date from the
// stream. The screen translation keeps one to draw the screen again after a resize; the test
// screen is one, so both see the same cells.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/console_stream.h"

struct ScreenCell {
  // The CP932 bytes of the character that starts here; empty for the right half of a
  // double-byte character.
  std::string bytes = " ";
  std::string utf8 = " ";  // empty when the bytes are no CP932 character
  int width = 1;
  bool ambiguous = false;  // narrow on terminals that draw East Asian ambiguous width narrow
  CellAttribute attribute;

  bool isBlank() const { return bytes == " " && attribute == CellAttribute{}; }
};

class ScreenGrid {
 public:
  ScreenGrid();

  // Reads stream from where the last one ended and applies it; its events are appended to
  // events (their bytes point into stream).
  void read(std::string_view stream, std::vector<ConsoleEvent>& events);

  // Columns and rows from 1.
  const ScreenCell& cell(int column, int row) const {
    return cells_[(row - 1) * consoleColumns + column - 1];
  }
  const ConsoleState& state() const { return state_; }
  // The CP932 text of each row that shows anything, its blanks at the end left off.
  std::vector<std::string> textRows() const;

 private:
  ScreenCell& cell(int column, int row) { return cells_[(row - 1) * consoleColumns + column - 1]; }
  void apply(const ConsoleEvent& event);
  void put(const ConsoleEvent& event);
  void blankHalfOf(int column, int row);
  void eraseRow(int row);
  void scroll();

  std::vector<ScreenCell> cells_;
  ConsoleState state_;
};
