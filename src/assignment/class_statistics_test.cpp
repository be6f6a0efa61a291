/*
 * Checks the class and grade figures on small student tables whose results can be worked out by
 * hand. Each test builds a table, calls computeClassStatistics and reads the global figures; the
 * tests of the size limit also script the keys and read the warning from the virtual screen.
 * Figures are compared exactly, since averages are rounded to two decimals.
 */
#include "assignment/class_statistics.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/keys.h"
#include "platform/screen_sink.h"
#include "support/screen_test.h"
#include "support/table_fixture.h"

namespace {

// With the scripted keyboard a pass that warns unexpectedly fails instead of waiting.
using ClassStatisticsTest = ScreenTest<>;

// The sexes alternate, starting with a boy, so 45 students are 23 boys and 22 girls. The limit
// thus has to be tested on both sexes together, as neither comes near it alone.
void addStudents(std::vector<FixtureStudent>& students, int newClassNumber, int count) {
  for (int i = 0; i < count; ++i) {
    FixtureStudent student;
    student.newClass = newClassNumber;
    student.sex = i % 2;
    students.push_back(student);
  }
}

TEST_F(ClassStatisticsTest, AClassOfMoreThanFortyFiveStudentsIsOverTheLimit) {
  const struct {
    int students;
    int result;
  } cases[] = {{45, 0}, {46, 1}};
  for (const auto& c : cases) {
    std::vector<FixtureStudent> students;
    addStudents(students, 2, c.students);
    // A second, small class shows that one oversized class is enough for the result 1.
    addStudents(students, 1, 10);
    buildStudentTable(TableLayout{}, students);
    // The key is supplied only where the warning is expected, and the check for 0 remaining keys
    // below shows that it was really read.
    if (c.result == 1) keyboard.press(keySpace);
    EXPECT_EQ(computeClassStatistics(), c.result) << c.students;
    EXPECT_EQ(classStatistics[2].count, c.students);
    EXPECT_EQ(keyboard.remaining(), 0u);
  }
}

TEST_F(ClassStatisticsTest, WarningNamesEveryClassOverTheLimitAndWaitsForSpace) {
  std::vector<FixtureStudent> students;
  // Classes 3 and 10 get 46 students, class 7 gets 52 and the others 30.
  for (int c = 1; c <= 10; ++c) addStudents(students, c, c == 3 || c == 10 ? 46 : c == 7 ? 52 : 30);
  TableLayout layout;
  layout.classes = 10;
  buildStudentTable(layout, students);
  // Return and Esc must not end the wait, so all three keys have to be used up.
  keyboard.press(keyReturn);
  keyboard.press(keyEsc);
  keyboard.press(keySpace);

  EXPECT_EQ(computeClassStatistics(), 1);
  EXPECT_EQ(keyboard.remaining(), 0u);
  // The screen as it stood while the space key was awaited.
  EXPECT_EQ(screen.rowText(2), " 次の組の生徒数が上限 45 を超えています。");
  EXPECT_EQ(screen.attributeAt(2, 2), (CellAttribute{false, false, 33}));
  // Labels stand 5 columns apart in the order of the classes over the limit, with no gaps for
  // those between. Each takes 4 cells: a one-digit class number is full-width, the 10 is two
  // half-width digits.
  EXPECT_EQ(screen.utf8At(2, 4, 4), "３組");
  EXPECT_EQ(screen.utf8At(7, 4, 4), "７組");
  EXPECT_EQ(screen.utf8At(12, 4, 4), "10組");
  EXPECT_EQ(screen.rowText(4), " ３組 ７組 10組");
  // The labels are red in reverse, the sizes below them plain red, and the prompt has no
  // attributes left over.
  EXPECT_EQ(screen.attributeAt(12, 4), (CellAttribute{true, false, 31}));
  EXPECT_EQ(screen.rowText(5), " 46名 52名 46名");
  EXPECT_EQ(screen.attributeAt(7, 5), (CellAttribute{false, false, 31}));
  EXPECT_EQ(screen.rowText(6), " スペースキーを押して下さい。");
  EXPECT_EQ(screen.attributeAt(2, 6), CellAttribute{});
  // The clearing after the space key was still waiting to be sent, which is why the warning could
  // be read until here.
  screenFlush();
  EXPECT_EQ(screen.rowText(2), "");
}

// Class 1: boys 70 and 71.25, a girl 60; class 2: one girl; class 3: empty. 国語 holds only
// whole numbers and is summed, 数学 has a 0.5 and is averaged.
class ScoreFiguresTest : public ClassStatisticsTest {
 protected:
  // In scores the first value is 国語 and the second 数学. A single 0.5 is enough to make 数学 an
  // averaged subject for every class and for the grade.
  void SetUp() override {
    ClassStatisticsTest::SetUp();
    buildStudentTable(TableLayout{}, {{.newClass = 1, .sex = 0, .key = 70, .scores = {1, 80}},
                                      {.newClass = 1, .sex = 0, .key = 71.25, .scores = {0, 0.5}},
                                      {.newClass = 1, .sex = 1, .key = 60, .scores = {1, 70}},
                                      {.newClass = 2, .sex = 1, .key = 50, .scores = {3, 90}}});
    // A second pass must not build on the sums of the first.
    computeClassStatistics();
    EXPECT_EQ(computeClassStatistics(), 0);
  }
};

// Class 1 has 201.25 / 3 = 67.083, its boys 141.25 / 2 = 70.625. The grade has 251.25 / 4 =
// 62.8125, not the mean of the class averages 67.08 and 50, which would be 58.54. The girls of
// both classes give 110 / 2 = 55.
TEST_F(ScoreFiguresTest, KeyAveragesAreRoundedPerClassSexAndGrade) {
  EXPECT_EQ(classStatistics[1].keyAverage, 67.08);
  EXPECT_EQ(classStatistics[1].keyAverageBySex[0], 70.63);  // 70.625 rounded half up
  EXPECT_EQ(classStatistics[1].keyAverageBySex[1], 60.0);
  EXPECT_EQ(classStatistics[2].keyAverage, 50.0);
  EXPECT_EQ(gradeKeyAverage[0], 62.81);
  EXPECT_EQ(gradeKeyAverage[1], 70.63);
  EXPECT_EQ(gradeKeyAverage[2], 55.0);
}

// 国語 gives 1 + 0 + 1 = 2 in class 1 and 5 with the 3 of class 2. 数学 gives 150.5 / 3 = 50.17 in
// class 1, with 80.5 / 2 = 40.25 for the boys, and 240.5 / 4 = 60.125, rounded up to 60.13, for
// the grade.
TEST_F(ScoreFiguresTest, WholeNumberSubjectIsSummedAndTheOtherAveragedEverywhere) {
  const ClassStatistics& first = classStatistics[1];
  EXPECT_EQ(first.subjectFigure[0], 2.0);
  EXPECT_EQ(first.subjectFigureBySex[0][0], 1.0);
  EXPECT_EQ(first.subjectFigureBySex[0][1], 1.0);
  EXPECT_EQ(first.subjectFigure[1], 50.17);
  EXPECT_EQ(first.subjectFigureBySex[1][0], 40.25);
  EXPECT_EQ(first.subjectFigureBySex[1][1], 70.0);
  EXPECT_EQ(classStatistics[2].subjectFigure[0], 3.0);
  EXPECT_EQ(classStatistics[2].subjectFigure[1], 90.0);
  EXPECT_EQ(gradeSubjectFigure[0][0], 5.0);
  EXPECT_EQ(gradeSubjectFigure[0][1], 1.0);
  EXPECT_EQ(gradeSubjectFigure[0][2], 4.0);
  EXPECT_EQ(gradeSubjectFigure[1][0], 60.13);
  EXPECT_EQ(gradeSubjectFigure[1][1], 40.25);
  EXPECT_EQ(gradeSubjectFigure[1][2], 80.0);
}

// Covers three kinds of empty group: one sex of a class, a whole class and one sex of the grade.
// Each would otherwise divide by 0.
TEST_F(ScoreFiguresTest, GroupsWithoutStudentsAverageToZero) {
  const ClassStatistics& second = classStatistics[2];
  EXPECT_EQ(second.countBySex[0], 0);
  EXPECT_EQ(second.keyAverageBySex[0], 0.0);
  EXPECT_EQ(second.subjectFigureBySex[1][0], 0.0);
  const ClassStatistics& empty = classStatistics[3];
  EXPECT_EQ(empty.count, 0);
  EXPECT_EQ(empty.keyAverage, 0.0);
  EXPECT_EQ(empty.keyAverageBySex[1], 0.0);
  EXPECT_EQ(empty.subjectFigure[1], 0.0);

  // A table with one girl only leaves the boys of the whole grade empty, while the figure for all
  // is 0.5 / 1.
  buildStudentTable(TableLayout{}, {{.newClass = 1, .sex = 1, .key = 40, .scores = {0, 0.5}}});
  computeClassStatistics();
  EXPECT_EQ(gradeKeyAverage[1], 0.0);
  EXPECT_EQ(gradeSubjectFigure[1][1], 0.0);
  EXPECT_EQ(gradeSubjectFigure[1][0], 0.5);
}

// The minus figures are sizes without a sign: class 1 has 2 + 1 = 3 and the grade 3 + 5 = 8. The
// plus side has 3 + 4 = 7, and the student with 0 changes neither.
TEST_F(ClassStatisticsTest, OptionValuesAreSummedByTheirSign) {
  TableLayout layout;
  layout.option = true;
  buildStudentTable(layout, {{.newClass = 1, .sex = 0, .option = 3},
                             {.newClass = 1, .sex = 1, .option = -2},
                             {.newClass = 1, .sex = 0, .option = 0},
                             {.newClass = 1, .sex = 1, .option = -1},
                             {.newClass = 2, .sex = 0, .option = 4},
                             {.newClass = 2, .sex = 1, .option = -5}});
  computeClassStatistics();
  const ClassStatistics& first = classStatistics[1];
  EXPECT_EQ(first.optionPlus, 3);
  EXPECT_EQ(first.optionMinus, 3);
  EXPECT_EQ(first.optionPlusBySex[0], 3);
  EXPECT_EQ(first.optionPlusBySex[1], 0);
  EXPECT_EQ(first.optionMinusBySex[0], 0);
  EXPECT_EQ(first.optionMinusBySex[1], 3);
  EXPECT_EQ(gradeOptionPlus, 7);
  EXPECT_EQ(gradeOptionMinus, 8);
  EXPECT_EQ(gradeOptionPlusBySex[0], 7);
  EXPECT_EQ(gradeOptionMinusBySex[1], 8);
}

TEST_F(ClassStatisticsTest, ElectiveTakersAreCountedPerElectiveOfEachSet) {
  TableLayout layout;
  layout.electivesA = {"物理", "化学", "生物"};
  layout.electivesB = {"日本", "世界"};
  layout.electivesC = {"美術"};
  layout.electiveC = true;
  // Bit k stands for elective k, counted from 1, so bit 0 is unused. This boy takes two electives
  // of set A and must appear under both.
  const std::uint16_t firstAndThird = (1 << 1) | (1 << 3);
  buildStudentTable(layout,
                    {{.newClass = 1, .sex = 0, .electiveA = firstAndThird, .electiveC = 1 << 1},
                     {.newClass = 1, .sex = 1, .electiveA = 1 << 3, .electiveB = 1 << 2},
                     {.newClass = 2, .sex = 1, .electiveA = 1 << 1, .electiveB = 1 << 2}});
  computeClassStatistics();
  const ClassStatistics& first = classStatistics[1];
  EXPECT_EQ(first.electiveATakers[1], 1);
  EXPECT_EQ(first.electiveATakers[2], 0);
  EXPECT_EQ(first.electiveATakers[3], 2);
  EXPECT_EQ(first.electiveATakersBySex[3][0], 1);
  EXPECT_EQ(first.electiveATakersBySex[3][1], 1);
  EXPECT_EQ(first.electiveBTakers[2], 1);
  EXPECT_EQ(first.electiveCTakers[1], 1);
  // Elective 1 of set A is taken by the boy in class 1 and the girl in class 2, so the grade count
  // has to add across classes.
  EXPECT_EQ(gradeElectiveATakers[1], 2);
  EXPECT_EQ(gradeElectiveATakersBySex[1][0], 1);
  EXPECT_EQ(gradeElectiveATakersBySex[1][1], 1);
  EXPECT_EQ(gradeElectiveATakers[3], 2);
  EXPECT_EQ(gradeElectiveBTakers[2], 2);
  EXPECT_EQ(gradeElectiveBTakersBySex[2][1], 2);
  EXPECT_EQ(gradeElectiveCTakers[1], 1);
}

// Class 1 takes one student from old class 1 and three from old class 2, a boy and two girls. The
// girl in class 3 also comes from old class 1 and must not show up in class 1's figures.
TEST_F(ClassStatisticsTest, StudentsAreCountedByTheirOldClass) {
  buildStudentTable(TableLayout{}, {{.newClass = 1, .oldClass = 1, .sex = 0},
                                    {.newClass = 1, .oldClass = 2, .sex = 1},
                                    {.newClass = 1, .oldClass = 2, .sex = 0},
                                    {.newClass = 1, .oldClass = 2, .sex = 1},
                                    {.newClass = 3, .oldClass = 1, .sex = 1}});
  computeClassStatistics();
  const ClassStatistics& first = classStatistics[1];
  EXPECT_EQ(first.fromOldClass[1], 1);
  EXPECT_EQ(first.fromOldClassMale[1], 1);
  EXPECT_EQ(first.fromOldClass[2], 3);
  EXPECT_EQ(first.fromOldClassMale[2], 1);
  EXPECT_EQ(first.fromOldClassFemale[2], 2);
  EXPECT_EQ(first.fromOldClass[3], 0);
  EXPECT_EQ(classStatistics[3].fromOldClassFemale[1], 1);
}

// Only the first student is countable: the others have class 0, class 4 and sex 2. Each of them
// carries a key of 90 and an elective or an option value, so a student let through by mistake
// would change one of the figures below.
TEST_F(ClassStatisticsTest, StudentsOutsideTheClassesOrSexesCountInNoClass) {
  TableLayout layout;
  layout.option = true;
  layout.electivesA = {"物理"};
  buildStudentTable(layout, {{.newClass = 1, .sex = 0, .key = 60, .electiveA = 1 << 1},
                             {.newClass = 0, .sex = 0, .key = 90, .electiveA = 1 << 1},
                             {.newClass = 4, .sex = 1, .key = 90, .option = 5},
                             {.newClass = 1, .sex = 2, .key = 90, .option = 5}});
  computeClassStatistics();
  EXPECT_EQ(classStatistics[1].count, 1);
  EXPECT_EQ(classStatistics[1].keyAverage, 60.0);
  EXPECT_EQ(classStatistics[1].optionPlus, 0);
  EXPECT_EQ(gradeElectiveATakers[1], 1);
  EXPECT_EQ(gradeOptionPlus, 0);
}

}  // namespace
