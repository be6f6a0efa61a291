/*
 * Drives the menus, key reader, pauses and prompts with a ScriptedKeyboard and reads the outcome
 * from a VirtualScreen. Cases run in loops get their own keyboard or screen, while delayUnitsRun
 * and drawn outlive them, so the tests compare differences or set the counter to 0 first.
 */
#include "console/menu.h"

#include <gtest/gtest.h>

#include "console/keys.h"
#include "console/sjis.h"
#include "support/scripted_keyboard.h"
#include "support/virtual_screen.h"

namespace {

struct KeyPriorityCase {
  int first;
  int second;  // 0: only one key held
  int expected;
};

// Given keyRight and keyLeft, right wins although it is named first: the table in readKey decides,
// not the order of the pair.
TEST(ReadKey, LaterKeysOfThePriorityOrderWin) {
  const KeyPriorityCase cases[] = {
      {keyReturn, keyRollDown, keyRollDown},
      {keyUp, keyDown, keyDown},
      {keyUp, keyLeft, keyLeft},
      {keyRight, keyLeft, keyRight},
      {keyDown, keyEsc, keyEsc},
      {keyEsc, keyReturn, keyReturn},
      {keyReturn, keySpace, keySpace},
      {keySpace, keyRollUp, keyRollUp},
      {keyRollUp, keyRollDown, keyRollDown},
      {keyOther, 0, keyOther},
      {keyOther, keyUp, keyUp},
  };
  for (const auto& c : cases) {
    ScriptedKeyboard keyboard;
    if (c.second == 0)
      keyboard.pressKeys({c.first});
    else
      keyboard.pressKeys({c.first, c.second});
    EXPECT_EQ(readKey(), c.expected) << c.first << " with " << c.second;
  }
}

TEST(Pause, RunsOneUnitMoreThanAsked) {
  long before = delayUnitsRun;
  pause(0);
  EXPECT_EQ(delayUnitsRun - before, 1);
  pause(-1);
  EXPECT_EQ(delayUnitsRun - before, 1);
  pause(3);
  // pause(0) ran 1 unit, pause(-1) none and pause(3) four.
  EXPECT_EQ(delayUnitsRun - before, 5);
}

const char* const fourItems[] = {"[1] one ", "[2] two ", "[3] six ", "[4] ten "};

// The row of the item shown in the highlight colour (reverse magenta).
int highlightedRow(const VirtualScreen& screen) {
  // Ends as 0 when no item is highlighted and -1 when two or more are, so either fails the row
  // check.
  int found = 0;
  // The standard menu's box starts at row 2, so four items fill rows 3 to 6.
  for (int row = 3; row <= 6; ++row)
    if (screen.attributeAt(3, row).colour == 35) found = found == 0 ? row : -1;
  return found;
}

TEST(Menu, InitialIndexIsTakenModuloTheItemCount) {
  VirtualScreen screen;
  ScriptedKeyboard keyboard;
  keyboard.pressKeys({keyReturn});
  // 9 % 4 = 1, the second item, drawn at row 2 + 1 + 1 = 4.
  EXPECT_EQ(runStandardMenu(8, 4, fourItems, 9), 1);
  EXPECT_EQ(highlightedRow(screen), 4);
}

TEST(Menu, UpFromTheFirstItemWrapsToTheLastAfterEightUnits) {
  VirtualScreen screen;
  ScriptedKeyboard keyboard;
  keyboard.pressKeys({keyUp});
  long before = delayUnitsRun;
  // The script holds no RETURN, so the menu asks for a second key and ScriptExhausted ends it with
  // the highlight already moved.
  try {
    runStandardMenu(8, 4, fourItems, 0);
  } catch (const ScriptExhausted&) {
  }
  EXPECT_EQ(delayUnitsRun - before, 3 + 1 + 5 + 1);
  EXPECT_EQ(highlightedRow(screen), 6);
}

TEST(Menu, OnlyUpAndDownMoveAndReturnChooses) {
  VirtualScreen screen;
  ScriptedKeyboard keyboard;
  // Five downs go 1, 2, 3, 0, 1 and the up returns to 0; the other keys move nothing.
  for (int key : {keyEsc, keySpace, keyLeft, keyRight, keyRollUp, keyOther, keyDown, keyDown,
                  keyDown, keyDown, keyDown, keyUp})
    keyboard.press(key);
  keyboard.pressKeys({keyReturn});
  EXPECT_EQ(runStandardMenu(8, 4, fourItems, 0), 0);
}

TEST(Menu, DrawsItemsInAShadowedBoxWithTheHint) {
  VirtualScreen screen;
  ScriptedKeyboard keyboard;
  keyboard.pressKeys({keyDown});
  keyboard.pressKeys({keyReturn});
  EXPECT_EQ(runStandardMenu(8, 4, fourItems, 0), 1);
  EXPECT_EQ(screen.textAt(3, 3, 8), "[1] one ");
  EXPECT_EQ(screen.attributeAt(3, 3).colour, 32);
  EXPECT_TRUE(screen.attributeAt(3, 3).reverse);
  EXPECT_EQ(screen.attributeAt(3, 4).colour, 35);
  EXPECT_EQ(screen.attributeAt(2, 2).colour, 31);   // the box, reverse red
  // The box is 8 + 2 = 10 wide from column 2, so it ends at column 11.
  EXPECT_EQ(screen.attributeAt(12, 3).colour, 34);  // its shadow, reverse blue
  // The bottom shadow lies under the six box rows 2 to 7.
  EXPECT_EQ(screen.attributeAt(3, 8).colour, 34);
  EXPECT_EQ(screen.utf8At(14, 24, 48), " ↓キー、↑キーで選択して、リターン・キーを押す。");
  EXPECT_TRUE(screen.attributeAt(14, 24).blink);
}

int drawn = 0;
void drawQuestion() { ++drawn; }

// The last case has four rejected characters before n, so the question is drawn five times.
TEST(YesNoPrompt, AsksAgainUntilYOrN) {
  const struct {
    const char* typed;
    int answer;
    int draws;
  } cases[] = {{"y", 1, 1}, {"Y", 1, 1}, {"n", 0, 1}, {"N", 0, 1}, {"\rxq n", 0, 5}};
  for (const auto& c : cases) {
    ScriptedKeyboard keyboard;
    keyboard.typeText(c.typed);
    drawn = 0;
    EXPECT_EQ(askYesNo(drawQuestion), c.answer) << c.typed;
    EXPECT_EQ(drawn, c.draws) << c.typed;
  }
}

TEST(BusyNotices, DrawABandWithTheBlinkingTitle) {
  const struct {
    void (*show)();
    int band;
    const char* title;
  } cases[] = {{showUpdatingNotice, 32, "更新中！！"},
               {showOutputNotice, 36, "結果出力中！！"},
               {showCreatingNotice, 36, "新規作成中！！"}};
  for (const auto& c : cases) {
    VirtualScreen screen;
    c.show();
    screenFlush();
    EXPECT_TRUE(screen.attributeAt(c.band, 3).reverse);
    EXPECT_EQ(screen.attributeAt(c.band, 3).colour, 31);
    EXPECT_FALSE(screen.attributeAt(c.band + 1, 3).reverse);
    std::string title = c.title;
    // Each character is 3 bytes of UTF-8 and 2 columns wide: 15 bytes make 10 columns.
    EXPECT_EQ(screen.utf8At(3, 2, static_cast<int>(title.size() / 3 * 2)), title);
    EXPECT_TRUE(screen.attributeAt(3, 2).blink);
    EXPECT_EQ(screen.attributeAt(3, 2).colour, 33);
  }
}

// Nobody flushes: the notice is on the screen before the work it announces starts.
TEST(BusyNotices, ReachTheScreenAtOnce) {
  for (void (*show)() : {showUpdatingNotice, showOutputNotice, showCreatingNotice}) {
    VirtualScreen screen;
    show();
    EXPECT_NE(screen.rowText(2).find("中！！"), std::string::npos);
  }
}

}  // namespace
