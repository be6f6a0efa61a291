/*
 * Runs the candidate list and the exchange summary with scripted keys and checks the screen text,
 * the classes in newClass and the journalled steps. The fixture holds eight students in two
 * classes and one condition that is broken from the start, so there is always something to
 * exchange. Candidates and plans come from the real search functions and are then handed to the
 * screens. playDisplay gives false when the keys run out, which leaves the screen standing for
 * inspection, and true when the screen returned by itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assignment/class_change.h"
#include "assignment/correction_journal.h"
#include "assignment/exchanges.h"
#include "displays/exchange_candidates.h"
#include "displays/exchange_summary.h"
#include "platform/text_encoding.h"
#include "students/student_table.h"
#include "support/display_run.h"
#include "support/screen_test.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"

namespace {

// Two classes of two boys and two girls; the two boys of class 1 must be kept apart.
class ExchangeScreensTest : public ScreenTest<> {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    TableLayout layout;
    layout.classes = 2;
    std::vector<FixtureStudent> students;
    const char* names[] = {"青木", "井上", "上田", "江藤", "小川", "加藤", "木村", "工藤"};
    // Students 0 to 3 go to class 1 and 4 to 7 to class 2; old classes alternate, and each class
    // gets two of each sex. Key scores fall by 3 from 80 to 59, so class 1 averages 75.5 and class
    // 2 63.5.
    for (int s = 0; s < 8; ++s)
      students.push_back({.newClass = s / 4 + 1,
                          .oldClass = s % 2 + 1,
                          .oldNumber = s + 1,
                          .sex = s % 4 / 2,
                          .name = names[s],
                          .key = 80.0 - 3 * s,
                          .scores = {60.0 + s, 50.0 - s}});
    buildStudentTable(layout, students);
    // Names 1-01 and 2-02, who both sit in class 1, so the condition is unmet until one of them
    // moves.
    file = {true, {{HairyoKind::apart, 1, {{1, 1, 1}, {2, 2, 2}}, 0, {}}}};
    takeClassesAtLoad("KOUTEN.DAT");
    // The student arrays count from 1, so nine entries cover students 1 to 8 and the unused entry
    // 0.
    std::copy(newClass, newClass + 9, start);
  }
  void TearDown() override { releaseStudentTable(); }
  std::string row(int r) { return screen.rowText(r); }
  ScopedTempDir dir;
  HairyoFile file;
  std::int16_t start[9];
};

TEST_F(ExchangeScreensTest, CandidatesShowBothStudentsAndWhatTheExchangeDoes) {
  std::vector<ExchangeCandidate> candidates = candidatesForCondition(file, 0);
  // Either boy of the pair can change places with either boy of class 2: 2 × 2 = 4.
  ASSERT_EQ(candidates.size(), 4u);
  AimFigures now = measureAims(file);
  bool made = false;
  EXPECT_TRUE(playDisplay(keyboard, "down ret", [&] {
    made = runExchangeCandidates(candidates, now, utf8ToCp932("1行目 離す"));
  }));
  EXPECT_TRUE(made);
  // The second: 2-02 井上 of class 1 with 2-06 加藤 of class 2, each journalled.
  EXPECT_EQ(newClass[2], 2);
  EXPECT_EQ(newClass[6], 1);
  EXPECT_EQ(readUnsavedSteps().steps.size(), 2u);
}

TEST_F(ExchangeScreensTest, CandidatesScreenNamesItsKeys) {
  std::vector<ExchangeCandidate> candidates = candidatesForCondition(file, 0);
  AimFigures now = measureAims(file);
  EXPECT_FALSE(playDisplay(keyboard, "down", [&] {
    runExchangeCandidates(candidates, now, utf8ToCp932("1行目 離す"));
  }));
  // The key average of each class is 6 away from the overall 69.5, and with a standard deviation
  // of about 6.874 that gives 0.873. Exchanging 77 and 65 moves each average by 12 / 4 = 3,
  // leaving 3 / 6.874 = 0.436. The third candidate moves them by 3.75 and leaves 0.327, but puts
  // three students of one old class together in each class, hence 0→2.
  const std::vector<std::string> rows = {
      " 《交換の候補》 1行目 離す",
      "",
      "",
      "   1  1-01 青木           １組  80.00 ⇔  1-05 小川           ２組  68.00",
      "     印の偏り 0→0  旧組の偏り 0→0  平均の最大差 0.873→0.436（キー １組）",
      "=> 2  2-02 井上           １組  77.00 ⇔  2-06 加藤           ２組  65.00",
      "     印の偏り 0→0  旧組の偏り 0→0  平均の最大差 0.873→0.436（キー １組）",
      "   3  1-01 青木           １組  80.00 ⇔  2-06 加藤           ２組  65.00",
      "     印の偏り 0→0  旧組の偏り 0→2  平均の最大差 0.873→0.327（キー １組）",
  };
  for (int r = 1; r <= 9; ++r) EXPECT_EQ(screen.rowText(r), rows[r - 1]) << "row " << r;
  EXPECT_EQ(screen.attributeAt(6, 5), cyan);
  EXPECT_EQ(screen.rowText(24),
            "  ↑↓キー：選択  ＲＥＴＵＲＮキー：この交換をする  ＥＳＣキー：戻る");
  EXPECT_TRUE(playDisplay(keyboard, "esc", [&] {
    // An empty list has nothing for RETURN to make, so ESC is the way out and the result is false.
    EXPECT_FALSE(runExchangeCandidates({}, now, utf8ToCp932("1行目 離す")));
  }));
  EXPECT_EQ(newClass[1], 1);
}

TEST_F(ExchangeScreensTest, SummaryShowsEveryAimBeforeAndAfter) {
  ExchangePlan plan = mendConditions(file);
  // The key x answers neither yes nor no, so the question stays on screen. Tolerance 0 keeps the
  // title free of the tolerance text.
  EXPECT_FALSE(playDisplay(
      keyboard, "x", [&] { runExchangeSummary(plan, file, utf8ToCp932("《配慮だけ直す》"), 0); }));
  const std::vector<std::string> rows = {
      " 《配慮だけ直す》",
      "",
      "                                   交換前      交換後",
      "   ４５人を超える組                   0  →       0",
      "   合わない 離す・一緒                1  →       0",
      "   合わない 固定                      0  →       0",
      "   偏った 印                          0  →       0",
      "   偏った 旧組                        0  →       0",
      "   平均の最大差（標準偏差）       0.873  →   0.436",
      "                                 キー １組 → キー １組",
      "   動かす生徒                         2 人（交換 1 回）",
  };
  for (int r = 1; r <= 11; ++r) EXPECT_EQ(screen.rowText(r), rows[r - 1]) << "row " << r;
  EXPECT_EQ(screen.attributeAt(4, 5), green);
  EXPECT_EQ(screen.attributeAt(36, 5), plain);
  EXPECT_EQ(screen.rowText(20), "   この交換を修正として残しますか？（ｙ／ｎ）");

  // Three boys kept apart in two classes: 整える says so, with its tolerance, and does the rest.
  file.conditions.push_back({HairyoKind::apart, 2, {{1, 1, 1}, {2, 2, 2}, {1, 5, 5}}, 0, {}});
  plan = arrangeClasses(file);
  EXPECT_FALSE(playDisplay(keyboard, "x", [&] {
    runExchangeSummary(plan, file, utf8ToCp932("《整える》"), defaultTolerance);
  }));
  EXPECT_EQ(screen.rowText(1), " 《整える》 平均の差は 0.05 標準偏差まで");
  EXPECT_EQ(screen.rowText(13), "   満たせない条件： 2行目離す");
  EXPECT_EQ(screen.rowText(14), "   残る条件： 2行目離す");
  EXPECT_EQ(screen.attributeAt(4, 13), red);
}

TEST_F(ExchangeScreensTest, SummaryKeepsTheExchangesOnlyWithY) {
  const struct {
    const char* answer;
    bool kept;
  } cases[] = {{"n", false}, {"y", true}};
  // The n case comes first, while nothing is journalled yet; the two steps counted after y are
  // then its own, one for each student.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // Puts back the classes of SetUp, so each plan is computed from the same starting point.
    std::copy(std::begin(start), std::end(start), newClass);
    ExchangePlan plan = mendConditions(file);
    ASSERT_EQ(plan.exchanges.size(), 1u);
    // Starts as the opposite of the expected answer, so the check below fails if the result is
    // never assigned.
    bool kept = !c.kept;
    EXPECT_TRUE(playDisplay(keyboard, c.answer, [&] {
      kept = runExchangeSummary(plan, file, utf8ToCp932("《配慮だけ直す》"), 0);
    }));
    EXPECT_EQ(kept, c.kept);
    // Compares the student's class now with the one recorded in the plan: they differ only if the
    // exchange was really made.
    EXPECT_EQ(newClass[plan.exchanges[0].student] != plan.exchanges[0].studentClass, c.kept);
    EXPECT_EQ(readUnsavedSteps().steps.size(), c.kept ? 2u : 0u);
  }
}

}  // namespace
