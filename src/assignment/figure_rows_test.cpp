/*
 * Checks the row lists and the figures behind them on a year group of five students in two
 * classes, small enough to work out by hand. Each test builds the student table, computes the
 * statistics and only then reads rows, since the rows merely look up what that pass left in global
 * state. One test compares labels and formats, the other compares values for each group.
 */
#include "assignment/figure_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assignment/class_statistics.h"
#include "platform/text_encoding.h"
#include "support/table_fixture.h"

namespace {

// Elective j of a set is bit j of a student's mask, so bit 0 stays free and the numbering matches
// the items of elective rows.
constexpr std::uint16_t first = 1 << 1, second = 1 << 2;

// Two classes; 国語 is a whole-number subject (totals), 数学 is not (averages).
TableLayout smallLayout(bool full) {
  // The third set's elective is named in either case; only the electiveC flag decides whether it
  // gets a row.
  TableLayout layout;
  layout.classes = 2;
  layout.electivesA = {"音楽", "美術"};
  layout.electivesB = {"物理", "化学"};
  layout.electivesC = {"英会"};
  layout.electiveC = full;
  layout.option = full;
  return layout;
}

// Each entry starts with the new class, the old class and, in fourth place, the sex (0 for boys);
// the last number is the option score.
void buildSmallYearGroup(bool full) {
  buildStudentTable(smallLayout(full),
                    {
                        {1, 1, 1, 0, "一", 60, {10, 50.5}, first, second, 0, 3},
                        {1, 2, 2, 1, "二", 80, {20, 70}, 0, first | second, 0, -2},
                        {2, 1, 3, 1, "三", 70, {30, 60}, first, 0, 0, 1},
                        {2, 1, 4, 0, "四", 50, {5, 40}, 0, second, 0, -1},
                        {2, 2, 5, 1, "五", 96, {15, 80}, 0, 0, 0, 0},
                    });
  // Needed after every rebuild, or the rows would show figures of the previous table.
  computeClassStatistics();
}

// Each label (CP932), ":i" for integer figures, ":r" for real ones.
std::string described(const std::vector<FigureRow>& rows) {
  std::string text;
  for (const FigureRow& row : rows) {
    if (!text.empty()) text += ' ';
    text += figureRowLabel(row);
    text += figureRowIsInteger(row) ? ":i" : ":r";
  }
  return text;
}

TEST(FigureRows, AggregateRowsFollowTheSetsInUseAndTheOption) {
  buildSmallYearGroup(false);
  EXPECT_EQ(described(aggregateRows()),
            utf8ToCp932("人数:i キー:r 国語:i 数学:r 音楽:i 美術:i 物理:i 化学:i"));
  buildSmallYearGroup(true);
  EXPECT_EQ(
      described(aggregateRows()),
      utf8ToCp932("人数:i キー:r 国語:i 数学:r 音楽:i 美術:i 物理:i 化学:i 英会:i Op＋:i Op－:i"));
  EXPECT_EQ(described(oldClassRows()), utf8ToCp932("１:i ２:i"));
}

TEST(FigureRows, EachRowSelectsItsFiguresByClassAndForTheGrade) {
  buildSmallYearGroup(true);
  // By group all, boys, girls: class 1, class 2, the grade.
  const struct {
    FigureRow row;
    double figures[3][3];
  } cases[] = {
      {{FigureRowKind::students}, {{2, 3, 5}, {1, 1, 2}, {1, 2, 3}}},
      {{FigureRowKind::key}, {{70, 72, 71.2}, {60, 50, 55}, {80, 83, 82}}},
      {{FigureRowKind::subject, 0}, {{30, 50, 80}, {10, 5, 15}, {20, 45, 65}}},
      {{FigureRowKind::subject, 1}, {{60.25, 60, 60.1}, {50.5, 40, 45.25}, {70, 70, 70}}},
      {{FigureRowKind::elective, 2, 1}, {{2, 1, 3}, {1, 1, 2}, {1, 0, 1}}},
      {{FigureRowKind::optionPlus}, {{3, 1, 4}, {3, 0, 3}, {0, 1, 1}}},
      {{FigureRowKind::optionMinus}, {{2, 1, 3}, {0, 1, 1}, {2, 0, 2}}},
      {{FigureRowKind::oldClass, 1}, {{1, 2, 3}, {1, 1, 2}, {0, 1, 1}}},
  };
  // The grade average is taken over students, not over classes: the keys sum to 356, and 356 / 5 =
  // 71.2, whereas the mean of 70 and 72 would be 71. Option minus sums are held as positive
  // amounts, so -2 and -1 give 3.
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.row.kind));
    for (StudentGroup group : studentGroups) {
      const double* want = c.figures[groupIndex(group)];
      SCOPED_TRACE(groupIndex(group));
      // A tolerance, because values such as 71.2 have no exact binary form.
      EXPECT_NEAR(classFigure(c.row, 1, group), want[0], 1e-9);
      EXPECT_NEAR(classFigure(c.row, 2, group), want[1], 1e-9);
      EXPECT_NEAR(gradeFigure(c.row, group), want[2], 1e-9);
    }
  }
}

}  // namespace
