/*
 * Plays scripted keys into the conditions screen and checks both the conditions it fills in and
 * the cells it draws. Each test first builds a student table, because the rows, steps and range
 * floors follow from it, and then lets the fixture run the screen. The filled conditions are
 * flattened into one line of text, so a test can compare its beginning or look for one part of it.
 * A script that stops early leaves the screen as it stood at that step.
 */
#include "search/search_conditions.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "console/sjis.h"
#include "support/display_run.h"
#include "support/screen_test.h"
#include "support/search_script.h"
#include "support/table_fixture.h"
#include "support/virtual_screen.h"

namespace {

// Type, classes, sexes and key range come first and in this order, because several tests compare
// only the beginning, such as "type 0 classes 100 sexes 10". Each class is one digit, so 001 is
// class 3 of three.
std::string describe(const SearchConditions& c) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(2) << "type " << c.searchType << " classes ";
  for (int k = 1; k <= classCount; ++k) out << c.classSelected[k];
  out << " sexes " << c.sexSelected[0] << c.sexSelected[1];
  out << " key " << c.keyLower << ".." << c.keyUpper;
  for (int k = 0; k < subjectCount; ++k)
    out << " s" << k << (c.shown.subjectShown[k] == 1 ? " " : "(hidden) ") << c.subjectLower[k]
        << ".." << c.subjectUpper[k];
  // Same order as the sets' numbers, so that setShown[set] belongs to electiveMode[set] and
  // electiveMask[set].
  const std::int16_t* setShown[3] = {&c.shown.electiveAShown, &c.shown.electiveBShown,
                                     &c.shown.electiveCShown};
  for (int set = 0; set < electiveSetsInUse(); ++set)
    out << " set" << set << " mode " << c.electiveMode[set] << " mask " << c.electiveMask[set]
        << (*setShown[set] == 1 ? "" : " hidden");
  out << " option " << c.shown.optionShown;
  return out.str();
}

struct Placed {
  int column;
  int row;
  const char* text;  // UTF-8
};

void expectPlaced(const VirtualScreen& screen, const std::vector<Placed>& placed) {
  for (const Placed& p : placed)
    EXPECT_EQ(shownLike(screen, p.column, p.row, p.text), p.text) << p.column << "," << p.row;
}

// Takes a count of at most 11, the length of the array; a larger one would read past its end.
std::vector<std::string> subjectNamesOf(int count) {
  const char* names[] = {"国語", "数学", "英語", "理科", "社会", "音楽",
                         "美術", "体育", "技家", "情報", "書道"};
  return std::vector<std::string>(names, names + count);
}

// The names of set C are filled in whether or not it is in use; setC alone decides that.
TableLayout layoutWith(int subjects, bool setC, bool option) {
  TableLayout layout;
  layout.subjects = subjectNamesOf(subjects);
  layout.electivesA = {"音楽", "美術"};
  layout.electivesB = {"物理"};
  layout.electivesC = {"地理", "倫理"};
  layout.electiveC = setC;
  layout.option = option;
  return layout;
}

std::vector<FixtureStudent> oneStudent() { return {{.newClass = 1}}; }

class SearchConditionsTest : public ScreenTest<> {
 protected:
  // Runs the screen on the keys; false when they ran out before the confirmation.
  bool run(const std::string& keys) {
    // True means that the screen returned, by whichever key: Enter, / and BS count as well as y.
    bool confirmed =
        playDisplay(keyboard, keys, [this] { outcome = askSearchConditions(conditions); });
    if (confirmed) {
      // Keys left over would mean that the screen ended sooner than the script expected.
      EXPECT_EQ(keyboard.remaining(), 0u);
    }
    return confirmed;
  }

  SearchConditions conditions{};
  // The screen never returns this value, so it cannot pass for a result.
  ConditionsOutcome outcome = conditionsStartAgain;
};

