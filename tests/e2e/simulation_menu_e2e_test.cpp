/*
 * Drives the program through a pseudo-terminal to check which assignment the simulation menu reads
 * and what it writes. Each test builds an assignment for the small year group from the top menu,
 * goes on to the simulation menu and compares the files left behind. One saves without correcting
 * anything, the other meets a damaged KOUTEN.DAT.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "support/program_visit.h"
#include "support/pty_runner.h"
#include "support/temp_dir.h"

namespace {

// Without a newline, npos + 1 wraps to 0 and the whole text comes back.
std::string afterTitleLine(const std::string& bytes) { return bytes.substr(bytes.find('\n') + 1); }

TEST(SimulationMenuVisit, SavingAnUncorrectedAssignmentWritesItUnchanged) {
  ScopedTempDir folder;
  writeFileBytes("HARUNIWA.DAT", dosText(smallYearGroup));
  PtyRunner program(inFolder(folder));
  ASSERT_NO_FATAL_FAILURE(reachTopMenu(program));
  ASSERT_NO_FATAL_FAILURE(buildFromTopMenu(program));
  ASSERT_TRUE(std::filesystem::exists("KOUTEN4.DAT"));
  ASSERT_NO_FATAL_FAILURE(enterSimulationMenuAndSave(program));
  ASSERT_NO_FATAL_FAILURE(quitFromSimulationMenu(program));

  std::string saved = readFileBytes("KOUTEN.DAT");
  // The title line names its own file, so it is checked here and left out of the comparisons
  // below.
  EXPECT_EQ(saved.substr(0, saved.find('\n') + 1),
            dosText("% 『はるのにわ』 Ver.2.06 KOUTEN.DAT\n"));
  EXPECT_EQ(afterTitleLine(saved), afterTitleLine(readFileBytes("KOUTEN4.DAT")));
  // The table read from KOUTEN4.DAT is already in saving order.
  EXPECT_EQ(afterTitleLine(readFileBytes("NOSORT.DAT")), afterTitleLine(saved));
}

// A KOUTEN.DAT cut inside a record, as a save cut short by a pulled stick leaves it: the
// program names it and what is wrong, offers the assignment as built, and writes nothing.
TEST(SimulationMenuVisit, ASavedAssignmentCutShortIsRefusedAndTheBuiltOneOffered) {
  ScopedTempDir folder;
  writeFileBytes("HARUNIWA.DAT", dosText(smallYearGroup));
  PtyRunner program(inFolder(folder));
  ASSERT_NO_FATAL_FAILURE(reachTopMenu(program));
  ASSERT_NO_FATAL_FAILURE(buildFromTopMenu(program));
  std::string built = readFileBytes("KOUTEN4.DAT");
  std::size_t fourthRecord = 0;
  // Each search starts one past the last hit, so four rounds end on the fourth $. Three records
  // stay whole and the fourth keeps 12 bytes, yet still counts: 4 of 6 in the message.
  for (int r = 0; r < 4; ++r) fourthRecord = built.find('$', fourthRecord + 1);
  const std::string cut = built.substr(0, fourthRecord + 12);
  writeFileBytes("KOUTEN.DAT", cut);

  program.sendKeys(keys({ptyDown, ptyEnter}));
  ASSERT_TRUE(
      program.waitForText("KOUTEN.DAT は HARUNIWA.DAT と合いません：生徒数 4／6", visitPatience));
  ASSERT_TRUE(program.waitForText("作成したままの組分け（KOUTEN4.DAT）を読みますか？（ｙ／ｎ）",
                                  visitPatience));
  program.sendKeys("y");
  ASSERT_TRUE(program.waitForText(simulationMenuLastItem, visitPatience));
  ASSERT_NO_FATAL_FAILURE(quitFromSimulationMenu(program));
  EXPECT_EQ(readFileBytes("KOUTEN.DAT"), cut);
  EXPECT_EQ(readFileBytes("KOUTEN4.DAT"), built);
  // A save also leaves NOSORT.DAT, as the test above shows.
  EXPECT_FALSE(std::filesystem::exists("NOSORT.DAT"));
}

}  // namespace
