/*
 * Plays key scripts into the column dialog on a virtual screen and checks the drawing, the
 * returned flags and the time taken. Each DialogRun builds its own student table and runs the
 * dialog inside its constructor. A script without the final y stops at a chosen point, so the
 * screen can be examined there, while a complete one ends with the flags in shown and a cleared
 * screen. Most scripts need one space for each row on offer: three subjects, sets A and B, and set
 * C and the option if present.
 */
#include "displays/column_visibility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "support/display_run.h"
#include "support/scripted_keyboard.h"
#include "support/table_fixture.h"
#include "support/virtual_screen.h"

namespace {

// Takes the first names of the list, so subjects must lie between 0 and 11; a larger number would
// read past its end.
TableLayout layoutWith(bool electiveC, bool option, int subjects = 3) {
  const std::vector<std::string> names = {"国語", "数学", "英語", "理科", "社会", "音楽",
                                          "美術", "技術", "家庭", "体育", "書写"};
  TableLayout layout;
  layout.subjects.assign(names.begin(), names.begin() + subjects);
  layout.electiveC = electiveC;
  layout.option = option;
  return layout;
}

struct DialogRun {
  VirtualScreen screen;
  ScriptedKeyboard keyboard;
  // Stays all zero when the script stops early, because the assignment happens only once the
  // dialog returns. Check finished before reading it.
  ColumnVisibility shown{};
  bool finished = false;

