// The screen a test looks at: an 80 x 25 grid of CP932 cells with their attributes and the
// cursor, fed by the screen buffer: the same grid the screen translation keeps for the
// terminal. While one exists it is the screen sink.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/console_stream.h"
#include "platform/screen_grid.h"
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
  bool cursorHidden() const { return grid_.state().cursorHidden; }
  bool functionKeyLineHidden() const { return grid_.state().functionKeyLineHidden; }

  // Everything the screen received, byte for byte, since it was made or last cleared.
  const std::string& stream() const { return stream_; }
  void clearStream() { stream_.clear(); }

 private:
  ScreenGrid grid_;
  std::string stream_;
};

// Keeps, besides the grid, every piece the program hands to the terminal in one write: one for
// each flush, that is for each wait for a key.
class WrittenScreen : public VirtualScreen {
 public:
  void consume(std::string_view stream) override {
    VirtualScreen::consume(stream);
    writes.emplace_back(stream);
  }
  std::vector<std::string> writes;
};
