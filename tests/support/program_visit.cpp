/*
 * Drives the program in turns: keys go out, then a wait for text shows that the next screen has
 * come. The runner searches only past its last match, so a menu already seen cannot satisfy a
 * later wait, and the helpers must follow the order of the screens.
 */
#include "support/program_visit.h"

#include <gtest/gtest.h>

#include <string>

std::string keys(std::initializer_list<std::string_view> sequence) {
  std::string bytes;
  for (std::string_view key : sequence) bytes += key;
  return bytes;
}

std::string repeated(std::string_view key, int times) {
  std::string bytes;
  for (int i = 0; i < times; ++i) bytes += key;
  return bytes;
}

PtyOptions inFolder(const ScopedTempDir& folder) {
  PtyOptions options;
  options.workingDirectory = folder.path();
  return options;
}

void reachTopMenu(PtyRunner& program, std::string_view titleKey) {
  ASSERT_TRUE(program.waitForText("リターン・キーを押して下さい。", visitPatience));
  program.sendKeys(titleKey);
  ASSERT_TRUE(program.waitForText(topMenuLastItem, visitPatience));
}

void buildFromTopMenu(PtyRunner& program) {
  program.sendKeys(ptyEnter);
  ASSERT_TRUE(program.waitForText("新規作成中！！", visitPatience));
  ASSERT_TRUE(program.waitForText(topMenuLastItem, visitPatience));
}

void enterSimulationMenu(PtyRunner& program) {
  program.sendKeys(keys({ptyDown, ptyEnter}));
  ASSERT_TRUE(program.waitForText(simulationMenuLastItem, visitPatience));
}

void enterSimulationMenuAndSave(PtyRunner& program) {
  // A failed ASSERT returns only from the function it stands in; this wrapper stops the caller as
  // well.
  ASSERT_NO_FATAL_FAILURE(enterSimulationMenu(program));
  // Five downs move the highlight from [1] to [6].
  program.sendKeys(keys({ptyDown, ptyDown, ptyDown, ptyDown, ptyDown, ptyEnter}));
  ASSERT_TRUE(program.waitForText("更新中！！", visitPatience));
  ASSERT_TRUE(program.waitForText(simulationMenuLastItem, visitPatience));
}

void quitFromTopMenu(PtyRunner& program) {
  // This needs a menu drawn since the last match. Right after buildFromTopMenu, which has already
  // matched it, the wait would look for another drawing.
  ASSERT_TRUE(program.waitForText(topMenuLastItem, visitPatience));
  program.sendKeys(keys({ptyDown, ptyDown, ptyEnter}));
  EXPECT_EQ(program.waitForExit(visitPatience), 0);
}

void quitFromSimulationMenu(PtyRunner& program) {
  program.sendKeys(keys({ptyUp, ptyEnter}));
  quitFromTopMenu(program);
}
