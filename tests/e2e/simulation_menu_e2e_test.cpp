#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "support/pty_runner.h"
#include "support/temp_dir.h"

namespace {

using std::chrono::milliseconds;

constexpr milliseconds patience{5000};

const char* const yearGroup =
    "# 組 番 性 氏名 キー 国語 数学\n"
    "$ 1 1 0 青木 72 70 74\n"
    "$ 1 2 1 井上 65.5 60 71\n"
    "$ 1 3 0 上田 58 55 61\n"
    "$ 2 1 1 江藤 81 80 82\n"
    "$ 2 2 0 小川 49.25 50 48.5\n"
    "$ 2 3 1 加藤 60 62 58\n";

std::string keys(std::initializer_list<std::string_view> sequence) {
  std::string bytes;
  for (std::string_view key : sequence) bytes += key;
  return bytes;
}

std::string afterTitleLine(const std::string& bytes) { return bytes.substr(bytes.find('\n') + 1); }

TEST(SimulationMenuVisit, SavingAnUncorrectedAssignmentWritesItUnchanged) {
  ScopedTempDir folder;
  writeFileBytes("HARUNIWA.DAT", dosText(yearGroup));
  PtyOptions options;
  options.workingDirectory = folder.path();
  PtyRunner program(options);

  ASSERT_TRUE(program.waitForText("リターン・キーを押して下さい。", patience));
  program.sendKeys("\r");
  ASSERT_TRUE(program.waitForText("[4] 終          了 ", patience));
  // [1] builds the assignment at once when no rank file exists.
  program.sendKeys(keys({ptyEnter}));
  ASSERT_TRUE(program.waitForText("[4] 終          了 ", patience));
  ASSERT_TRUE(std::filesystem::exists("KOUTEN4.DAT"));

  program.sendKeys(keys({ptyDown, ptyEnter}));
  ASSERT_TRUE(program.waitForText("[9] 初期メニュー画面へ ", patience));
  program.sendKeys(keys({ptyDown, ptyDown, ptyDown, ptyDown, ptyDown, ptyEnter}));
  ASSERT_TRUE(program.waitForText("更新中！！", patience));
  ASSERT_TRUE(program.waitForText("[9] 初期メニュー画面へ ", patience));
  // The highlight is back on [1]; up wraps to [9].
  program.sendKeys(keys({ptyUp, ptyEnter}));
  ASSERT_TRUE(program.waitForText("[4] 終          了 ", patience));
  program.sendKeys(keys({ptyDown, ptyDown, ptyEnter}));
  EXPECT_EQ(program.waitForExit(patience), 0);

  std::string saved = readFileBytes("KOUTEN.DAT");
  EXPECT_EQ(saved.substr(0, saved.find('\n') + 1),
            dosText("% 『はるのにわ』 Ver.2.06 KOUTEN.DAT\n"));
  EXPECT_EQ(afterTitleLine(saved), afterTitleLine(readFileBytes("KOUTEN4.DAT")));
  // The table read from KOUTEN4.DAT is already in saving order.
  EXPECT_EQ(afterTitleLine(readFileBytes("NOSORT.DAT")), afterTitleLine(saved));
}

}  // namespace
