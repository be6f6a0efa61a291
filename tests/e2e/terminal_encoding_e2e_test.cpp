/*
 * Checks that a two-byte Shift-JIS character typed at a yes/no question is not split into bytes
 * that answer it. The test builds the assignment once, deletes one result so that the program asks
 * before rebuilding, types the character and then declines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/text_encoding.h"
#include "support/locales.h"
#include "support/program_visit.h"
#include "support/pty_runner.h"
#include "support/temp_dir.h"

namespace {

// The program in a terminal that reads and types Shift-JIS.
PtyOptions inShiftJisTerminal(const ScopedTempDir& folder) {
  PtyOptions options = inFolder(folder);
  // LOCPATH must name the folder the test builds the locales in, before the program starts.
  options.environment = {"LOCPATH=" + folder.path() + "/locales", "LANG=ja_JP.SJIS"};
  return options;
}

void expectShown(PtyRunner& program, const char* utf8) {
  ASSERT_TRUE(program.waitForText(utf8ToCp932(utf8), visitPatience)) << "never shown: " << utf8;
}

TEST(ShiftJisTerminal, ADoubleByteCharacterTypedIsOneKeyAndAnswersNoQuestion) {
  ScopedTempDir folder;
  copySampleYearGroup();
  if (!buildJapaneseLocales(folder.path() + "/locales")) GTEST_SKIP() << "no localedef for ja_JP";
  PtyRunner program(inShiftJisTerminal(folder));
  ASSERT_NO_FATAL_FAILURE(expectShown(program, "リターン・キーを押して下さい。"));
  program.sendKeys("\r");
  ASSERT_NO_FATAL_FAILURE(expectShown(program, topMenuLastItem));
  program.sendKeys("\r");
  ASSERT_NO_FATAL_FAILURE(expectShown(program, "新規作成中！！"));
  ASSERT_NO_FATAL_FAILURE(expectShown(program, topMenuLastItem));
  // With one built file gone, RETURN on the same item brings up the rebuild question.
  std::filesystem::remove("KOUTEN1.DAT");
  program.sendKeys("\r");
  ASSERT_NO_FATAL_FAILURE(expectShown(program, "作成し直しますか？（ｙ／ｎ）"));
  // ペ is 83 79 in Shift-JIS, and 79 alone would be "y".
  program.sendAtOnce(utf8ToCp932("ペ"));
  program.sendKeys("n");
  ASSERT_NO_FATAL_FAILURE(expectShown(program, topMenuLastItem));
  EXPECT_FALSE(std::filesystem::exists("KOUTEN1.DAT"));
  // The search starts at the last question because the first build has already shown this text.
  EXPECT_EQ(program.output().find(utf8ToCp932("新規作成中！！"),
                                  program.output().rfind(utf8ToCp932("作成し直しますか"))),
            std::string::npos);
}

}  // namespace
