#include <gtest/gtest.h>

#include <string>

#include "support/program_visit.h"
#include "support/pty_runner.h"
#include "support/temp_dir.h"

namespace {

// A faulty file keeps the simulation menu shut until it is mended; then the menu checks the
// assignment, asks before output and writes HAIRYO.TXT. The whole year in one class cannot be
// met by two classes. Both files are UTF-8, as an editor may save them, the first with a
// byte-order mark.
TEST(HairyoVisit, FaultsFirstThenTheCheckTheQuestionAndTheFile) {
  ScopedTempDir folder;
  writeFileBytes("HARUNIWA.DAT", dosText(smallYearGroup));
  writeFileBytes("HAIRYO.DEF", "\xEF\xBB\xBF離れる 1-01\n");
  PtyRunner program(inFolder(folder));
  ASSERT_NO_FATAL_FAILURE(reachTopMenu(program));
  ASSERT_NO_FATAL_FAILURE(buildFromTopMenu(program));
  program.sendKeys(keys({ptyDown, ptyEnter}));
  ASSERT_TRUE(program.waitForText("HAIRYO.DEF の次の行に誤りがあります。", visitPatience));
  ASSERT_TRUE(program.waitForText("「離れる」は分かりません。", visitPatience));
  program.sendKeys(" ");
  ASSERT_TRUE(program.waitForText(topMenuLastItem, visitPatience));

  writeFileBytes("HAIRYO.DEF", "一緒 1-01 1-02 1-03 2-01 2-02 2-03\n");
  program.sendKeys(ptyEnter);
  ASSERT_TRUE(program.waitForText("[0] 配   慮    確   認", visitPatience));
  ASSERT_TRUE(
      program.waitForText("配慮の条件に合わない所が 1 件あります。（[0] で確認）", visitPatience));
  program.sendKeys(keys({ptyUp, ptyEnter}));
  ASSERT_TRUE(program.waitForText("《配慮の確認》", visitPatience));
  ASSERT_TRUE(program.waitForText("1行目 一緒", visitPatience));
  program.sendKeys(ptyEsc);
  ASSERT_TRUE(program.waitForText(simulationMenuLastItem, visitPatience));

  // [6] saves, [7] asks (no keeps the output on offer), y opens the output menu, whose [4]
  // writes the file.
  program.sendKeys(repeated(ptyDown, 6) + std::string(ptyEnter));
  ASSERT_TRUE(program.waitForText("更新中！！", visitPatience));
  ASSERT_TRUE(program.waitForText(simulationMenuLastItem, visitPatience));
  // A "y" typed with the keys that chose [7] does not answer the question: n does.
  program.sendAtOnce(repeated(ptyDown, 6) + std::string(ptyEnter) + "y");
  ASSERT_TRUE(program.waitForText("このまま出力しますか？（ｙ／ｎ）", visitPatience));
  program.sendKeys("n");
  ASSERT_TRUE(program.waitForText(simulationMenuLastItem, visitPatience));
  program.sendKeys(repeated(ptyDown, 6) + std::string(ptyEnter));
  ASSERT_TRUE(program.waitForText("このまま出力しますか？（ｙ／ｎ）", visitPatience));
  program.sendKeys("y");
  ASSERT_TRUE(program.waitForText("[5] 前ﾒﾆｭｰ画面へ", visitPatience));
  program.sendKeys(repeated(ptyDown, 3) + std::string(ptyEnter));
  ASSERT_TRUE(program.waitForText("結果出力中！！", visitPatience));
  ASSERT_TRUE(program.waitForText("[5] 前ﾒﾆｭｰ画面へ", visitPatience));
  program.sendKeys(keys({ptyDown, ptyEnter}));
  ASSERT_TRUE(program.waitForText(simulationMenuLastItem, visitPatience));
  program.sendKeys(repeated(ptyDown, 8) + std::string(ptyEnter));
  ASSERT_NO_FATAL_FAILURE(quitFromTopMenu(program));

  std::string written = readFileBytes("HAIRYO.TXT");
  EXPECT_EQ(written.substr(0, written.find("1-01")), dosText("配慮の確認\n1 一緒 × "));
  EXPECT_TRUE(written.ends_with(dosText("計 ○ 0 × 1\n")));
}

}  // namespace
