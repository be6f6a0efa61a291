// The screen a test looks at: an 80 x 25 grid of CP932 cells with their attributes and the
// cursor, fed by the screen buffer through the same reading of the stream as the terminal.
// While one exists it is the screen sink.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/console_stream.h"
#include "platform/screen_sink.h"

class VirtualScreen : public ScreenSink {
 public:
  VirtualScreen();
  ~VirtualScreen();
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;

  void consume(std::string_view stream) override;

  // The CP932 bytes of the characters that start in columns column .. column + length - 1
  // of row; a double-byte character counts with both its bytes. Columns and rows from 1.
  std::string textAt(int column, int row, int length) const;
  // The same in UTF-8; a byte that is no CP932 character reads "?".
  std::string utf8At(int column, int row, int length) const;
  // The whole row in UTF-8 without its trailing blanks.
  std::string rowText(int row) const;
  CellAttribute attributeAt(int column, int row) const;

  int cursorColumn() const;
  int cursorRow() const;
  bool cursorHidden() const { return state_.cursorHidden; }
  bool functionKeyLineHidden() const { return state_.functionKeyLineHidden; }

  // Everything the screen received, byte for byte, since it was made or last cleared.
  const std::string& stream() const { return stream_; }
  void clearStream() { stream_.clear(); }

 private:
  struct Cell {
    std::string bytes = " ";  // empty for the right half of a double-byte character
    std::string utf8 = " ";   // "?" when the bytes are no CP932 character
    CellAttribute attribute;
  };

  Cell& cell(int column, int row) { return cells_[(row - 1) * consoleColumns + column - 1]; }
  const Cell& cell(int column, int row) const {
    return cells_[(row - 1) * consoleColumns + column - 1];
  }
  void apply(const ConsoleEvent& event);
  void put(const ConsoleEvent& event);
  void blankHalfOf(int column, int row);
  void eraseRow(int row);
  void scroll();

  std::vector<Cell> cells_;
  ConsoleState state_;
  std::string stream_;
};
