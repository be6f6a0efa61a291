/*
 * Checks the judging of conditions on nine students spread by hand over three classes, the last of
 * them left without one. The table is built only so that the class count and the row bounds hold;
 * the classes come from the fixture's own classOf array, not from the table. One test uses the
 * global hairyo, which is emptied after each test so that nothing carries over.
 */
#include "assignment/hairyo_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/table_fixture.h"

namespace {

// Uses s both as old number and as table row, so the numbers in the cases index classOf directly.
HairyoCondition condition(HairyoKind kind, std::vector<int> students, int fixedClass = 0) {
  HairyoCondition c{kind, 1, {}, fixedClass, "印"};
  for (int s : students) c.members.push_back({1, static_cast<std::int16_t>(s), s});
  return c;
}

class HairyoCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TableLayout layout;
    layout.classes = 3;
    // Nine default students make rows 1 .. 9 valid; row 0 stands for a student who was not found.
    buildStudentTable(layout, std::vector<FixtureStudent>(9));
  }
  void TearDown() override {
    releaseStudentTable();
    hairyo = {};
  }

  // Students 1 .. 9 in the given classes.
  std::int16_t classOf[studentSlots] = {0, 1, 1, 2, 2, 3, 3, 1, 2, 0};
};

// Class 1 holds students 1, 2 and 7, class 2 holds 3, 4 and 8, class 3 holds 5 and 6. The seven
// marked thus count 3, 2, 2 and pass, while 1, 2, 7 and 3 count 3, 1, 0 against a ceiling of 2.
TEST_F(HairyoCheckTest, EachKindMetAndNotMet) {
  const struct {
    const char* what;
    HairyoCondition condition;
    bool met;
  } cases[] = {
      {"apart in three classes", condition(HairyoKind::apart, {1, 3, 5}), true},
      {"apart, two in class 1", condition(HairyoKind::apart, {1, 3, 7}), false},
      {"together in class 2", condition(HairyoKind::together, {3, 4, 8}), true},
      {"together split", condition(HairyoKind::together, {1, 2, 3}), false},
      {"fixed to its class", condition(HairyoKind::fixed, {5}, 3), true},
      {"fixed elsewhere", condition(HairyoKind::fixed, {5}, 1), false},
      // Seven marked over three classes: each must hold 2 or 3.
      {"mark at floor and ceiling", condition(HairyoKind::mark, {1, 2, 3, 4, 5, 6, 7}), true},
      {"mark over the ceiling", condition(HairyoKind::mark, {1, 2, 7, 3}), false},
      {"one mark anywhere", condition(HairyoKind::mark, {6}), true},
      {"a student without a class meets nothing", condition(HairyoKind::apart, {1, 3, 9}), false},
      {"a student no longer in the table", condition(HairyoKind::together, {0, 1}), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(hairyoConditionMet(c.condition, classOf), c.met);
  }
}

TEST_F(HairyoCheckTest, MarkCountsAndBounds) {
  HairyoCondition mark = condition(HairyoKind::mark, {1, 2, 3, 7});
  int counts[maxClasses + 1];
  hairyoMarkCounts(mark, classOf, counts);
  // Slot 0 is left out of the comparison; the slice covers classes 1 .. 3.
  EXPECT_EQ(std::vector<int>(counts + 1, counts + 4), (std::vector<int>{3, 1, 0}));
  EXPECT_EQ(hairyoMarkFloor(mark), 1);
  EXPECT_EQ(hairyoMarkCeiling(mark), 2);
}

TEST_F(HairyoCheckTest, GroupsJoinedThroughAStudentAreCheckedLineByLine) {
  hairyo.present = true;
  hairyo.conditions = {condition(HairyoKind::together, {1, 2}),
                       condition(HairyoKind::together, {2, 3}),
                       condition(HairyoKind::apart, {1, 5})};
  // Only the second line fails, with student 2 in class 1 and student 3 in class 2; the first line
  // still counts as met although it shares student 2.
  EXPECT_EQ(hairyoUnmetCount(classOf), 1);
  // Student 3 joins the others: every line is met.
  classOf[3] = 1;
  EXPECT_EQ(hairyoUnmetCount(classOf), 0);
  hairyo = {};
  EXPECT_EQ(hairyoUnmetCount(classOf), 0);
}

}  // namespace
