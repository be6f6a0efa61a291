#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/program_visit.h"
#include "support/pty_runner.h"
#include "support/rank_records.h"
#include "support/temp_dir.h"

namespace {

// The importer's exit status, its standard output and standard error kept in files.
int runImporter(const std::string& arguments) {
  std::string command =
      std::string("'") + HARUNIWA_IMPORT_BINARY + "' " + arguments + " >import.out 2>import.err";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// As a spreadsheet saves "CSV UTF-8": a byte-order mark, CR LF, names with a blank quoted.
std::string spreadsheetExport() {
  std::string csv =
      "\xEF\xBB\xBF\"組\",\"番\",\"性別\",\"氏名\",\"国語\",\"数学\",\"A:音楽\",\"A:美術\","
      "\"ふりがな\"\r\n";
  const char* const names[] = {"山田 太郎", "佐藤 花子", "鈴木 一郎", "高橋 陽子",
                               "田中 健",   "伊藤 愛",   "渡辺 翔",   "中村 彩"};
  const char* const kana[] = {"やまだ たろう",   "さとう はなこ", "すずき いちろう",
                              "たかはし ようこ", "たなか けん",   "いとう あい",
                              "わたなべ しょう", "なかむら あや"};
  for (int i = 0; i < 8; ++i) {
    csv += std::to_string(i % 2 + 1) + "," + std::to_string(i / 2 + 1) + "," +
           (i % 4 < 2 ? "男" : "女") + ",\"" + names[i] + "\"," + std::to_string(50 + i * 5) + "," +
           std::to_string(80 - i * 3) + ".5," + (i % 2 ? "○" : "") + "," + (i % 2 ? "" : "○") +
           ",\"" + kana[i] + "\"\r\n";
  }
  return csv;
}

TEST(ImportEndToEnd, KeepsItsStreamsApartAsPackagingExpects) {
  ScopedTempDir folder;
  EXPECT_EQ(runImporter("--version"), 0);
  EXPECT_EQ(readFileBytes("import.out"), "haruniwa-import Ver.2.06\n");
  EXPECT_EQ(runImporter("--help"), 0);
  EXPECT_EQ(readFileBytes("import.out").rfind("usage: haruniwa-import", 0), 0u);
  EXPECT_EQ(readFileBytes("import.err"), "");
  EXPECT_EQ(runImporter("--no-such-option"), 2);
  EXPECT_EQ(readFileBytes("import.out"), "");
  // The wrong argument is named on a line of its own, the usage on the next.
  std::string err = readFileBytes("import.err");
  EXPECT_EQ(
      err.rfind("haruniwa-import: unknown option '--no-such-option'\nusage: haruniwa-import", 0),
      0u);
  EXPECT_EQ(err.find('\n', err.find('\n') + 1), err.size() - 1);
}

// What the importer writes, haruniwa takes: it reaches the top menu and builds an assignment.
TEST(ImportEndToEnd, ASpreadsheetExportBecomesAYearGroupTheProgramBuildsOn) {
  ScopedTempDir folder;
  writeFileBytes("名簿.csv", spreadsheetExport());
  ASSERT_EQ(runImporter("名簿.csv --key-from 国語,数学"), 0) << readFileBytes("import.err");
  ASSERT_TRUE(std::filesystem::exists("HARUNIWA.DAT"));

  PtyRunner program(inFolder(folder));
  ASSERT_NO_FATAL_FAILURE(reachTopMenu(program));
  ASSERT_NO_FATAL_FAILURE(buildFromTopMenu(program));
  EXPECT_EQ(recordTokens("KOUTEN4.DAT").size(), 8u);
  program.sendKeys(keys({ptyDown, ptyDown, ptyDown, ptyEnter}));
  EXPECT_EQ(program.waitForExit(visitPatience), 0);
}

}  // namespace
