/*
 * Runs the page selector to its end on scripted keys and checks which pages it drew, where the
 * pointer stands and how long it paused. The page drawer only records a letter, so the tests see
 * the selector's own output and no table.
 */
#include "displays/sex_page_selector.h"

#include <gtest/gtest.h>

#include <string>

#include "console/keys.h"
#include "platform/screen_sink.h"
#include "support/key_script.h"
#include "support/scripted_keyboard.h"
#include "support/virtual_screen.h"

namespace {

struct SelectorRun {
  VirtualScreen screen;
  ScriptedKeyboard keyboard;
  std::string drawn;  // one letter per page drawn: B boys, G girls, A all
  long delays = 0;

  // The whole run happens in the constructor, so a script must end with esc for the selector to
  // return. delayUnitsRun is a running count, hence the difference.
  SelectorRun(const char* script, std::function<bool(int)> scroll = {}) {
    playKeys(keyboard, script);
    long before = delayUnitsRun;
    runSexPageSelector({[this](SexPage page) { drawn += "BGA"[page]; }, std::move(scroll)});
    delays = delayUnitsRun - before;
    screenFlush();
  }
};

TEST(SexPageSelector, DrawsAPageOnlyWhenThePageChanges) {
  // The expected delays are 4 units before the first page, 5 for each step and 4 more for a wrap.
  // Three times down is 4 + 3 * 5 + 4 = 23: the third step wraps from all students to the boys.
  const struct {
    const char* script;
    const char* drawn;
    int pointerRow;
    long delays;
  } cases[] = {
      {"esc", "B", 23, 4},
      {"down down down esc", "BGAB", 23, 4 + 3 * 5 + 4},
      {"up esc", "BA", 25, 4 + 5 + 4},
      {"down up esc", "BGB", 23, 4 + 5 + 5},
      {"left right ret sp other pgup pgdn esc", "B", 23, 4},
      {"down left esc", "BG", 24, 4 + 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    SelectorRun run(c.script);
    EXPECT_EQ(run.keyboard.remaining(), 0u);
    EXPECT_EQ(run.drawn, c.drawn);
    EXPECT_EQ(run.delays, c.delays);
    // The other two rows must be blank, which shows that the old pointer was erased.
    for (int row = 23; row <= 25; ++row)
      EXPECT_EQ(run.screen.textAt(1, row, 2), row == c.pointerRow ? "=>" : "  ") << row;
    EXPECT_EQ(run.screen.attributeAt(1, c.pointerRow).colour, 33);
  }
}

TEST(SexPageSelector, LabelsStandInReverseGreenBelowTheTable) {
  SelectorRun run("esc");
  EXPECT_EQ(run.screen.rowText(23), "=> 男子");
  EXPECT_EQ(run.screen.rowText(24), "   女子");
  EXPECT_EQ(run.screen.rowText(25), "   全体");
  for (int row = 23; row <= 25; ++row)
    EXPECT_EQ(run.screen.attributeAt(4, row), (CellAttribute{true, false, 32})) << row;
}

TEST(SexPageSelector, RollKeysRedrawThePageOnlyWhenTheTableMoved) {
  std::string asked;
  auto scroll = [&asked](int key) {
    asked += key == keyRollDown ? "v" : "^";
    return key == keyRollDown;
  };
  // Only the roll keys reach scroll. The pages are B at the start, B again for the first pgdn,
  // nothing for pgup, G for down, G for the second pgdn and B for up.
  SelectorRun run("pgdn pgup down pgdn up esc", scroll);
  EXPECT_EQ(asked, "v^v");
  EXPECT_EQ(run.drawn, "BBGGB");
}

}  // namespace
