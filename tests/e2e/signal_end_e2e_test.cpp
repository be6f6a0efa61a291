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

std::vector<std::string> rowsOf(const std::string& screen) {
  std::vector<std::string> rows;
  std::istringstream lines(screen);
  for (std::string row; std::getline(lines, row);) rows.push_back(row);
  return rows;
}

// The row as the default attributes show it: tmux opens a row after a coloured one with
// resets, and they say nothing.
std::string withoutResets(std::string row) {
  for (const char* reset : {"\033[0m", "\033[39m", "\033[49m"})
    for (std::size_t at; (at = row.find(reset)) != std::string::npos;)
      row.erase(at, std::string(reset).size());
  return row;
}

// The shell that started the program writes its prompt where the program left the cursor:
// on the row under the top menu's last (the hint on row 24), from the first column, in the
// terminal's own colours, not inside the menu box and not blinking.
TEST(SignalEndEndToEnd, TheShellGoesOnOnACleanLineUnderTheScreen) {
  const struct {
    const char* end;
    int signalNumber;  // 0: Ctrl-C typed
  } cases[] = {{"Ctrl-C", 0},
               {"SIGTERM", SIGTERM},
               {"SIGHUP", SIGHUP},
               {"SIGQUIT", SIGQUIT},
               {"SIGSEGV", SIGSEGV}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    ScopedTempDir folder;
    writeFileBytes("HARUNIWA.DAT", dosText("# 組 番 性 氏名 キー 国語\n$ 1 1 0 山田 50 60\n"));
    TmuxTerminal terminal(folder.path(),
                          "trap : INT QUIT HUP TERM; ulimit -c 0; $HARUNIWA; printf 'PROMPT>'; "
                          "sleep 60");
    ASSERT_TRUE(terminal.waitForText("リターン・キーを押して下さい。", patience));
    terminal.sendKeys({"Enter"});
    ASSERT_TRUE(terminal.waitForText("[4] 終          了", patience));
    if (c.signalNumber == 0)
      terminal.sendKeys({"C-c"});
    else
      kill(terminal.childOfWindowProcess(), c.signalNumber);
    ASSERT_TRUE(terminal.waitForText("PROMPT>", patience));
    std::vector<std::string> rows = rowsOf(terminal.screen());
    ASSERT_GE(rows.size(), 25u);
    EXPECT_EQ(withoutResets(rows[24]), "PROMPT>");
  }
}

}  // namespace
