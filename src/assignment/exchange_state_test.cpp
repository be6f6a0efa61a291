/*
 * Tests the running sums in two ways: the effect predicted for an exchange is compared with what
 * the state shows once it is made, and a state that has been through many moves is compared with
 * one built afresh. The fresh build reads the shared student table, so the state's classes are
 * written there first. The last test brings its own year group to met, then holds the quick test
 * against the full effect.
 */
#include "assignment/exchange_state.h"

#include <gtest/gtest.h>

#include "students/student_table.h"
#include "support/hairyo_year_group.h"
#include "support/temp_dir.h"

namespace {

class ExchangeState_ : public ::testing::Test {
 protected:
  void SetUp() override {
    HairyoYearGroup group = scaledYearGroup(120, 4, ScoreModel::realistic);
    group.marks = 3;
    file = buildHairyoYearGroup(group);
    buildExchangeState(state, file);
  }
  void TearDown() override { releaseStudentTable(); }
  ScopedTempDir dir;
  HairyoFile file;
  ExchangeState state;
};

void expectSameLevels(const Levels& a, const Levels& b) {
  for (int k = 0; k < levelCount; ++k) EXPECT_EQ(a.value[k], b.value[k]) << "level " << k;
}

// The running sums must agree with sums made afresh, however many moves came before.
void expectSameAsFresh(const ExchangeState& state, const HairyoFile& file) {
  // This overwrites the starting classes, so the fresh state counts nobody as moved; that is why
  // movedStudents is not compared.
  for (int s = 1; s <= state.students; ++s) newClass[s] = state.cls[s];
  ExchangeState fresh;
  buildExchangeState(fresh, file);
  expectSameLevels(state.levels, fresh.levels);
  EXPECT_DOUBLE_EQ(totalBalance(state), totalBalance(fresh));
  EXPECT_DOUBLE_EQ(largestGap(state), largestGap(fresh));
  EXPECT_DOUBLE_EQ(squaredGaps(state), squaredGaps(fresh));
}

TEST_F(ExchangeState_, EffectOfAnExchangeIsWhatMakingItDoes) {
  int tried = 0;
  // With 120 rows the strides give 18 times 24, or 432, pairs before mayExchange drops some.
  for (int a = 1; a <= state.students; a += 7) {
    for (int b = 2; b <= state.students; b += 5) {
      if (!mayExchange(state, a, b)) continue;
      ++tried;
      ExchangeEffect effect;
      exchangeEffect(state, a, b, effect);
      Levels expected = state.levels;
      for (int k = 0; k < levelCount; ++k) expected.value[k] += effect.change.value[k];
      double balance = totalBalance(state) + effect.balance;
      double squares = squaredGaps(state) + effect.squares;
      EXPECT_DOUBLE_EQ(exchangeBalance(state, a, b), effect.balance);
      // Taken before the exchange swaps them: largest[0] belongs to the class a leaves, largest[1]
      // to the one b leaves.
      int x = state.cls[a], y = state.cls[b];
      exchangeStudents(state, a, b);
      expectSameLevels(state.levels, expected);
      EXPECT_NEAR(totalBalance(state), balance, 1e-12);
      EXPECT_NEAR(squaredGaps(state), squares, 1e-9);
      EXPECT_DOUBLE_EQ(state.classLargest[x], effect.largest[0]);
      EXPECT_DOUBLE_EQ(state.classLargest[y], effect.largest[1]);
      // The same pair again puts both back, so each pair starts from the same classes.
      exchangeStudents(state, a, b);
    }
  }
  EXPECT_GT(tried, 100);
  expectSameAsFresh(state, file);
}

TEST_F(ExchangeState_, SumsStayExactOverManyMoves) {
  for (int step = 0; step < 2000; ++step) {
    // 37 shares no factor with 120, so 120 steps reach every row once: step 0 sends row 1 to class
    // 1, step 1 row 38 to class 2.
    int s = step * 37 % state.students + 1;
    moveStudent(state, s, step % state.classes + 1);
  }
  expectSameAsFresh(state, file);
}

// The balancing's quick test says yes exactly when the full effect leaves aims 1 to 4 met.
TEST(ExchangeStateQuickTest, KeepsMetAgreesWithTheFullEffect) {
  ScopedTempDir dir;
  HairyoYearGroup group = scaledYearGroup(120, 4, ScoreModel::independent);
  group.marks = 2;
  group.fixedLines = 0;
  HairyoFile file = buildHairyoYearGroup(group);
  // Fixed students never move during the balancing, so the quick test refuses them outright.
  ExchangeState state;
  buildExchangeState(state, file);
  std::vector<int> order;
  for (int s = 1; s <= state.students; ++s) order.push_back(s);
  // Bring the lines, marks and old classes to met by keeping only exchanges that mend.
  for (bool mended = true; mended && !allMet(state);) {
    mended = false;
    for (int a : order)
      for (int b : order) {
        if (!mayExchange(state, a, b)) continue;
        ExchangeEffect effect;
        exchangeEffect(state, a, b, effect);
        if (compareLevels(effect.change, Levels{}) < 0) {
          exchangeStudents(state, a, b);
          mended = true;
        }
      }
  }
  // exchangeKeepsMet presumes aims 1 to 4 met.
  ASSERT_TRUE(allMet(state));
  int kept = 0, broken = 0;
  for (int a = 1; a <= state.students; ++a)
    for (int b = a + 1; b <= state.students; ++b) {
      if (!mayExchange(state, a, b)) continue;
      Levels change;
      exchangeLevels(state, a, b, change);
      // Counts at zero cannot fall and class sizes stay, so any change here is for the worse.
      bool keeps = compareLevels(change, Levels{}) == 0;
      EXPECT_EQ(exchangeKeepsMet(state, a, b), keeps) << a << " " << b;
      (keeps ? kept : broken) += 1;
    }
  // Both answers must occur, or a constant one could pass.
  EXPECT_GT(kept, 0);
  EXPECT_GT(broken, 0);
  releaseStudentTable();
}

}  // namespace
