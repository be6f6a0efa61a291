#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "assignment/assignment_test_support.h"
#include "platform/text_encoding.h"
#include "support/pty_runner.h"
#include "support/temp_dir.h"

namespace {

using std::chrono::milliseconds;

constexpr milliseconds patience{5000};

const char* const builtFiles[] = {"KOUTEN1.DAT", "KOUTEN2.DAT", "KOUTEN3.DAT", "KOUTEN4.DAT",
                                  "BINDING.DEF"};

PtyOptions inFolder(const ScopedTempDir& folder) {
  PtyOptions options;
  options.workingDirectory = folder.path();
  return options;
}

void reachTopMenu(PtyRunner& program) {
  ASSERT_TRUE(program.waitForText("リターン・キーを押して下さい。", patience));
  program.sendKeys("\r");
  ASSERT_TRUE(program.waitForText("[4] 終          了 ", patience));
}

// [1] builds at once while no rank file exists; the next [1] asks first, keeps everything on
// N, and on Y builds again without touching the saved KOUTEN.DAT.
TEST(NewAssignmentEndToEnd, BuildsTheRankFilesAndAsksBeforeRebuilding) {
  ScopedTempDir folder;
  std::filesystem::copy_file(std::string(HARUNIWA_SOURCE_DIR) + "/examples/HARUNIWA.DAT",
                             "HARUNIWA.DAT");
  PtyRunner program(inFolder(folder));
  reachTopMenu(program);

  program.sendKeys(ptyEnter);
  ASSERT_TRUE(program.waitForText("新規作成中！！", patience));
  ASSERT_TRUE(program.waitForText("[4] 終          了 ", patience));
  for (const char* name : builtFiles) EXPECT_TRUE(std::filesystem::exists(name)) << name;
  EXPECT_EQ(recordTokens("KOUTEN4.DAT").size(), 320u);
  EXPECT_EQ(
      readFileBytes("KOUTEN4.DAT").rfind(dosText("% 『はるのにわ』 Ver.2.06 KOUTEN4.DAT\n"), 0),
      0u);

  const std::string saved = dosText("% 『はるのにわ』 Ver.2.06 KOUTEN.DAT\n");
  writeFileBytes("KOUTEN.DAT", saved);
  std::filesystem::remove("KOUTEN1.DAT");
  program.sendKeys(ptyEnter);
  ASSERT_TRUE(program.waitForText("作成し直しますか？（ｙ／ｎ）", patience));
  program.sendKeys("n");
  ASSERT_TRUE(program.waitForText("[4] 終          了 ", patience));
  EXPECT_FALSE(std::filesystem::exists("KOUTEN1.DAT"));

  program.sendKeys(ptyEnter);
  ASSERT_TRUE(program.waitForText("作成し直しますか？（ｙ／ｎ）", patience));
  program.sendKeys("Y");
  ASSERT_TRUE(program.waitForText("新規作成中！！", patience));
  ASSERT_TRUE(program.waitForText("[4] 終          了 ", patience));
  EXPECT_TRUE(std::filesystem::exists("KOUTEN1.DAT"));
  EXPECT_EQ(readFileBytes("KOUTEN.DAT"), saved);

  program.sendKeys(std::string(ptyDown) + std::string(ptyDown) + std::string(ptyDown) +
                   std::string(ptyEnter));
  EXPECT_EQ(program.waitForExit(patience), 0);
}

}  // namespace
