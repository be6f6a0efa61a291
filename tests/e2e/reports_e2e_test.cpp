/*
 * Checks that the reports written through the menus are byte for byte those the report functions
 * write when called directly. One visit builds and saves an assignment and writes the reports into
 * a first folder. The test then loads that folder's student and rank files into its own process,
 * writes the same reports into a second folder and compares the pairs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "assignment/class_statistics.h"
#include "assignment/rank_file.h"
#include "reports/reports.h"
#include "students/data_file.h"
#include "students/student_table.h"
#include "support/program_visit.h"
#include "support/pty_runner.h"
#include "support/report_fixture.h"
#include "support/temp_dir.h"

namespace {

// The last item is [4] only while there is no HAIRYO.DEF; with one, the way back is [5].
const char* const outputMenuLast = "[4] 前ﾒﾆｭｰ画面へ     ";
// The digit in the LaTeX names is the flag handed to the writers in the test below.
const char* const reportFiles[] = {"KUMIWAKE.TXT", "KUMIWAKE.K3",  "KUMIWAL0.TEX",
                                   "KUMIWAP0.TEX", "KUMIWAL1.TEX", "KUMIWAP1.TEX"};

// One output menu item: the notice, then the menu again.
void writeFromOutputMenu(PtyRunner& program, std::string_view moveAndChoose) {
  program.sendKeys(moveAndChoose);
  ASSERT_TRUE(program.waitForText("結果出力中！！", visitPatience));
  ASSERT_TRUE(program.waitForText(outputMenuLast, visitPatience));
}

void writeLatexFromOutputMenu(PtyRunner& program, std::string_view moveAndChoose,
                              std::string_view answer) {
  program.sendKeys(moveAndChoose);
  ASSERT_TRUE(program.waitForText("（ｙ／ｎ）", visitPatience));
  writeFromOutputMenu(program, answer);
}

// The sample year group: a new assignment, saved unchanged, then every report from the output
// menu, the LaTeX pair with and without furigana.
void runVisit(const ScopedTempDir& folder) {
  PtyRunner program(inFolder(folder));
  ASSERT_NO_FATAL_FAILURE(reachTopMenu(program));
  ASSERT_NO_FATAL_FAILURE(buildFromTopMenu(program));
  ASSERT_NO_FATAL_FAILURE(enterSimulationMenuAndSave(program));
  // Six times down from [1] is [7], the output menu.
  program.sendKeys(keys({ptyDown, ptyDown, ptyDown, ptyDown, ptyDown, ptyDown, ptyEnter}));
  ASSERT_TRUE(program.waitForText(outputMenuLast, visitPatience));

  // The highlight stays on the item last chosen, so the moves are relative: [1], down to [2], down
  // to [3], then [3] again with the other answer.
  writeFromOutputMenu(program, ptyEnter);
  writeFromOutputMenu(program, keys({ptyDown, ptyEnter}));
  writeLatexFromOutputMenu(program, keys({ptyDown, ptyEnter}), "n");
  writeLatexFromOutputMenu(program, ptyEnter, "y");
  ASSERT_NO_FATAL_FAILURE(enterSimulationMenu(program));
  ASSERT_NO_FATAL_FAILURE(quitFromSimulationMenu(program));
}

TEST(ReportsVisit, OutputMenuWritesEveryReportOfTheSavedAssignment) {
  ScopedTempDir folder;
  copySampleYearGroup();
  runVisit(folder);
  // A fatal assertion inside runVisit leaves only that function, so the test has to stop itself
  // here.
  if (HasFatalFailure()) return;
  for (const char* name : reportFiles) ASSERT_TRUE(std::filesystem::exists(name)) << name;

  // The same table in this process, as the menu had it after the save.
  releaseStudentTable();
  // The calls pass no table between them: they work on state shared by the process, so the order
  // matters, with the students loaded before the ranks and the statistics computed before any
  // report.
  ASSERT_EQ(validateStudentFile("HARUNIWA.DAT"), 0);
  allocateStudentTable();
  loadStudentFile("HARUNIWA.DAT");
  loadRankFile("KOUTEN.DAT");
  ASSERT_EQ(computeClassStatistics(), 0);
  // Relative names now lead to this new folder, so both data files had to be loaded before it and
  // the writers below cannot overwrite the program's reports.
  ScopedTempDir expected;
  writeTextReport("KUMIWAKE.TXT");
  writeK3Report("KUMIWAKE.K3");
  writeLatexLandscape("KUMIWAL0.TEX", 0);
  writeLatexPortrait("KUMIWAP0.TEX", 0);
  writeLatexLandscape("KUMIWAL1.TEX", 1);
  writeLatexPortrait("KUMIWAP1.TEX", 1);
  for (const char* name : reportFiles)
    EXPECT_TRUE(sameBytes(readFileBytes(folder.path() + "/" + name), readFileBytes(name))) << name;
}

}  // namespace
