#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>

#include "support/program_visit.h"
#include "support/pty_runner.h"
#include "support/temp_dir.h"

namespace {

using std::chrono::milliseconds;

constexpr milliseconds patience{5000};

const char* const validData = "# 組 番 性 氏名 キー 国語\n$ 1 1 0 山田 50 60\n";

// The shell item starts /bin/sh, whatever the shell of the one who runs the tests.
PtyOptions withPlainShell(const ScopedTempDir& folder) {
  PtyOptions options = inFolder(folder);
  options.environment = {"SHELL=/bin/sh"};
  return options;
}

void expectTerminalGivenBack(const PtyRunner& program) {
  EXPECT_TRUE(program.echoOn());
  EXPECT_TRUE(program.canonicalOn());
  EXPECT_TRUE(program.cursorShownLast());
}

TEST(Startup, AMissingDataFileEndsWithStatusOneAndTheTerminalBack) {
  ScopedTempDir folder;
  PtyRunner program(withPlainShell(folder));
  // The file is looked for once the title has been seen.
  ASSERT_TRUE(program.waitForText("リターン・キーを押して下さい。", patience));
  program.sendKeys(" ");
  EXPECT_EQ(program.waitForExit(patience), 1);
  EXPECT_TRUE(program.waitForText("Can't open HARUNIWA.DAT", milliseconds(0)));
  expectTerminalGivenBack(program);
}

TEST(Startup, AnInvalidDataFileLeavesItsMessagesAndEndsWithStatusZero) {
  ScopedTempDir folder;
  writeFileBytes("HARUNIWA.DAT", dosText("# 組 番 性 氏名 キー 国語\n$ 1 1 0 山田 50\n"));
  PtyRunner program(withPlainShell(folder));
  ASSERT_TRUE(program.waitForText("リターン・キーを押して下さい。", patience));
  program.sendKeys("\r");
  EXPECT_EQ(program.waitForExit(patience), 0);
  EXPECT_TRUE(
      program.waitForText("HARUNIWA.DAT の次の$-行の生徒のデータ数が不正です。", milliseconds(0)));
  EXPECT_TRUE(program.waitForText("  1", milliseconds(0)));
  // Nothing clears the screen after the messages.
  std::string afterMessages = program.output().substr(program.output().rfind("不正です。"));
  EXPECT_EQ(afterMessages.find("\033[2J"), std::string::npos);
  expectTerminalGivenBack(program);
}

// From the start through the top menu's [3] into the shell, which runs on the terminal as it
// was: it echoes what is typed.
void enterTheShell(PtyRunner& program) {
  ASSERT_NO_FATAL_FAILURE(reachTopMenu(program, "x"));
  program.sendKeys(keys({ptyDown, ptyDown, ptyEnter}));
  program.sendKeys("echo shell-$((6*7))\r");
  ASSERT_TRUE(program.waitForText("shell-42", patience));
}

TEST(Startup, TheCommandInterpreterComesBackToTheMenuOnItsItem) {
  ScopedTempDir folder;
  writeFileBytes("HARUNIWA.DAT", dosText(validData));
  PtyRunner program(withPlainShell(folder));
  ASSERT_NO_FATAL_FAILURE(enterTheShell(program));
  program.sendKeys("exit\r");
  // Back in the menu the cursor is hidden again and the highlight is on [3].
  ASSERT_TRUE(program.waitForText("\033[?25l", patience));
  ASSERT_TRUE(program.waitForText("\033[0;7;35m[3] ＭＳ－ＤＯＳへ ", patience));
  program.sendKeys(keys({ptyDown, ptyEnter}));
  EXPECT_EQ(program.waitForExit(patience), 0);
  expectTerminalGivenBack(program);
}

TEST(Startup, AScreenMadeSmallerInTheShellIsAskedToGrowBeforeTheMenu) {
  ScopedTempDir folder;
  writeFileBytes("HARUNIWA.DAT", dosText(validData));
  PtyRunner program(withPlainShell(folder));
  ASSERT_NO_FATAL_FAILURE(enterTheShell(program));
  program.resize(70, 20);
  program.sendKeys("exit\r");
  ASSERT_TRUE(program.waitForText("at least 80 columns by 25 rows. (70 x 20)", patience));
  program.resize(80, 25);
  ASSERT_TRUE(program.waitForText("\033[0;7;35m[3] ＭＳ－ＤＯＳへ ", patience));
  program.sendKeys(keys({ptyDown, ptyEnter}));
  EXPECT_EQ(program.waitForExit(patience), 0);
}

TEST(Startup, QuittingFromTheTopMenuEndsWithStatusZero) {
  ScopedTempDir folder;
  writeFileBytes("HARUNIWA.DAT", dosText(validData));
  PtyRunner program(withPlainShell(folder));
  ASSERT_NO_FATAL_FAILURE(reachTopMenu(program, "x"));
  // Up from [1] wraps to [4].
  program.sendKeys(keys({ptyUp, ptyEnter}));
  EXPECT_EQ(program.waitForExit(patience), 0);
  expectTerminalGivenBack(program);
}

TEST(Startup, ASmallTerminalIsAskedToGrowFirst) {
  ScopedTempDir folder;
  writeFileBytes("HARUNIWA.DAT", dosText(validData));
  PtyOptions options = inFolder(folder);
  options.columns = 80;
  options.rows = 24;
  PtyRunner program(options);
  ASSERT_TRUE(program.waitForText("at least 80 columns by 25 rows. (80 x 24)", patience));
  program.resize(100, 24);
  ASSERT_TRUE(program.waitForText("(100 x 24)", patience));
  program.resize(100, 30);
  ASSERT_NO_FATAL_FAILURE(reachTopMenu(program, "x"));
}

TEST(Startup, AmbiguousCharactersKeepTheirTwoColumns) {
  for (bool wide : {false, true}) {
    ScopedTempDir folder;
    writeFileBytes("HARUNIWA.DAT", dosText(validData));
    PtyOptions options = inFolder(folder);
    options.answerAmbiguousWide = wide;
    PtyRunner program(options);
    ASSERT_NO_FATAL_FAILURE(reachTopMenu(program, "x"));
    // The terminal that draws the arrows narrow gets a blank after each.
    EXPECT_TRUE(program.waitForText(wide ? " ↓キー、↑キーで選択" : " ↓ キー、↑ キーで選択",
                                    milliseconds(0)))
        << "wide " << wide;
  }
}

// The signal comes at the top menu; the program ends by it, the terminal given back.
void expectEndBySignal(int signalNumber) {
  ScopedTempDir folder;
  writeFileBytes("HARUNIWA.DAT", dosText(validData));
  PtyRunner program(withPlainShell(folder));
  ASSERT_NO_FATAL_FAILURE(reachTopMenu(program, "x"));
  program.sendSignal(signalNumber);
  EXPECT_EQ(program.waitForExit(patience), 128 + signalNumber) << signalNumber;
  expectTerminalGivenBack(program);
}

TEST(Startup, EndingSignalsGiveTheTerminalBack) {
  for (int signalNumber : {SIGTERM, SIGHUP, SIGINT}) expectEndBySignal(signalNumber);
}

TEST(Startup, CrashSignalsGiveTheTerminalBackAndEndByTheSignal) {
  // No core file for these crashes on purpose.
  rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  for (int signalNumber : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
    expectEndBySignal(signalNumber);
}

TEST(Startup, CtrlCEndsTheProgramAtOnce) {
  ScopedTempDir folder;
  writeFileBytes("HARUNIWA.DAT", dosText(validData));
  PtyRunner program(withPlainShell(folder));
  ASSERT_NO_FATAL_FAILURE(reachTopMenu(program, "x"));
  program.sendKeys("\x03");
  EXPECT_EQ(program.waitForExit(patience), 128 + SIGINT);
  expectTerminalGivenBack(program);
}

}  // namespace
