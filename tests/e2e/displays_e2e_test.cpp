#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/program_visit.h"
#include "support/pty_runner.h"
#include "support/temp_dir.h"

namespace {

constexpr const char* studentMenuLastItem = "[3] 前ﾒﾆｭｰ画面へ";
constexpr const char* dialogPrompt = "次へ進む／設定変更（ｙ／ｎ）";

void expectText(PtyRunner& program, const char* utf8) {
  ASSERT_TRUE(program.waitForText(utf8, visitPatience)) << "never shown: " << utf8;
}

// Back at the top menu with the highlight on [2]: [4] ends the program and gives the terminal
// back as it was.
void quitAndGiveTheTerminalBack(PtyRunner& program) {
  ASSERT_NO_FATAL_FAILURE(quitFromTopMenu(program));
  EXPECT_TRUE(program.echoOn());
  EXPECT_TRUE(program.canonicalOn());
  EXPECT_TRUE(program.cursorShownLast());
}

// The sample has five subjects, elective sets A, B and C and an option: nine rows to pass.
void confirmEveryColumn(PtyRunner& program, const char* title) {
  ASSERT_NO_FATAL_FAILURE(expectText(program, title));
  program.sendKeys(std::string(9, ' '));
  ASSERT_NO_FATAL_FAILURE(expectText(program, dialogPrompt));
  program.sendKeys("y");
}

// The title, [1] building the assignment, and [2] into the simulation menu.
void openSimulationMenuOfANewBuild(PtyRunner& program) {
  ASSERT_NO_FATAL_FAILURE(reachTopMenu(program));
  ASSERT_NO_FATAL_FAILURE(buildFromTopMenu(program));
  ASSERT_NO_FATAL_FAILURE(enterSimulationMenu(program));
}

TEST(DisplaysVisit, TheChartTheScorersAndTheClassListsOfTheSample) {
  ScopedTempDir folder;
  copySampleYearGroup();
  PtyRunner program(inFolder(folder));
  ASSERT_NO_FATAL_FAILURE(openSimulationMenuOfANewBuild(program));

  // [1]: width 5, the girls of the last class, then the first and the second; then all.
  program.sendKeys(ptyEnter);
  ASSERT_NO_FATAL_FAILURE(expectText(program, "刻み幅10"));
  program.sendKeys(keys({ptyDown, ptyRight}));
  ASSERT_NO_FATAL_FAILURE(expectText(program, "《８組女子キー・データ度数表示》"));
  program.sendKeys(ptyRight);
  ASSERT_NO_FATAL_FAILURE(expectText(program, "《１組女子キー・データ度数表示》"));
  program.sendKeys(ptyRight);
  ASSERT_NO_FATAL_FAILURE(expectText(program, "《２組女子キー・データ度数表示》"));
  program.sendKeys(keys({" ", ptyDown, ptyRight}));
  ASSERT_NO_FATAL_FAILURE(expectText(program, "《８組全体キー・データ度数表示》"));
  program.sendKeys(keys({" ", ptyEsc, " "}));
  ASSERT_NO_FATAL_FAILURE(expectText(program, simulationMenuLastItem));

  // [4] opens the submenu on its last item; [1] the class lists.
  program.sendKeys(keys({ptyDown, ptyDown, ptyDown, ptyEnter}));
  ASSERT_NO_FATAL_FAILURE(expectText(program, studentMenuLastItem));
  program.sendKeys(keys({ptyUp, ptyUp, ptyEnter}));
  ASSERT_NO_FATAL_FAILURE(confirmEveryColumn(program, "《各組の生徒の男女別表示》"));
  ASSERT_NO_FATAL_FAILURE(expectText(program, "１組"));
  ASSERT_NO_FATAL_FAILURE(expectText(program, "番 性 氏　　　　　名 キー"));
  program.sendKeys(keys({ptyDown, ptyRight, ptyRight}));
  ASSERT_NO_FATAL_FAILURE(expectText(program, "２組"));
  program.sendKeys(keys({" ", ptyLeft, ptyLeft}));
  ASSERT_NO_FATAL_FAILURE(expectText(program, "１組"));
  program.sendKeys(keys({ptyEsc, ptyEsc}));
  ASSERT_NO_FATAL_FAILURE(expectText(program, studentMenuLastItem));

  // [2]: the top scorers of classes 1 and 2, then the bottom scorers of class 1.
  program.sendKeys(keys({ptyDown, ptyEnter}));
  ASSERT_NO_FATAL_FAILURE(
      confirmEveryColumn(program, "《各組男女の得点上位者と得点下位者の表示》"));
  ASSERT_NO_FATAL_FAILURE(expectText(program, "下位者"));
  program.sendKeys(ptyRight);
  ASSERT_NO_FATAL_FAILURE(expectText(program, "１組"));
  ASSERT_NO_FATAL_FAILURE(expectText(program, "上位者"));
  program.sendKeys(ptyRight);
  ASSERT_NO_FATAL_FAILURE(expectText(program, "２組"));
  program.sendKeys(keys({" ", ptyDown, ptyRight}));
  ASSERT_NO_FATAL_FAILURE(expectText(program, "１組"));
  ASSERT_NO_FATAL_FAILURE(expectText(program, "下位者"));
  program.sendKeys(keys({" ", ptyEsc}));
  ASSERT_NO_FATAL_FAILURE(expectText(program, studentMenuLastItem));

  // Back to the simulation menu, to the top menu, and out.
  ASSERT_NO_FATAL_FAILURE(enterSimulationMenu(program));
  // The highlight stayed on [4].
  program.sendKeys(keys({ptyDown, ptyDown, ptyDown, ptyDown, ptyDown, ptyEnter}));
  ASSERT_NO_FATAL_FAILURE(quitAndGiveTheTerminalBack(program));
}

// The boys' page first, then down to the girls' and to all students', and Esc back to the menu.
void visitEverySexPage(PtyRunner& program, const char* boys, const char* girls, const char* all) {
  ASSERT_NO_FATAL_FAILURE(expectText(program, boys));
  program.sendKeys(ptyDown);
  ASSERT_NO_FATAL_FAILURE(expectText(program, girls));
  program.sendKeys(ptyDown);
  ASSERT_NO_FATAL_FAILURE(expectText(program, all));
  program.sendKeys(ptyEsc);
  ASSERT_NO_FATAL_FAILURE(expectText(program, simulationMenuLastItem));
}

TEST(DisplaysVisit, TotalsAndOldNewTableShowEveryPageAndGiveTheTerminalBack) {
  ScopedTempDir folder;
  copySampleYearGroup();
  PtyRunner program(inFolder(folder));
  ASSERT_NO_FATAL_FAILURE(openSimulationMenuOfANewBuild(program));

  program.sendKeys(keys({ptyDown, ptyEnter}));
  ASSERT_NO_FATAL_FAILURE(confirmEveryColumn(program, "《組毎の集計結果の表示》"));
  ASSERT_NO_FATAL_FAILURE(
      visitEverySexPage(program, "《男子集計》", "《女子集計》", "《全体集計》"));

  // The menu comes back on [2]; [3] is the next item.
  program.sendKeys(keys({ptyDown, ptyEnter}));
  ASSERT_NO_FATAL_FAILURE(visitEverySexPage(program, "《新・旧組別生徒数：男子》",
                                            "《新・旧組別生徒数：女子》",
                                            "《新・旧組別生徒数：全体》"));

  // From [3] up past [1] to [9], then [4] of the top menu.
  program.sendKeys(keys({ptyUp, ptyUp, ptyUp, ptyEnter}));
  ASSERT_NO_FATAL_FAILURE(quitAndGiveTheTerminalBack(program));
}

}  // namespace
