/*
 * Checks the old/new class table as it reads on a virtual screen. A generated year group is built
 * into the student table, the statistics are computed from it, and then a page is drawn and
 * flushed before the screen is read. The tests compare exact text and colours for four classes,
 * add up the figures on the three pages, check the limits of a ten-class table, and run the real
 * selector with scripted keys.
 */
#include "displays/old_new_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assignment/class_statistics.h"
#include "displays/displays.h"
#include "platform/screen_sink.h"
#include "support/key_script.h"
#include "support/scripted_keyboard.h"
#include "support/table_fixture.h"
#include "support/virtual_screen.h"

namespace {

// Old class r sends its students to new classes r and r + 1 (wrapping), boys and girls
// alternating, so that every cell, row and column differs.
std::vector<FixtureStudent> spreadYearGroup(int classes, int perOldClass) {
  // Old class r gets perOldClass + r students, and i % 3 / 2 is 0, 0, 1 in turn, so every third
  // student goes to the next class. With 4 classes and perOldClass 2, old class 4 has 6 students:
  // i = 2 and i = 5 wrap to new class 1, the other four stay in class 4.
  std::vector<FixtureStudent> students;
  for (int r = 1; r <= classes; ++r)
    for (int i = 0; i < perOldClass + r; ++i)
      students.push_back({.newClass = (r - 1 + i % 3 / 2) % classes + 1,
                          .oldClass = r,
                          .oldNumber = i + 1,
                          .sex = (i + r) % 2});
  return students;
}

// The statistics are computed from the table just built, so the order matters: a page drawn before
// the second call would not show this year group's figures.
void buildAndCompute(int classes, int perOldClass) {
  TableLayout layout;
  layout.classes = classes;
  buildStudentTable(layout, spreadYearGroup(classes, perOldClass));
  computeClassStatistics();
}

TEST(OldNewTable, FourClassesStandAtTheirColumnsAndRows) {
  VirtualScreen screen;
  buildAndCompute(4, 2);
  drawOldNewPage(pageAll);
  screenFlush();
  // Screen rows 2 to 10, hence the index row - 2. The blank entries check that nothing is written
  // between title and heads or below the grade row.
  const std::vector<std::string> expected = {
      "     《新・旧組別生徒数：全体》",
      "",
      "     旧＼新 １組 ２組 ３組 ４組 学年",
      "     １  組    2    1    0    0    3",
      "     ２  組    0    3    1    0    4",
      "     ３  組    0    0    4    1    5",
      "     ４  組    2    0    0    4    6",
      "     学  年    4    4    5    5   18",
      "",
  };
  for (int row = 2; row <= 10; ++row) EXPECT_EQ(screen.rowText(row), expected[row - 2]) << row;
  // The grade column starts after the 6 columns of the corner and four cells of 5: 6 + 6 + 4 * 5 =
  // 32.
  EXPECT_EQ(screen.utf8At(32, 4, 5), " 学年");
  const CellAttribute green{false, false, 32}, blue{false, false, 34}, yellow{false, false, 33},
      cyan{false, false, 36}, red{false, false, 31}, magenta{false, false, 35};
  const struct {
    int column, row;
    CellAttribute attribute;
  } colours[] = {
      {6, 2, {true, false, 36}},  // the title
      {6, 4, green},
      {8, 4, blue},
      {10, 4, yellow},
      {13, 4, yellow},
      {33, 4, magenta},
      {6, 5, green},
      {15, 5, cyan},
      {35, 5, red},
      {6, 9, magenta},
      {15, 9, red},
      {35, 9, cyan},
  };
  for (const auto& c : colours)
    EXPECT_EQ(screen.attributeAt(c.column, c.row), c.attribute) << c.column << "," << c.row;
}

// The figures of a row of the table as they read on the screen.
std::vector<int> figuresOf(const VirtualScreen& screen, int row, int classes) {
  // Cell c starts at column 12 + 5 * c, and c == classes is the tally at the right. std::stoi
  // skips the leading blanks and throws on a blank cell, so a missing figure fails the test.
  std::vector<int> figures;
  for (int c = 0; c <= classes; ++c)
    figures.push_back(std::stoi(screen.utf8At(12 + 5 * c, row, 5)));
  return figures;
}

TEST(OldNewTable, EveryRowAndColumnAddsUpToItsTotalOnEveryPage) {
  const int classes = 10;
  for (SexPage page : {pageBoys, pageGirls, pageAll}) {
    SCOPED_TRACE(page);
    VirtualScreen screen;
    buildAndCompute(classes, 3);
    drawOldNewPage(page);
    screenFlush();
    // The extra last entry adds up the old classes' tallies, so the whole grade row, grand total
    // included, can be compared at once.
    std::vector<int> columnSums(classes + 1, 0);
    for (int r = 1; r <= classes; ++r) {
      std::vector<int> figures = figuresOf(screen, 4 + r, classes);
      int rowSum = 0;
      for (int c = 0; c < classes; ++c) {
        rowSum += figures[c];
        columnSums[c] += figures[c];
      }
      EXPECT_EQ(rowSum, figures[classes]) << "old class " << r;
      columnSums[classes] += figures[classes];
    }
    EXPECT_EQ(figuresOf(screen, 5 + classes, classes), columnSums);
    // Without this an empty table would pass, since zeros add up too.
    EXPECT_GT(columnSums[classes], 0);
  }
}

TEST(OldNewTable, TenClassesStayWithinTheirRowsAndColumns) {
  VirtualScreen screen;
  buildAndCompute(10, 3);
  drawOldNewPage(pageAll);
  screenFlush();
  EXPECT_EQ(screen.utf8At(62, 4, 5), " 学年");
  EXPECT_EQ(screen.utf8At(6, 15, 6), "学  年");
  for (int row = 1; row <= 22; ++row) {
    SCOPED_TRACE(row);
    // Title in row 2, heads in row 4, ten old classes in rows 5 to 14 and the grade in row 15. The
    // grade column ends at 66, so columns 67 to 80 must be blank.
    const bool used = row == 2 || (row >= 4 && row <= 15);
    EXPECT_EQ(screen.rowText(row).empty(), !used);
    EXPECT_EQ(screen.utf8At(1, row, 5), "     ");
    EXPECT_EQ(screen.utf8At(67, row, 14), std::string(14, ' '));
  }
}

TEST(OldNewTable, EachPageClearsTheScreenAndKeepsTheSelector) {
  VirtualScreen screen;
  ScriptedKeyboard keyboard;
  buildAndCompute(4, 2);
  // The girls' page is drawn second, after its clearing has wiped the labels; they are there at
  // the end only because the page drew them again.
  playKeys(keyboard, "down esc");
  showOldNewTable();
  screenFlush();
  EXPECT_EQ(screen.rowText(2), "     《新・旧組別生徒数：女子》");
  EXPECT_EQ(screen.attributeAt(6, 2), (CellAttribute{true, false, 31}));
  EXPECT_EQ(screen.rowText(23), "   男子");
  EXPECT_EQ(screen.rowText(24), "=> 女子");
  EXPECT_EQ(screen.rowText(25), "   全体");
  EXPECT_EQ(screen.attributeAt(4, 25), (CellAttribute{true, false, 32}));
}

}  // namespace