  // Runs the dialog of the totals display on the script; a script that stops early leaves
  // the dialog as it stands at that key.
  DialogRun(const TableLayout& layout, const char* script, int toggleColumn = 11) {
    buildStudentTable(layout, {{.newClass = 1}});
    finished = playDisplay(keyboard, script, [&] {
      shown = runColumnDialog("《組毎の集計結果の表示》"_sj, colourRed, toggleColumn);
    });
  }
};

TEST(ColumnDialog, DrawsEveryRowAtItsPlaceInItsColour) {
  // Seven spaces answer three subjects, sets A to C and the option. With no y or n after them, the
  // run stops at the confirmation with every row still drawn.
  DialogRun run(layoutWith(true, true), "sp*7");
  const VirtualScreen& s = run.screen;
  EXPECT_TRUE(s.cursorHidden());
  EXPECT_EQ(s.rowText(1), "  《組毎の集計結果の表示》");
  // The values are reverse, blink and colour; 31 is red, the colour passed in as titleColour.
  EXPECT_EQ(s.attributeAt(3, 1), (CellAttribute{true, false, 31}));
  EXPECT_EQ(s.rowText(2), "  科目および選択科目の得点の表示／非表示を指定します。");
  EXPECT_EQ(s.rowText(3), "  ↑↓キーで指定、スペースキーで次へ。");
  EXPECT_EQ(s.attributeAt(3, 3).colour, 36);
  EXPECT_EQ(s.rowText(4), "");
  const struct {
    int row;
    const char* text;
  } rows[] = {
      {5, "  【国語】〔表  示〕                      選択科目Ａ 〔表  示〕"},
      {6, "  【数学】〔表  示〕"},
      {7, "  【英語】〔表  示〕                      選択科目Ｂ 〔表  示〕"},
      {8, ""},
      {9, "                                          選択科目Ｃ 〔表  示〕"},
      {10, ""},
      {11, "                                          〔ｵﾌﾟｼｮﾝ表  示〕"},
      {12, ""},
  };
  // Comparing whole rows also proves that no marker is left behind: the option's marker stood on
  // row 12, which must be empty again.
  for (const auto& row : rows) EXPECT_EQ(s.rowText(row.row), row.text) << row.row;
  EXPECT_EQ(s.attributeAt(3, 6).colour, 36);
  EXPECT_EQ(s.attributeAt(11, 6).colour, 33);
  EXPECT_EQ(s.attributeAt(43, 9).colour, 33);
  EXPECT_EQ(s.attributeAt(54, 9).colour, 32);
  EXPECT_EQ(s.attributeAt(43, 11).colour, 32);
  EXPECT_EQ(s.rowText(24), "   次へ進む／設定変更（ｙ／ｎ）");
  EXPECT_EQ(s.attributeAt(3, 24), (CellAttribute{true, true, 35}));
  // The prompt covers columns 3 to 31, so a plain cell at column 40 shows that the blinking
  // reverse did not spread along the row.
  EXPECT_EQ(s.attributeAt(40, 24), CellAttribute{});
}

// The marker is expected one row below its label, 4 columns in for subjects and sets and 8 for the
// option. A subject label at column 11 gives 15, the sets at 54 give 58 and the option at 43 gives
// 51. After "sp*2" the third subject on row 7 is being asked, so its marker is on row 8.
TEST(ColumnDialog, TheMarkerStandsUnderTheRowBeingAsked) {
  const struct {
    const char* what;
    TableLayout layout;
    const char* script;
    int toggleColumn;
    int column, row;
  } cases[] = {
      {"first subject", layoutWith(true, true), "", 11, 15, 6},
      {"first subject of the student lists", layoutWith(true, true), "", 13, 17, 6},
      {"last subject", layoutWith(true, true), "sp*2", 11, 15, 8},
      {"set A", layoutWith(true, true), "sp*3", 11, 58, 6},
      {"set B", layoutWith(true, true), "sp*4", 11, 58, 8},
      {"set C", layoutWith(true, true), "sp*5", 11, 58, 10},
      {"option after set C", layoutWith(true, true), "sp*6", 11, 51, 12},
      {"option without set C", layoutWith(false, true), "sp*5", 11, 51, 10},
      {"eleventh subject", layoutWith(true, true, 11), "sp*10", 11, 15, 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DialogRun run(c.layout, c.script, c.toggleColumn);
    // The dialog must still be waiting for a key, since the marker is gone once the row is
    // answered.
    ASSERT_FALSE(run.finished);
    EXPECT_EQ(run.screen.utf8At(c.column, c.row, 2), "♂");
    EXPECT_EQ(run.screen.attributeAt(c.column, c.row).colour, 33);
  }
}

TEST(ColumnDialog, WithoutSetCTheOptionTakesItsRowAndWithoutOptionNoRowIsOffered) {
  // Six keys are enough here: three subjects, sets A and B, then the option on the row set C would
  // have used.
  DialogRun noSetC(layoutWith(false, true), "sp*6");
  EXPECT_EQ(noSetC.screen.rowText(9), "                                          〔ｵﾌﾟｼｮﾝ表  示〕");
  EXPECT_EQ(noSetC.screen.rowText(11), "");

  // Without an option column the prompt comes right after set B.
  DialogRun noOption(layoutWith(false, false), "sp*5");
  EXPECT_EQ(noOption.screen.rowText(9), "");
  EXPECT_EQ(noOption.screen.rowText(24), "   次へ進む／設定変更（ｙ／ｎ）");
}

TEST(ColumnDialog, ElevenSubjectsFillRowsFiveToFifteenClearOfThePrompt) {
  // Eleven subjects, three sets and the option make fifteen rows to answer. The last subject is on
  // row 5 + 10 = 15, and its marker on row 16 must be erased again.
  DialogRun run(layoutWith(true, true, 11), "sp*15");
  for (int row = 5; row <= 15; ++row)
    EXPECT_EQ(run.screen.utf8At(11, row, 10), "〔表  示〕") << row;
  EXPECT_EQ(run.screen.utf8At(3, 15, 8), "【書写】");
  EXPECT_EQ(run.screen.rowText(16), "");
  EXPECT_EQ(run.screen.rowText(24), "   次へ進む／設定変更（ｙ／ｎ）");
}

// In the second case the keys hide subject 0, hide and show subject 1 again, leave subject 2, hide
// set A with down, leave B, and hide C and the option. That gives 0 1 1 for the subjects and 0 1 0
// 0 for the rest. Upper and lower case answers both count. Without set C its flag is still
// expected to be 1, as the dialog never asks about it.
TEST(ColumnDialog, ReturnsTheChoicesOnceConfirmed) {
  struct Shown {
    std::vector<int> subjects;
    int a, b, c, option;
  };
  const struct {
    const char* what;
    TableLayout layout;
    const char* script;
    Shown shown;
  } cases[] = {
      {"space on every row shows everything",
       layoutWith(true, true),
       "sp*7 y",
       {{1, 1, 1}, 1, 1, 1, 1}},
      {"up hides, up twice shows, down hides",
       layoutWith(true, true),
       "up sp up up sp sp down sp sp up sp up sp Y",
       {{0, 1, 1}, 0, 1, 0, 0}},
      {"other keys change nothing",
       layoutWith(true, true),
       "left right ret esc pgup pgdn other sp sp*6 y",
       {{1, 1, 1}, 1, 1, 1, 1}},
      {"n starts again from the defaults",
       layoutWith(true, true),
       "up sp*1 up sp up sp up sp up sp up sp up sp n sp*7 y",
       {{1, 1, 1}, 1, 1, 1, 1}},
      {"n after changes, then new changes",
       layoutWith(true, true),
       "up sp sp*6 N sp up sp sp*5 y",
       {{1, 0, 1}, 1, 1, 1, 1}},
      {"without an option column the option is not shown",
       layoutWith(false, false),
       "sp*5 y",
       {{1, 1, 1}, 1, 1, 1, 0}},
      {"other letters do not answer",
       layoutWith(false, false),
       "sp*5 x ret Y",
       {{1, 1, 1}, 1, 1, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DialogRun run(c.layout, c.script);
    ASSERT_TRUE(run.finished);
    // No key may be left over: the dialog must end at the last key of the script and not at an
    // earlier one.
    EXPECT_EQ(run.keyboard.remaining(), 0u);
    // Compares only the subjects listed in the case; the entries of subjectShown beyond them are
    // not checked.
    for (std::size_t i = 0; i < c.shown.subjects.size(); ++i)
      EXPECT_EQ(run.shown.subjectShown[i], c.shown.subjects[i]) << "subject " << i;
    EXPECT_EQ(run.shown.electiveAShown, c.shown.a);
    EXPECT_EQ(run.shown.electiveBShown, c.shown.b);
    EXPECT_EQ(run.shown.electiveCShown, c.shown.c);
    EXPECT_EQ(run.shown.optionShown, c.shown.option);
    // The display finds a clear screen.
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(run.screen.rowText(row), "") << row;
  }
}

TEST(ColumnDialog, NRedrawsEveryRowAtItsDefault) {
  // Hides all seven rows, answers n, then accepts six rows of the second run. It stops while the
  // option is being asked, with its label already drawn but the prompt not yet back, hence the
  // empty row 24.
  DialogRun run(layoutWith(true, true), "up sp up sp up sp up sp up sp up sp up sp n sp*6");
  for (int row : {5, 6, 7}) EXPECT_EQ(run.screen.utf8At(11, row, 10), "〔表  示〕") << row;
  for (int row : {5, 7, 9}) EXPECT_EQ(run.screen.utf8At(54, row, 10), "〔表  示〕") << row;
  EXPECT_EQ(run.screen.utf8At(43, 11, 16), "〔ｵﾌﾟｼｮﾝ表  示〕");
  EXPECT_EQ(run.screen.rowText(24), "");
}

TEST(ColumnDialog, TakesTheSameTimeWithOrWithoutSetCAndOption) {
  // 20 at the start, 10 after each row or in place of a missing one, 2 after the subjects.
  for (bool present : {true, false}) {
    // The counter keeps running across tests, so only the difference belongs to this run.
    long before = delayUnitsRun;
    DialogRun run(layoutWith(present, present), present ? "sp*7 y" : "sp*5 y");
    ASSERT_TRUE(run.finished);
    // A pause counts one unit more than its argument: 20 gives 21, 10 gives 11 and 2 gives 3. With
    // three subjects and four rows or substitutes for them, the sum is 21 + 33 + 3 + 44 = 101 in
    // both cases.
    EXPECT_EQ(delayUnitsRun - before, 21 + 3 * 11 + 3 + 4 * 11) << present;
  }
}

}  // namespace
