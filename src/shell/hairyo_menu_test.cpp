/*
 * Plays scripted keys to the simulation menu in a temporary folder and checks what HAIRYO.DEF adds
 * to it: the list of faults, the check item, the yellow line and the question before output. SetUp
 * builds an assignment of eight students, the test writes its HAIRYO.DEF, and then run plays a
 * visit or runUntilWaiting halts one so that the rows on the screen can be read. shownText names
 * the screens seen so far in order, and another SetUp between visits starts that record afresh.
 */
#include "shell/hairyo_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assignment/hairyo.h"
#include "assignment/new_assignment.h"
#include "console/sjis.h"
#include "platform/screen_sink.h"
#include "shell/simulation_menu.h"
#include "students/student_table.h"
#include "support/display_run.h"
#include "support/screen_test.h"
#include "support/scripted_visit.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"

namespace {

// Old class 1 in new class 1 and old class 2 in new class 2, four students each.
void buildAssignment() {
  std::vector<FixtureStudent> students;
  for (int c = 1; c <= 2; ++c)
    for (int n = 1; n <= 4; ++n)
      students.push_back({.newClass = c, .oldClass = c, .oldNumber = n, .sex = n % 2});
  buildStudentTable(TableLayout{}, students);
  // The menu loads its assignment from a file at the start of a visit, so the table in memory
  // alone would not do.
  saveAssignment("KOUTEN4.DAT");
}

// Of these three conditions two fail: 1-01 and 1-02 are both in class 1 though they should be
// apart, and 1-03 and 2-03 are in classes 1 and 2 though they should be together. 2-04 is in class
// 2 as fixed.
constexpr const char* twoUnmet = "離す 1-01 1-02\n一緒 1-03 2-03\n固定 2-04 2\n";
constexpr const char* allMet = "離す 1-01 2-02\n";

class HairyoMenuTest : public ScreenTest<WatchedScreen> {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    screen.clearShown();
    buildAssignment();
  }
  void TearDown() override {
    // The student table and hairyo are global and would otherwise carry over into the next test.
    releaseStudentTable();
    hairyo = {};
  }

  void run(const std::string& script) {
    EXPECT_TRUE(runScripted(keyboard, script, runSimulationMenu));
  }

  // Plays the script and stops where the program waits for the next key.
  void runUntilWaiting(const std::string& script) {
    playScript(keyboard, script);
    // The exception comes out of the wait for a key once the script has run out, so the visit is
    // left midway with its screen still up.
    EXPECT_THROW(runSimulationMenu(), ScriptExhausted);
    screenFlush();
  }

  ScopedTempDir directory;
};

TEST_F(HairyoMenuTest, FaultyFileIsListedAndTheVisitGoesNoFurther) {
  writeFileBytes("HAIRYO.DEF", dosText("離す 1-01 1-02\n離れる 1-01\n固定 1-01 9\n"));
  // The two faulty lines fit on one page, so a single key ends the visit before the menu is drawn.
  run("sp");
  EXPECT_EQ(screen.shownText(), "faults");
  writeFileBytes("HAIRYO.DEF", dosText(allMet));
  run("1>9");
  // The record was not cleared, so the first visit's listing stands before the menu of the second,
  // which read the corrected file.
  EXPECT_EQ(screen.shownText(), "faults sim1");
}

TEST_F(HairyoMenuTest, FaultsAreListedLineByLineAPageAtATime) {
  // Class 9 does not exist and the 8 is one field too many: two faults on one line, which take
  // three rows with the line itself.
  std::string text = "固定 1-01 9 8\n";
  for (int i = 0; i < 10; ++i) text += "離れる\n";
  writeFileBytes("HAIRYO.DEF", dosText(text));
  runUntilWaiting("");
  EXPECT_EQ(screen.rowText(1), " HAIRYO.DEF の次の行に誤りがあります。");
  const std::vector<std::string> firstRows = {
      "    1: 固定 1-01 9 8",
      "       固定する組「9」は 1 から 3 の組番号ではありません。",
      "       「8」は余分です。固定は 組-番 と組だけです。",
      "    2: 離れる",
      "       「離れる」は分かりません。行は 離す・一緒・固定・印 のどれかで始めます。",
  };
  for (int i = 0; i < 5; ++i) EXPECT_EQ(screen.rowText(3 + i), firstRows[i]);
  EXPECT_EQ(screen.rowText(24), " 何かキーを押すと続きを表示します。");
  // 23 rows: a line stays on one page with its faults, so the second page holds the last two.
  SetUp();
  runUntilWaiting("sp");
  EXPECT_EQ(screen.rowText(3), "   10: 離れる");
  EXPECT_EQ(screen.rowText(5), "   11: 離れる");
  EXPECT_EQ(screen.rowText(7), "");
  EXPECT_EQ(screen.rowText(24), " 何かキーを押すと初期メニューに戻ります。");
}

