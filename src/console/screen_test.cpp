/*
 * Captures the bytes the screen functions write and compares them with exact escape sequences, so
 * the order of colour changes, moves and blanks is tested along with the result. take returns what
 * was written since the last take, which lets one capture serve several checks.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "support/screen_capture.h"

namespace {

// Takes the row first, as the sequence does and unlike moveCursor.
std::string at(int row, int column) {
  return "\033[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

TEST(ConsoleOutput, MoveCursorWritesRowBeforeColumn) {
  CapturedStream out;
  moveCursor(5, 12);
  EXPECT_EQ(out.take(), "\033[12;5H");
}

TEST(ConsoleOutput, ReverseColoursFollowTheColourIndex) {
  CapturedStream out;
  // Listed by colour index, so index 1, blue, expects 34 and index 2, red, expects 31.
  const char* expected[] = {"\033[7;30m", "\033[7;34m", "\033[7;31m", "\033[7;35m",
                            "\033[7;32m", "\033[7;36m", "\033[7;33m", "\033[7;37m"};
  for (int colour = 0; colour < 8; ++colour) {
    setReverse(colour);
    EXPECT_EQ(out.take(), expected[colour]) << "colour " << colour;
  }
}

TEST(ConsoleOutput, BlankRunsWriteOnlyWithinTheScreenWidth) {
  CapturedStream out;
  printBlankRun(0);
  printBlankRun(81);
  printBlankRun(-3);
  EXPECT_EQ(out.take(), "");
  printBlankRun(80);
  EXPECT_EQ(out.take(), std::string(80, ' '));
  printBlankRun(1);
  EXPECT_EQ(out.take(), " ");
  printBlanks(0);
  EXPECT_EQ(out.take(), "");
  printBlanks(3);
  EXPECT_EQ(out.take(), "   ");
}

TEST(ConsoleOutput, ShadowBoxDrawsFillThenShadowRightAndBelow) {
  CapturedStream out;
  shadowBox(2, 2, 21, 6, 2);
  const std::string fill = "\033[7;31m";
  const std::string shadow = "\033[7;34m";
  std::string expected = fill;
  for (int i = 0; i < 6; ++i) {
    expected += at(2 + i, 2) + std::string(21, ' ');
    // Rows after the first carry a shadow cell and then return to the fill colour.
    if (i >= 1) expected += shadow + " " + fill;
  }
  // Bottom shadow: row 2 + 6 = 8, column 2 + 1 = 3.
  expected += at(8, 3) + shadow + std::string(21, ' ') + "\033[m";
  EXPECT_EQ(out.take(), expected);
}

TEST(ConsoleOutput, ShadowBoxStyleOneHasARedShadow) {
  CapturedStream out;
  shadowBox(1, 1, 2, 2, 1);
  EXPECT_EQ(out.take(), "\033[7;34m" + at(1, 1) + "  " + at(2, 1) + "  \033[7;31m \033[7;34m" +
                            at(3, 2) + "\033[7;31m  \033[m");
}

// printBlankRun writes nothing for 81, while printBlanks, which draws the bottom shadow, has no
// upper limit.
TEST(ConsoleOutput, ShadowBoxWiderThanTheScreenDrawsOnlyTheShadow) {
  CapturedStream out;
  shadowBox(1, 1, 81, 2, 2);
  EXPECT_EQ(out.take(), "\033[7;31m" + at(1, 1) + at(2, 1) + "\033[7;34m \033[7;31m" + at(3, 2) +
                            "\033[7;34m" + std::string(81, ' ') + "\033[m");
}

TEST(ConsoleOutput, FillBoxAndClearLinesEdgeCases) {
  CapturedStream out;
  fillBox(3, 4, 5, 0, 6);
  EXPECT_EQ(out.take(), "\033[7;33m\033[m");
  fillBox(3, 4, 2, 2, 6);
  EXPECT_EQ(out.take(), "\033[7;33m" + at(4, 3) + "  " + at(5, 3) + "  \033[m");
  // A last row above the first erases nothing but still sets and resets the attributes.
  clearLines(3, 2);
  EXPECT_EQ(out.take(), "\033[7;30m\033[m");
  clearLines(23, 24);
  EXPECT_EQ(out.take(), "\033[7;30m" + at(23, 1) + "\033[2K" + at(24, 1) + "\033[2K\033[m");
}

}  // namespace
