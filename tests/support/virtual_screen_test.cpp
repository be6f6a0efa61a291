#include "support/virtual_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "console/screen.h"
#include "console/sjis.h"
#include "platform/screen_sink.h"

namespace {

void show(const std::string& stream) {
  screenWrite(stream.data(), stream.size());
  screenFlush();
}

TEST(VirtualScreen, PlacesDoubleByteTextInTwoCellsPerCharacter) {
  VirtualScreen screen;
  clearScreen();
  setReverse(colourYellow);
  moveCursor(10, 9);
  screenWrite("《クラス》\n"_sj);
  screenFlush();
  EXPECT_EQ(screen.utf8At(10, 9, 10), "《クラス》");
  EXPECT_EQ(screen.textAt(10, 9, 10), "《クラス》"_sj);
  EXPECT_EQ(screen.rowText(9), "         《クラス》");
  // Starting inside a character leaves it out; its right half has no text of its own.
  EXPECT_EQ(screen.utf8At(11, 9, 3), "ク");
  EXPECT_EQ(screen.attributeAt(19, 9), (CellAttribute{true, false, 33}));
  EXPECT_EQ(screen.attributeAt(20, 9), CellAttribute{});
  EXPECT_EQ(screen.cursorColumn(), 1);
  EXPECT_EQ(screen.cursorRow(), 10);
}

TEST(VirtualScreen, EverySetterReplacesTheWholeAttribute) {
  VirtualScreen screen;
  show("\033[5;7;33mA\033[7;35mB\033[31mC\033[mD");
  EXPECT_EQ(screen.attributeAt(1, 1), (CellAttribute{true, true, 33}));
  EXPECT_EQ(screen.attributeAt(2, 1), (CellAttribute{true, false, 35}));
  EXPECT_EQ(screen.attributeAt(3, 1), (CellAttribute{false, false, 31}));
  EXPECT_EQ(screen.attributeAt(4, 1), CellAttribute{});
}

TEST(VirtualScreen, ABytePairThatIsNoCharacterShowsAsReplacement) {
  VirtualScreen screen;
  std::string cut = std::string("山田"_sj).substr(0, 3);  // the second character lost a byte
  show(cut + " X\033[2;1H\x81");
  EXPECT_EQ(screen.textAt(1, 1, 5), cut + " X");
  EXPECT_EQ(screen.utf8At(1, 1, 5), "山? X");
  EXPECT_EQ(screen.utf8At(1, 2, 1), "?");
  EXPECT_EQ(screen.cursorColumn(), 2);
}

TEST(VirtualScreen, OverwritingHalfACharacterBlanksTheOtherHalf) {
  VirtualScreen screen;
  // 日本語 in columns 1 to 6; x lands on the right half of 日, 漢 on halves of 本 and 語.
  show(std::string("日本語"_sj) + "\033[1;2Hx\033[1;4H" + "漢"_sj);
  EXPECT_EQ(screen.utf8At(1, 1, 6), " x 漢 ");
  EXPECT_EQ(screen.textAt(1, 1, 6), std::string(" x ") + "漢"_sj + " ");
}

TEST(VirtualScreen, TextWrapsAtTheRightEdgeAndTheLastRowScrolls) {
  VirtualScreen screen;
  // A full row leaves the cursor waiting at the edge: the line feed after it moves one row.
  show("\033[1;1H" + std::string(80, 'a') + "\nb");
  EXPECT_EQ(screen.rowText(2), "b");
  // A double-byte character does not fit in the last column and starts the next row.
  show("\033[3;80H" + std::string("字"_sj));
  EXPECT_EQ(screen.rowText(3), "");
  EXPECT_EQ(screen.utf8At(1, 4, 2), "字");
  show("\033[25;1Hlast\n");
  EXPECT_EQ(screen.rowText(24), "last");
  EXPECT_EQ(screen.rowText(1), "b");
  EXPECT_EQ(screen.rowText(25), "");
  EXPECT_EQ(screen.cursorRow(), 25);
}

TEST(VirtualScreen, ClearAndEraseLineLeaveResetBlanks) {
  VirtualScreen screen;
  show("\033[7;32m\033[3;5Hgreen\033[4;1Hkeep");
  clearLines(3, 3);
  screenFlush();
  EXPECT_EQ(screen.rowText(3), "");
  EXPECT_EQ(screen.attributeAt(5, 3), CellAttribute{});
  EXPECT_EQ(screen.rowText(4), "keep");
  show("\033[2J");
  EXPECT_EQ(screen.rowText(4), "");
  EXPECT_EQ(screen.cursorColumn(), 1);
  EXPECT_EQ(screen.cursorRow(), 1);
}

TEST(VirtualScreen, CursorMovesStayOnTheScreen) {
  VirtualScreen screen;
  struct Case {
    const char* sequence;
    int column;
    int row;
  } cases[] = {{"\033[12;5H", 5, 12},    {"\033[H", 1, 1},  {"\033[0;0H", 1, 1},
               {"\033[99;200H", 80, 25}, {"\033[7H", 1, 7}, {"\033[99999999;3H", 3, 25}};
  for (const Case& c : cases) {
    show(c.sequence);
    EXPECT_EQ(screen.cursorColumn(), c.column) << c.sequence + 1;
    EXPECT_EQ(screen.cursorRow(), c.row) << c.sequence + 1;
  }
}

TEST(VirtualScreen, FollowsTheCursorAndFunctionKeyLineSwitches) {
  VirtualScreen screen;
  hideFunctionKeyLine();
  hideCursor();
  screenFlush();
  EXPECT_TRUE(screen.cursorHidden());
  EXPECT_TRUE(screen.functionKeyLineHidden());
  showCursor();
  showFunctionKeyLine();
  screenFlush();
  EXPECT_FALSE(screen.cursorHidden());
  EXPECT_FALSE(screen.functionKeyLineHidden());
  EXPECT_EQ(screen.rowText(1), "");
  EXPECT_EQ(screen.stream(), "\033[>1h\033[>5h\033[>5l\033[>1l");
  screen.clearStream();
  EXPECT_EQ(screen.stream(), "");
}

TEST(VirtualScreen, ControlBytesAndUnknownSequencesLeaveNoTrace) {
  VirtualScreen screen;
  show("a\tb\rc\x7f\033[?25l\033[1;2;3x\033]0;title\033[3Cd\033[");
  EXPECT_EQ(screen.rowText(1), "abc]0;titled");
  // A control byte inside a sequence cuts it short and is dropped in its turn.
  show("\033[2;1H\033[12\bz");
  EXPECT_EQ(screen.rowText(2), "z");
}

}  // namespace