// The expected rows follow from the subject count. Two subjects put set A on row 7 + 1 + 2 = 10,
// set B on 13 and the confirmation on 16. Six would give 6 + 4 = 10, which is raised to 13. Eleven
// give 15, 18 and 21 for the three sets and 24 for the option.
TEST_F(SearchConditionsTest, LayoutFollowsTheSubjectsAndTheElectiveSets) {
  const struct {
    const char* what;
    TableLayout layout;
    std::string keys;  // each stops inside the screen
    std::vector<Placed> placed;
  } cases[] = {
      {"two subjects stand under the key row",
       layoutWith(2, false, false),
       keptUpToTheOption(2, 2),
       {{3, 7, "【キー】"},
        {3, 8, "【国語】〔表  示〕  0.00  100.00"},
        {3, 9, "【数学】"},
        {3, 10, "[5]選択科目Ａの指示：全  部(Q) どれか(W) 一  致(E) 高  々(R)  ==>q"},
        {6, 11, "音 美 〔表  示〕"},
        {3, 13, "[6]選択科目Ｂの指定："},
        {6, 14, "物 〔表  示〕"},
        {43, 16, " 次へ進む／設定変更（ｙ／ｎ） "}}},
      {"from the sixth subject on they fill a right column",
       layoutWith(6, false, false),
       keptUpToTheOption(6, 2),
       {{57, 6, "下限    上限"},
        {39, 7, "【音楽】〔表  示〕  0.00  100.00"},
        {3, 12, "【社会】"},
        {3, 13, "[5]選択科目Ａの指示："},
        {43, 19, " 次へ進む"}}},
      {"eleven subjects with sets A, B, C and the option",
       layoutWith(11, true, true),
       keptUpToTheOption(11, 3),
       {{39, 12, "【書道】"},
        {3, 15, "[5]選択科目Ａの指示："},
        {3, 18, "[6]選択科目Ｂの指定："},
        {3, 21, "[7]選択科目Ｃの指定：全  部(Z) どれか(X) 一  致(C) 高  々(V)  ==>z"},
        {6, 22, "地 倫 〔表  示〕"},
        {3, 24, "〔ｵﾌﾟｼｮﾝ表  示〕"},
        {10, 25, "♂"}}},
      {"the confirmation shares the option's row",
       layoutWith(11, true, true),
       keptUpToTheOption(11, 3) + " sp",
       {{3, 24, "〔ｵﾌﾟｼｮﾝ表  示〕"}, {43, 24, " 次へ進む／設定変更（ｙ／ｎ） "}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    buildStudentTable(c.layout, oneStudent());
    // The keys stop short of an answer at the confirmation, so what is checked is the screen while
    // it still waits.
    EXPECT_FALSE(run(c.keys));
    expectPlaced(screen, c.placed);
  }
}

// Labels stand three columns apart: class 2 is at 26 + 3 = 29, and with three classes the sexes
// start at 3 * 3 + 27 = 36, which puts the second at 39. Chosen labels and the bound being edited
// are magenta (35), the others green (32). The marker is two columns into the upper bound, at 29 +
// 2 = 31, one row below it.
TEST_F(SearchConditionsTest, ColoursOfTheFields) {
  buildStudentTable(layoutWith(2, false, true), oneStudent());
  // Stopped inside the upper key bound, with class 2 and the girls chosen.
  EXPECT_FALSE(run("sp right up esc right up sp right"));
  const struct {
    int column;
    int row;
    CellAttribute attribute;
  } cells[] = {
      {3, 1, {false, false, 35}}, {3, 3, {true, false, 32}},   {26, 3, {true, false, 32}},
      {29, 3, {true, false, 35}}, {39, 3, {true, false, 35}},  {21, 6, {true, false, 36}},
      {3, 7, {false, false, 36}}, {11, 7, {false, false, 33}}, {21, 7, {true, false, 32}},
      {29, 7, {true, false, 35}}, {31, 8, {false, false, 33}},
  };
  for (const auto& cell : cells)
    EXPECT_EQ(screen.attributeAt(cell.column, cell.row), cell.attribute)
        << cell.column << "," << cell.row;
  EXPECT_EQ(screen.utf8At(31, 8, 2), "♂");
}

// Bounds start at 0 and 100. Fifty roll-ups make 0.50, and one step down would give -0.50, which
// is held at 0. After 101 steps up the lower bound is 101, so the first escape is ignored; one
// step down makes both 100, and equal bounds are accepted.
TEST_F(SearchConditionsTest, RangeEditor) {
  const struct {
    const char* what;
    std::string keyRange;
    std::string firstSubject;
    const char* range;  // as described
    Placed shown;
  } cases[] = {
      {"down from 0.50 stops at 0",
       "pgup*50 down esc",
       "sp esc",
       "key 0.00..100.00",
       {21, 7, "  0.00"}},
      {"roll up and roll down step by 0.01",
       "pgup pgup right pgdn esc",
       "sp esc",
       "key 0.02..99.99",
       {29, 7, " 99.99"}},
      {"escape waits until lower is not above upper",
       "up*101 esc down esc",
       "sp esc",
       "key 100.00..100.00",
       {21, 7, "100.00"}},
      {"a bound past 327.67 is shown rounded",
       "right up*400 pgup esc",
       "sp esc",
       "key 0.00..500.01",
       {29, 7, "500.01"}},
      {"a bound goes down to the lowest score of its column",
       "esc",
       "sp down*20 esc",
       "s0 -12.50..100.00",
       {21, 8, "-12.50"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The first subject's lowest score, -12.5, is what its lower bound stops at in the last case.
    buildStudentTable(layoutWith(2, false, false),
                      {{.newClass = 1, .scores = {-12.5, 40}}, {.newClass = 1}});
    // The fixed start takes one window, class 1 and the first sex, which brings the script to the
    // key range.
    ASSERT_TRUE(run("sp up esc up sp " + c.keyRange + " " + c.firstSubject + keptSubjects(1) +
                    keptElectives(2) + " y"));
    EXPECT_NE(describe(conditions).find(c.range), std::string::npos) << describe(conditions);
    expectPlaced(screen, {c.shown});
  }
}

// Only the key range's marker is taken away; a subject's stays on the row below its range
// until something is written over it (here the next subject is hidden, so nothing is).
TEST_F(SearchConditionsTest, ASubjectRangeLeavesItsMarkerBehind) {
  buildStudentTable(layoutWith(2, false, false), oneStudent());
  ASSERT_TRUE(run("sp up esc up sp esc sp right esc down sp" + keptElectives(2) + " y"));
  // The first subject is on row 8, so its upper bound's marker is at 29 + 2 = 31 on row 9. That is
  // the second subject's own row, where drawing its bounds would have covered the marker.
  EXPECT_EQ(screen.utf8At(31, 9, 2), "♂");
  EXPECT_NE(describe(conditions).find("s1(hidden)"), std::string::npos) << describe(conditions);
}

// An end key pressed too early is ignored, and the script goes on in the same step. In the
// two-window case escape is refused with one class and again with three; the next up drops class
// 3, and 110 is accepted.
TEST_F(SearchConditionsTest, ClassAndSexStepsWaitForAValidSelection) {
  const struct {
    const char* what;
    std::string keys;  // the first three steps
    const char* expected;
  } cases[] = {
      {"no class", "sp esc up esc up sp", "type 0 classes 100 sexes 10"},
      {"two windows need exactly two classes", "right sp up esc right up right up esc up esc up sp",
       "type 1 classes 110 sexes 10"},
      {"no sex", "sp up esc sp right up sp", "type 0 classes 100 sexes 01"},
      {"left wraps to the last class and the other sex", "sp left up esc left up sp",
       "type 0 classes 001 sexes 01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    buildStudentTable(layoutWith(1, false, false), oneStudent());
    // The added escape ends the key range, which follows the sexes.
    ASSERT_TRUE(run(c.keys + " esc" + keptSubjects(1) + keptElectives(2) + " y"));
    EXPECT_EQ(describe(conditions).substr(0, std::string(c.expected).size()), c.expected);
  }
}

// For set A, x and escape are refused and W is taken, which draws its prompt three times. Set B
// then takes a lower-case f, since letters match in either case.
TEST_F(SearchConditionsTest, AnyOtherLetterAsksForTheModeAgain) {
  buildStudentTable(layoutWith(1, false, false), oneStudent());
  ASSERT_TRUE(run("sp up esc up sp esc" + keptSubjects(1) + " x esc W sp esc f sp esc y"));
  EXPECT_EQ(conditions.electiveMode[0], matchAny);
  EXPECT_EQ(conditions.electiveMode[1], matchAtMost);
  std::string prompt = "[5]選択科目Ａの指示："_sj;
  EXPECT_EQ(occurrences(screen.stream(), prompt), 3);
  // The last answer stands where the first was echoed; the escape character is not echoed.
  EXPECT_EQ(screen.utf8At(68, 9, 2), "W ");
  // An echoed escape would stand directly before the one that begins the redrawn prompt.
  EXPECT_EQ(screen.stream().find("\033\033"), std::string::npos);
}

TEST_F(SearchConditionsTest, NoStartsAgainFromTheDefaults) {
  buildStudentTable(layoutWith(2, false, true), oneStudent());
  const std::string kept = keptUpToTheOption(2, 2) + " sp y";
  ASSERT_TRUE(run(kept));
  const std::string defaults = describe(conditions);

  // The first pass moves away from the defaults in every kind of step: two windows, other classes
  // and sex, changed ranges, a hidden subject, a hidden set and a hidden option. After n the
  // second pass gets the same keys as the run above, so any difference is something carried over.
  ASSERT_TRUE(
      run("right sp up right up esc right up sp pgup*5 right down*3 esc down sp sp up esc"
          " w up sp down esc f sp esc down sp n " +
          kept));
  EXPECT_EQ(describe(conditions), defaults);
  expectPlaced(screen,
               {{11, 8, "〔表  示〕"}, {12, 11, "〔表  示〕"}, {3, 16, "〔ｵﾌﾟｼｮﾝ表  示〕"}});
  // Class 2 was chosen in the first pass and must be green again.
  EXPECT_EQ(screen.attributeAt(29, 3), (CellAttribute{true, false, 32}));
}

// Enter searches at once, / finds a student and BS leaves, from every step of the screen up
// to its confirmation.
TEST_F(SearchConditionsTest, TheScreensOwnKeysEndEveryStep) {
  buildStudentTable(layoutWith(2, false, true), oneStudent());
  // The final space ends the option step, so the longest script stands at the confirmation.
  std::istringstream words(keptUpToTheOption(2, 2) + " sp");
  std::vector<std::string> steps{""};
  // Builds each beginning of the script, from no key at all to the whole, one word longer each
  // time.
  for (std::string word; words >> word;) steps.push_back(steps.back() + " " + word);
  const struct {
    const char* key;
    ConditionsOutcome outcome;
  } keys[] = {{"ret", conditionsQuickSearch}, {"/", conditionsFindStudent}, {"bs", conditionsLeft}};
  for (const std::string& step : steps)
    for (const auto& key : keys) {
      SCOPED_TRACE(step + " " + key.key);
      ASSERT_TRUE(run(step + " " + key.key));
      EXPECT_EQ(outcome, key.outcome);
    }
  // With two subjects and two sets the confirmation is on row 16 and the key names are one below.
  expectPlaced(screen, {{43, 17, "RET:すぐ検索 /:生徒を探す BS:戻る"}});
}

// Enter is ignored while the choice so far could not be searched: two windows with one class, or a
// lower bound of 101 over an upper one of 100. Once accepted, a step with nothing chosen is opened
// to all its classes or both sexes, while a choice already made is kept.
TEST_F(SearchConditionsTest, QuickSearchKeepsTheDefaultsOfTheStepsNotTaken) {
  const struct {
    const char* what;
    const char* keys;
    const char* expected;
  } cases[] = {
      {"at once: every class, both sexes", "ret", "type 0 classes 111 sexes 11 key 0.00..100.00"},
      {"the class chosen so far", "sp right right up ret", "type 0 classes 001 sexes 11"},
      {"the sex chosen so far", "sp up esc right up ret", "type 0 classes 100 sexes 01"},
      {"two windows wait for two classes", "right sp up ret right up ret",
       "type 1 classes 110 sexes 11"},
      {"a range upside down waits", "sp up esc up sp up*101 ret down ret",
       "type 0 classes 100 sexes 10 key 100.00..100.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    buildStudentTable(layoutWith(2, false, false), oneStudent());
    ASSERT_TRUE(run(c.keys));
    EXPECT_EQ(outcome, conditionsQuickSearch);
    EXPECT_EQ(describe(conditions).substr(0, std::string(c.expected).size()), c.expected);
    // No elective step was reached, so nothing is selected and the masks come out as 0.
    EXPECT_NE(describe(conditions).find("set0 mode 0 mask 0 set1 mode 0 mask 0"),
              std::string::npos);
  }
}

// With one class a two-window search could never leave its class step.
TEST_F(SearchConditionsTest, TwoWindowsCannotBeChosenWithOneClass) {
  TableLayout layout = layoutWith(1, false, false);
  layout.classes = 1;
  buildStudentTable(layout, oneStudent());
  ASSERT_TRUE(run("right sp up esc up sp esc" + keptSubjects(1) + keptElectives(2) + " y"));
  EXPECT_EQ(outcome, conditionsConfirmed);
  // The closing space is part of the comparison: it shows that there is just one class digit.
  EXPECT_EQ(describe(conditions).substr(0, 17), "type 0 classes 1 ");
  // The marker is still under the one-window label, at 3 + 3 = 6, although right was pressed.
  EXPECT_EQ(screen.utf8At(6, 4, 2), "♂");
}

}  // namespace
