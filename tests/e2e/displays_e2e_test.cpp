#include <gtest/gtest.h>

#include <string>

#include "support/program_visit.h"
#include "support/pty_runner.h"
#include "support/temp_dir.h"

namespace {

// The sample year group has five subjects, the three elective sets and an option: nine rows
// to pass in the column dialog.
constexpr int sampleDialogRows = 9;

void passColumnDialog(PtyRunner& program) {
  ASSERT_TRUE(program.waitForText("《組毎の集計結果の表示》", visitPatience));
  for (int row = 0; row < sampleDialogRows; ++row) program.sendKeys(" ");
  ASSERT_TRUE(program.waitForText("次へ進む／設定変更（ｙ／ｎ）", visitPatience));
  program.sendKeys("y");
}

// The boys' page first, then down to the girls' and to all students', and ESC back to the menu.
void visitEverySexPage(PtyRunner& program, const char* boys, const char* girls, const char* all) {
  ASSERT_TRUE(program.waitForText(boys, visitPatience));
  program.sendKeys(ptyDown);
  ASSERT_TRUE(program.waitForText(girls, visitPatience));
  program.sendKeys(ptyDown);
  ASSERT_TRUE(program.waitForText(all, visitPatience));
  program.sendKeys(ptyEsc);
  ASSERT_TRUE(program.waitForText(simulationMenuLastItem, visitPatience));
}

TEST(DisplaysVisit, TotalsAndOldNewTableShowEveryPageAndGiveTheTerminalBack) {
  ScopedTempDir folder;
  copySampleYearGroup();
  PtyRunner program(inFolder(folder));
  ASSERT_NO_FATAL_FAILURE(reachTopMenu(program));
  ASSERT_NO_FATAL_FAILURE(buildFromTopMenu(program));
  program.sendKeys(keys({ptyDown, ptyEnter}));
  ASSERT_TRUE(program.waitForText(simulationMenuLastItem, visitPatience));

  program.sendKeys(keys({ptyDown, ptyEnter}));
  ASSERT_NO_FATAL_FAILURE(passColumnDialog(program));
  ASSERT_NO_FATAL_FAILURE(
      visitEverySexPage(program, "《男子集計》", "《女子集計》", "《全体集計》"));

  // The menu comes back on [2]; [3] is the next item.
  program.sendKeys(keys({ptyDown, ptyEnter}));
  ASSERT_NO_FATAL_FAILURE(visitEverySexPage(program, "《新・旧組別生徒数：男子》",
                                            "《新・旧組別生徒数：女子》",
                                            "《新・旧組別生徒数：全体》"));

  // From [3] up past [1] to [9], then [4] of the top menu.
  program.sendKeys(keys({ptyUp, ptyUp, ptyUp, ptyEnter}));
  ASSERT_TRUE(program.waitForText(topMenuLastItem, visitPatience));
  program.sendKeys(keys({ptyDown, ptyDown, ptyEnter}));
  EXPECT_EQ(program.waitForExit(visitPatience), 0);
  EXPECT_TRUE(program.echoOn());
  EXPECT_TRUE(program.canonicalOn());
  EXPECT_TRUE(program.cursorShownLast());
}

}  // namespace
