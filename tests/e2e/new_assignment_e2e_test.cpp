#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/text_encoding.h"
#include "support/program_visit.h"
#include "support/pty_runner.h"
#include "support/rank_records.h"
#include "support/temp_dir.h"

namespace {

const char* const builtFiles[] = {"KOUTEN1.DAT", "KOUTEN2.DAT", "KOUTEN3.DAT", "KOUTEN4.DAT",
                                  "BINDING.DEF"};

// [1] builds at once while no rank file exists; the next [1] asks first, keeps everything on
// N, and on Y builds again without touching the saved KOUTEN.DAT.
TEST(NewAssignmentEndToEnd, BuildsTheRankFilesAndAsksBeforeRebuilding) {
  ScopedTempDir folder;
  copySampleYearGroup();
  PtyRunner program(inFolder(folder));
  ASSERT_NO_FATAL_FAILURE(reachTopMenu(program));
  ASSERT_NO_FATAL_FAILURE(buildFromTopMenu(program));
  for (const char* name : builtFiles) EXPECT_TRUE(std::filesystem::exists(name)) << name;
  EXPECT_EQ(recordTokens("KOUTEN4.DAT").size(), 320u);
  EXPECT_EQ(
      readFileBytes("KOUTEN4.DAT").rfind(dosText("% 『はるのにわ』 Ver.2.06 KOUTEN4.DAT\n"), 0),
      0u);

  const std::string saved = dosText("% 『はるのにわ』 Ver.2.06 KOUTEN.DAT\n");
  writeFileBytes("KOUTEN.DAT", saved);
  std::filesystem::remove("KOUTEN1.DAT");
  program.sendKeys(ptyEnter);
  ASSERT_TRUE(program.waitForText("作成し直しますか？（ｙ／ｎ）", visitPatience));
  program.sendKeys("n");
  ASSERT_TRUE(program.waitForText(topMenuLastItem, visitPatience));
  EXPECT_FALSE(std::filesystem::exists("KOUTEN1.DAT"));

  program.sendKeys(ptyEnter);
  ASSERT_TRUE(program.waitForText("作成し直しますか？（ｙ／ｎ）", visitPatience));
  program.sendKeys("Y");
  ASSERT_TRUE(program.waitForText("新規作成中！！", visitPatience));
  ASSERT_TRUE(program.waitForText(topMenuLastItem, visitPatience));
  EXPECT_TRUE(std::filesystem::exists("KOUTEN1.DAT"));
  EXPECT_EQ(readFileBytes("KOUTEN.DAT"), saved);

  program.sendKeys(std::string(ptyDown) + std::string(ptyDown) + std::string(ptyDown) +
                   std::string(ptyEnter));
  EXPECT_EQ(program.waitForExit(visitPatience), 0);
}

// KUMIWAKE.DEF as a named pipe holds the build at the dealing, after the ranking and before
// every later file: the notice has to be on the terminal by then, not after the work.
TEST(NewAssignmentEndToEnd, TheBusyNoticeShowsBeforeTheWorkIsDone) {
  ScopedTempDir folder;
  copySampleYearGroup();
  ASSERT_EQ(mkfifo("KUMIWAKE.DEF", 0600), 0);
  PtyRunner program(inFolder(folder));
  ASSERT_NO_FATAL_FAILURE(reachTopMenu(program));
  program.sendKeys(ptyEnter);
  ASSERT_TRUE(program.waitForText("新規作成中！！", visitPatience));
  EXPECT_FALSE(std::filesystem::exists("KOUTEN2.DAT"));
  EXPECT_FALSE(std::filesystem::exists("KOUTEN4.DAT"));

  // An empty pattern file: the built-in dealing, and the build goes on.
  int pattern = open("KUMIWAKE.DEF", O_WRONLY);
  ASSERT_GE(pattern, 0);
  close(pattern);
  ASSERT_TRUE(program.waitForText(topMenuLastItem, visitPatience));
  for (const char* name : builtFiles) EXPECT_TRUE(std::filesystem::exists(name)) << name;
  program.sendKeys(keys({ptyUp, ptyEnter}));
  EXPECT_EQ(program.waitForExit(visitPatience), 0);
}

}  // namespace