TEST_F(HairyoMenuTest, TheFileAddsTheCheckItemAndTheLineOfConditionsNotMet) {
  const struct {
    const char* file;  // nullptr: no HAIRYO.DEF
    const char* lastItem;
    const char* line;
  } cases[] = {
      {nullptr, "", ""},
      {allMet, "  [0] 配   慮    確   認", ""},
      {twoUnmet, "  [0] 配   慮    確   認",
       " 配慮の条件に合わない所が 2 件あります。（[0] で確認）"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file == nullptr ? "none" : c.file);
    // The cases share one folder, so the file of the case before has to go. Removing a file that
    // is not there is no error.
    std::filesystem::remove("HAIRYO.DEF");
    if (c.file != nullptr) writeFileBytes("HAIRYO.DEF", dosText(c.file));
    SetUp();
    runUntilWaiting("");
    EXPECT_EQ(screen.rowText(11), "  [9] 初期メニュー画面へ");
    EXPECT_EQ(screen.rowText(12).substr(0, std::string(c.lastItem).size()), c.lastItem);
    EXPECT_EQ(screen.rowText(16), c.line);
    if (*c.line != '\0') {
      EXPECT_EQ(screen.attributeAt(2, 16), yellow);
    }
  }
}

TEST_F(HairyoMenuTest, CheckScreenListsWhatIsNotMetAndReturnsOnEsc) {
  writeFileBytes("HAIRYO.DEF", dosText(twoUnmet));
  runUntilWaiting("1>10");
  const std::vector<std::string> rows = {
      "",
      "",
      "=>    1行目 離す",
      "                  1-01 生徒           １組",
      "                  1-02 生徒           １組",
      "      2行目 一緒",
      "                  1-03 生徒           １組",
      "                  2-03 生徒           ２組",
      "",
      "   条件に合っている所　離す 0／1　一緒 0／1　固定 1／1　印 0／0",
  };
  EXPECT_EQ(screen.rowText(1).find(" 《配慮の確認》 条件に合わない所 2 件／全 3 件"), 0u);
  // Screen rows count from 1 and the vector from 0. Its first two entries only keep the places of
  // rows 1 and 2.
  for (int i = 3; i <= 10; ++i) EXPECT_EQ(screen.rowText(i), rows[i - 1]) << "row " << i;
  EXPECT_EQ(screen.attributeAt(4, 3), red);
  EXPECT_EQ(screen.attributeAt(4, 10), plain);

  SetUp();
  // Nothing was exchanged on the check screen, so leaving the menu asks for no save.
  run("1>10 esc 10>9");
  EXPECT_EQ(screen.shownText(), "sim1 check sim10");
}

TEST_F(HairyoMenuTest, OutputAsksFirstWhileConditionsAreNotMet) {
  // Three drawings are expected for the first case: the first [7] asks, x makes it ask again, n
  // declines, and the second [7] asks once more before y opens the output menu.
  const struct {
    const char* file;
    const char* script;
    const char* shown;
    int questions;
  } cases[] = {
      // No keeps the output of the save on offer; the next [7] asks again.
      {twoUnmet, "1>6 1>7 x n 1>7 y 1>4 4>5 1>9", "sim1 sim1 hairyo? sim1 hairyo? out1 out4 sim1",
       3},
      {allMet, "1>6 1>7 1>4 4>5 1>9", "sim1 sim1 out1 out4 sim1", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    SetUp();
    ScopedTempDir caseDirectory;
    // SetUp saved its assignment in the folder used before; the new folder of this case needs its
    // own KOUTEN4.DAT.
    buildAssignment();
    writeFileBytes("HAIRYO.DEF", dosText(c.file));
    run(c.script);
    EXPECT_EQ(screen.shownText(), c.shown);
    EXPECT_NE(readFileBytes("HAIRYO.TXT").find("配慮の確認"_sj), std::string::npos);
    EXPECT_EQ(occurrences(screen.stream(), "HAIRYO.TXT を書きました。"_sj), 1);
    // Each answer that is not y or n redraws the question in place.
    EXPECT_EQ(occurrences(screen.stream(), std::string("\033[2;2H") +
                                               "配慮の条件に合わない所が 2 件あります。"
                                               "このまま出力しますか？（ｙ／ｎ）"_sj),
              c.questions);
  }
}

}  // namespace
