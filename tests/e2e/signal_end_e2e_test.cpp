#include <gtest/gtest.h>
#include <signal.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/tmux_terminal.h"

namespace {

using std::chrono::milliseconds;

constexpr milliseconds patience{10000};

// The rows of the terminal down to the last that shows anything.
std::vector<std::string> rowsOf(const std::string& text) {
  std::vector<std::string> rows;
  std::istringstream lines(text);
  for (std::string row; std::getline(lines, row);) rows.push_back(row);
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

const char* const validData = "# 組 番 性 氏名 キー 国語\n$ 1 1 0 山田 50 60\n";

// The shell wrote a line before the program started; whatever way the program ends, the
// shell's screen is back as it was, nothing of the program's left on it, and the shell goes
// on under its line. A message the program's screen showed as it ended follows on standard
// error.
TEST(SignalEndEndToEnd, TheShellsScreenComesBackAtEveryEnd) {
  const struct {
    const char* end;
    const char* data;     // nullptr: no HARUNIWA.DAT
    const char* dealing;  // KUMIWAKE.DEF, or nullptr for none
    int signalNumber;     // the signal that ends it, sent when no keys are given
    std::initializer_list<std::string_view> keys;  // typed at the top menu, which it waits for
    std::vector<std::string> after;  // the rows between the shell's line and its prompt
  } cases[] = {
      {"[4]", validData, nullptr, 0, {"Up", "Enter"}, {}},
      {"Ctrl-C", validData, nullptr, SIGINT, {"C-c"}, {}},
      {"SIGTERM", validData, nullptr, SIGTERM, {}, {}},
      {"SIGHUP", validData, nullptr, SIGHUP, {}, {}},
      {"SIGQUIT", validData, nullptr, SIGQUIT, {}, {}},
      {"SIGSEGV", validData, nullptr, SIGSEGV, {}, {}},
      {"a missing data file", nullptr, nullptr, 0, {}, {"haruniwa: HARUNIWA.DAT: cannot open"}},
      {"a dealing file too short",
       "# 組 番 性 氏名 キー 国語\n$ 1 1 0 山田 50 60\n$ 1 2 1 佐藤 55 70\n",
       "1\n",
       0,
       {"Enter"},
       {"haruniwa: KUMIWAKE.DEF: KUMIWAKE.DEF の行数が不足です。"}},
      {"an invalid data file",
       "# 組 番 性 氏名 キー 国語\n$ 1 1 0 山田 50\n",
       nullptr,
       0,
       {},
       {"haruniwa: HARUNIWA.DAT: HARUNIWA.DAT の次の$-行の生徒のデータ数が不正です。",
        "haruniwa: HARUNIWA.DAT:   1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    ScopedTempDir folder;
    if (c.data != nullptr) writeFileBytes("HARUNIWA.DAT", dosText(c.data));
    if (c.dealing != nullptr) writeFileBytes("KUMIWAKE.DEF", dosText(c.dealing));
    TmuxTerminal terminal(folder.path(),
                          "trap : INT QUIT HUP TERM; ulimit -c 0; echo BEFORE; $HARUNIWA; "
                          "printf 'PROMPT>'; sleep 60");
    ASSERT_TRUE(terminal.waitForText("リターン・キーを押して下さい。", patience));
    terminal.sendKeys({"Enter"});
    if (c.signalNumber != 0 || c.keys.size() != 0) {
      ASSERT_TRUE(terminal.waitForText("[4] 終          了", patience));
    }
    terminal.sendKeys(c.keys);
    if (c.keys.size() == 0 && c.signalNumber != 0)
      kill(terminal.childOfWindowProcess(), c.signalNumber);
    ASSERT_TRUE(terminal.waitForText("PROMPT>", patience));
    std::vector<std::string> rows = rowsOf(terminal.text());
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows.front(), "BEFORE");
    EXPECT_EQ(rows.back(), "PROMPT>");
    // Between them the program's messages, and for a signal the shell's word on it
    // ("Terminated").
    std::vector<std::string> between(rows.begin() + 1, rows.end() - 1);
    if (c.signalNumber != 0 && !between.empty()) between.pop_back();
    EXPECT_EQ(between, c.after);
  }
}

// [3] gives the shell its own screen while it runs, and takes the program's again after it.
TEST(SignalEndEndToEnd, TheShellOfTheTopMenuRunsOnTheShellsScreen) {
  ScopedTempDir folder;
  writeFileBytes("HARUNIWA.DAT", dosText(validData));
  TmuxTerminal terminal(folder.path(),
                        "echo BEFORE; SHELL=/bin/sh PS1='SHELL> ' $HARUNIWA; printf 'PROMPT>'; "
                        "sleep 60");
  ASSERT_TRUE(terminal.waitForText("リターン・キーを押して下さい。", patience));
  terminal.sendKeys({"Enter"});
  ASSERT_TRUE(terminal.waitForText("[4] 終          了", patience));
  terminal.sendKeys({"Down", "Down", "Enter"});
  ASSERT_TRUE(terminal.waitForText("SHELL>", patience));
  EXPECT_EQ(rowsOf(terminal.text()), (std::vector<std::string>{"BEFORE", "SHELL>"}));
  terminal.sendKeys({"exit", "Enter"});
  ASSERT_TRUE(terminal.waitForText("[4] 終          了", patience));
  EXPECT_EQ(terminal.text().find("BEFORE"), std::string::npos);
  terminal.sendKeys({"Down", "Enter"});
  ASSERT_TRUE(terminal.waitForText("PROMPT>", patience));
  EXPECT_EQ(rowsOf(terminal.text()),
            (std::vector<std::string>{"BEFORE", "SHELL> exit", "PROMPT>"}));
}

// Stopped from outside, the program gives the shell its screen back; continued with fg, it
// shows its own exactly as it was, colours, cursor and all, and goes on.
TEST(SignalEndEndToEnd, AStopGivesTheTerminalBackAndContinuingDrawsTheScreenAgain) {
  ScopedTempDir folder;
  writeFileBytes("HARUNIWA.DAT", dosText(validData));
  // A shell with job control, as a person has.
  TmuxTerminal terminal(folder.path(), "export HARUNIWA; PS1='SHELL> ' exec /bin/sh -i");
  ASSERT_TRUE(terminal.waitForText("SHELL>", patience));
  terminal.sendKeys({"$HARUNIWA", "Enter"});
  ASSERT_TRUE(terminal.waitForText("リターン・キーを押して下さい。", patience));
  terminal.sendKeys({"Enter"});
  ASSERT_TRUE(terminal.waitForText("[4] 終          了", patience));
  terminal.sendKeys({"Down"});
  std::string before = terminal.screen();
  kill(terminal.childOfWindowProcess(), SIGTSTP);
  ASSERT_TRUE(terminal.waitForText("Stopped", patience));
  EXPECT_EQ(terminal.text().find("[4] 終          了"), std::string::npos);
  terminal.sendKeys({"fg", "Enter"});
  std::string after;
  EXPECT_TRUE(terminal.waitForScreen(before, patience, after)) << before << "\n---\n" << after;
  // The highlight is still on [2]: Down, Down reaches [4].
  terminal.sendKeys({"Down", "Down", "Enter"});
  EXPECT_TRUE(terminal.waitForText("SHELL>", patience));
}

}  // namespace
