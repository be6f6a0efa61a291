#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "support/temp_dir.h"
#include "support/tmux_terminal.h"

namespace {

using std::chrono::milliseconds;

constexpr milliseconds patience{10000};

// Made smaller than the old screen at the place the visit has reached, the terminal shows
// the request to enlarge it, and what is typed meanwhile does nothing (here a key that would
// act, then RETURN); made large again it shows the screen exactly as it was, colours, cursor
// and all.
void expectToSurviveAResize(TmuxTerminal& terminal, const char* place) {
  SCOPED_TRACE(place);
  std::string before = terminal.screen();
  terminal.resize(60, 20);
  ASSERT_TRUE(terminal.waitForText("at least 80 columns by 25 rows. (60", patience));
  terminal.sendKeys({"Down", "y", "Enter"});
  terminal.resize(79, 30);
  ASSERT_TRUE(terminal.waitForText("(79 x 30)", patience));
  terminal.resize(80, 25);
  std::string after;
  EXPECT_TRUE(terminal.waitForScreen(before, patience, after)) << before << "\n---\n" << after;
}

TEST(ResizeEndToEnd, EveryScreenComesBackAsItWasAfterTheTerminalWasTooSmall) {
  ScopedTempDir folder;
  copySampleYearGroup();
  TmuxTerminal terminal(folder.path(), "exec $HARUNIWA");
  ASSERT_TRUE(terminal.waitForText("リターン・キーを押して下さい。", patience));
  terminal.sendKeys({"Enter"});
  ASSERT_TRUE(terminal.waitForText("[4] 終          了", patience));
  ASSERT_NO_FATAL_FAILURE(expectToSurviveAResize(terminal, "top menu"));

  terminal.sendKeys({"Enter"});
  // The notice is gone too soon to be seen; the last file of the build says it is done.
  for (int look = 0; look < 500 && !std::filesystem::exists("KOUTEN4.DAT"); ++look)
    std::this_thread::sleep_for(milliseconds(20));
  ASSERT_TRUE(terminal.waitForText("[4] 終          了", patience));
  terminal.sendKeys({"Enter"});
  ASSERT_TRUE(terminal.waitForText("作成し直しますか？（ｙ／ｎ）", patience));
  ASSERT_NO_FATAL_FAILURE(expectToSurviveAResize(terminal, "yes/no question"));

  terminal.sendKeys({"n"});
  ASSERT_TRUE(terminal.waitForText("[4] 終          了", patience));
  terminal.sendKeys({"Down", "Enter"});
  ASSERT_TRUE(terminal.waitForText("[9] 初期メニュー画面へ", patience));
  ASSERT_NO_FATAL_FAILURE(expectToSurviveAResize(terminal, "simulation menu"));

  // The keys pressed while the request showed did nothing: the menu still has its highlight
  // on [1] and the visit goes on from there.
  terminal.sendKeys({"Up", "Enter"});
  ASSERT_TRUE(terminal.waitForText("[4] 終          了", patience));
}

}  // namespace
