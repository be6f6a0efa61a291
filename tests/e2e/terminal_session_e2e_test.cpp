#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/text_encoding.h"
#include "support/command_run.h"
#include "support/locales.h"
#include "support/program_visit.h"
#include "support/pty_runner.h"
#include "support/temp_dir.h"
#include "support/tmux_terminal.h"

namespace {

// The program in a terminal that reads and types Shift-JIS.
PtyOptions inShiftJisTerminal(const ScopedTempDir& folder) {
  PtyOptions options = inFolder(folder);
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
  std::filesystem::remove("KOUTEN1.DAT");
  program.sendKeys("\r");
  ASSERT_NO_FATAL_FAILURE(expectShown(program, "作成し直しますか？（ｙ／ｎ）"));
  // ペ is 83 79 in Shift-JIS, and 79 alone would be "y".
  program.sendAtOnce(utf8ToCp932("ペ"));
  program.sendKeys("n");
  ASSERT_NO_FATAL_FAILURE(expectShown(program, topMenuLastItem));
  EXPECT_FALSE(std::filesystem::exists("KOUTEN1.DAT"));
  EXPECT_EQ(program.output().find(utf8ToCp932("新規作成中！！"),
                                  program.output().rfind(utf8ToCp932("作成し直しますか"))),
            std::string::npos);
}

constexpr const char* englishRefusal = "haruniwa: please start it in a terminal\n";
constexpr const char* japaneseRefusal = "haruniwa: 端末から起動してください\n";

// Without a terminal on standard input and output the program draws nothing: one line on
// standard error, in the language and encoding of the locale, and status 1.
TEST(NoTerminal, StartedWithoutATerminalItSaysSoAndEnds) {
  ScopedTempDir folder;
  copySampleYearGroup();
  bool haveLocales = buildJapaneseLocales(folder.path() + "/locales");
  const std::string locales = "LOCPATH=" + folder.path() + "/locales";
  const struct {
    const char* locale;
    std::vector<std::string> environment;
    std::string refusal;
  } cases[] = {
      {"C", {"LC_ALL=", "LC_MESSAGES=", "LANG=C"}, englishRefusal},
      {"C.UTF-8", {"LC_ALL=", "LC_MESSAGES=", "LANG=C.UTF-8"}, englishRefusal},
      {"ja_JP.UTF-8", {"LC_ALL=", "LC_MESSAGES=", "LANG=ja_JP.UTF-8"}, japaneseRefusal},
      {"LC_ALL over LANG", {"LC_ALL=ja_JP.UTF-8", "LANG=C"}, japaneseRefusal},
      {"ja_JP.SJIS", {"LC_ALL=", "LC_MESSAGES=", "LANG=ja_JP.SJIS"}, utf8ToCp932(japaneseRefusal)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    if (!haveLocales && c.refusal != englishRefusal) continue;
    std::vector<std::string> environment = c.environment;
    environment.insert(environment.end(), {locales, "TERM=xterm"});
    CommandResult result = runCommand({HARUNIWA_BINARY}, environment);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.refusal);
  }
  // Its output into a file, with a terminal to type on.
  CommandResult intoFile =
      runCommand({"script", "-qec", std::string(HARUNIWA_BINARY) + " > out.txt", "/dev/null"},
                 {"LC_ALL=", "LANG=C", "TERM=xterm"});
  EXPECT_EQ(intoFile.status, 1);
  EXPECT_EQ(readFileBytes("out.txt"), "");
}

// A terminal that cannot place the cursor is no terminal for a full screen.
TEST(NoTerminal, ADumbTerminalOrNoneNamedIsRefusedBeforeAnythingIsDrawn) {
  for (const char* term : {"TERM=dumb", "TERM="}) {
    SCOPED_TRACE(term);
    ScopedTempDir folder;
    copySampleYearGroup();
    PtyOptions options = inFolder(folder);
    options.environment = {term};
    PtyRunner program(options);
    EXPECT_EQ(program.waitForExit(visitPatience), 1);
    EXPECT_EQ(program.output(), "haruniwa: please start it in a terminal\r\n");
  }
}

// The row of a whole-screen capture, as tmux writes it with its attributes.
std::string rowOf(const std::string& screen, int row) {
  std::size_t start = 0;
  for (int r = 1; r < row; ++r) start = screen.find('\n', start) + 1;
  return screen.substr(start, screen.find('\n', start) - start);
}

// Under NO_COLOR no colour reaches the terminal, and the menu's highlight is still plain to
// see: reverse and bold, on its item alone.
TEST(NoColour, TheHighlightIsReverseAndBoldAndNothingIsColoured) {
  ScopedTempDir folder;
  copySampleYearGroup();
  TmuxTerminal terminal(folder.path(), "NO_COLOR=1 exec $HARUNIWA");
  ASSERT_TRUE(terminal.waitForText("リターン・キーを押して下さい。", visitPatience));
  terminal.sendKeys({"Enter"});
  ASSERT_TRUE(terminal.waitForText("[4] 終          了", visitPatience));
  terminal.sendKeys({"Down"});
  std::string screen = terminal.screen();
  for (int look = 0; look < 100 && rowOf(screen, 4).find("\033[1;7m") == std::string::npos; ++look)
    screen = terminal.screen();
  EXPECT_NE(rowOf(screen, 4).find("\033[1;7m[2]"), std::string::npos) << screen;
  for (int row : {3, 5, 6}) EXPECT_EQ(rowOf(screen, row).find("\033[1;7m"), std::string::npos);
  // tmux names the default colours after every reset; they are no colour.
  for (const char* reset : {"\033[39m", "\033[49m"})
    for (std::size_t at; (at = screen.find(reset)) != std::string::npos;) screen.erase(at, 5);
  for (const char* colour : {"\033[3", "\033[4", ";3", ";4"})
    EXPECT_EQ(screen.find(colour), std::string::npos) << colour << "\n" << screen;
}

}  // namespace
