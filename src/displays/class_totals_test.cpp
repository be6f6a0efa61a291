/*
 * Checks the class totals table at two levels. Most tests build a small year group, compute its
 * statistics and draw one page directly, then compare text, colours and columns cell by cell. The
 * last two run the complete display with a key script, dialog included, to follow scrolling, page
 * changes and hints. The statistics are computed from the global student table, so the table has
 * to be built first and the figures recomputed before anything is drawn.
 */
#include "displays/class_totals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assignment/class_statistics.h"
#include "console/keys.h"
#include "console/sjis.h"
#include "displays/displays.h"
#include "platform/screen_sink.h"
#include "support/display_run.h"
#include "support/key_script.h"
#include "support/scripted_keyboard.h"
#include "support/table_fixture.h"
#include "support/virtual_screen.h"

namespace {

// Three classes of a boy and a girl; 国語 has a half point, so it is averaged; 数学 is summed.
TableLayout smallLayout(bool electiveC = true) {
  TableLayout layout;
  layout.subjects = {"国語", "数学"};
  layout.electivesA = {"音楽", "美術"};
  layout.electivesB = {"物理"};
  layout.electivesC = {"地理"};
  layout.electiveC = electiveC;
  layout.option = true;
  return layout;
}

// In the elective fields 2 stands for the first elective of a set, 4 for the second and 6 for
// both. Each class has one boy and one girl, so on a single-sex page a class cell is simply that
// student's value.
std::vector<FixtureStudent> smallYearGroup() {
  return {
      {.newClass = 1,
       .sex = 0,
       .key = 60,
       .scores = {50.5, 10},
       .electiveA = 2,
       .electiveB = 2,
       .electiveC = 2,
       .option = 3},
      {.newClass = 1, .sex = 1, .key = 70, .scores = {60, 20}, .electiveA = 4, .option = -2},
      {.newClass = 2, .sex = 0, .key = 55, .scores = {40, 30}, .electiveA = 6},
      {.newClass = 2,
       .sex = 1,
       .key = 65,
       .scores = {70, 40},
       .electiveB = 2,
       .electiveC = 2,
       .option = -1},
      {.newClass = 3, .sex = 0, .key = 80, .scores = {90, 12}, .option = 5},
      {.newClass = 3, .sex = 1, .key = 45, .scores = {30, 8}, .electiveA = 2},
  };
}

void buildAndCompute(const TableLayout& layout, const std::vector<FixtureStudent>& students) {
  buildStudentTable(layout, students);
  // The page reads computed figures, not the students, so this must follow every rebuild of the
  // table.
  computeClassStatistics();
}

ColumnVisibility everything() { return defaultColumnVisibility(); }

ColumnVisibility nothingBut(std::vector<int> subjects, int a, int b, int c, int option) {
  // Value initialisation sets every flag to 0, so whatever is not named below stays hidden.
  // Subjects are given by index from 0.
  ColumnVisibility shown{};
  for (int k : subjects) shown.subjectShown[k] = 1;
  shown.electiveAShown = static_cast<std::int16_t>(a);
  shown.electiveBShown = static_cast<std::int16_t>(b);
  shown.electiveCShown = static_cast<std::int16_t>(c);
  shown.optionShown = static_cast<std::int16_t>(option);
  return shown;
}

void drawPage(SexPage page, const ColumnVisibility& shown, int firstScrolled = 0) {
  drawTotalsPage(page, shownTotalsRows(shown), firstScrolled);
  // Drawing is buffered; without the flush the cells read afterwards could lack part of the page.
  screenFlush();
}

std::vector<std::string> rows(const VirtualScreen& screen, int first, int last) {
  std::vector<std::string> texts;
  for (int row = first; row <= last; ++row) texts.push_back(screen.rowText(row));
  return texts;
}

// The grade cell of an averaged row is a mean, (50.5 + 40 + 90) / 3 = 60.2, and that of 数学 a sum,
// 10 + 30 + 12 = 52. The option rows add up values rather than count students: 3 + 0 + 5 = 8. The
// empty last line shows that nothing follows row 13.
TEST(ClassTotals, BoysPageShowsEveryFigureRowInOrder) {
  VirtualScreen screen;
  buildAndCompute(smallLayout(), smallYearGroup());
  drawPage(pageBoys, everything());
  const std::vector<std::string> expected = {
      "         《男子集計》",
      "              １組 ２組 ３組 学年",
      "         人数    1    1    1    3",
      "         キー 60.0 55.0 80.0 65.0",
      "         国語 50.5 40.0 90.0 60.2",
      "         数学   10   30   12   52",
      "         音楽    1    1    0    2",
      "         美術    0    1    0    1",
      "         物理    1    0    0    1",
      "         地理    1    0    0    1",
      "         Op＋    3    0    5    8",
      "         Op－    0    0    0    0",
      "",
  };
  EXPECT_EQ(rows(screen, 2, 14), expected);
}

TEST(ClassTotals, EachKindOfRowHasItsColours) {
  VirtualScreen screen;
  buildAndCompute(smallLayout(), smallYearGroup());
  drawPage(pageBoys, everything());
  const CellAttribute red{false, false, 31}, yellow{false, false, 33}, green{false, false, 32},
      cyan{false, false, 36}, magenta{false, false, 35}, plain{};
  const struct {
    int row;
    CellAttribute label, cell, grade;
  } cases[] = {
      {3, plain, yellow, green},    // heads: the classes yellow, 学年 green
      {4, red, red, magenta},       // 人数
      {5, yellow, plain, magenta},  // キー
      {6, yellow, cyan, magenta},   // a subject
      {8, green, yellow, red},      // an elective
      {12, green, cyan, magenta},   // Op＋
      {13, green, red, magenta},    // Op－
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    // Column 10 is the start of the label and 18 the last column of class 1's cell. With three
    // classes the grade cell covers columns 29 to 33, so 32 lies inside it.
    EXPECT_EQ(screen.attributeAt(10, c.row), c.label);
    EXPECT_EQ(screen.attributeAt(18, c.row), c.cell);
    EXPECT_EQ(screen.attributeAt(32, c.row), c.grade);
  }
  EXPECT_EQ(screen.attributeAt(10, 2), (CellAttribute{true, false, 35}));
}

// The three pages share one layout and differ in the group they count. The figures of all students
// are the sums of the other two pages: class 1 has 10 + 20 = 30 in 数学.
TEST(ClassTotals, GirlsAndAllPagesTakeTheirFiguresAndTitles) {
  const struct {
    SexPage page;
    const char* title;
    CellAttribute titleAttribute;
    const char* students;
    const char* integerSubject;
  } cases[] = {
      {pageGirls,
       "         《女子集計》",
       {true, false, 31},
       "         人数    1    1    1    3",
       "         数学   20   40    8   68"},
      {pageAll,
       "         《全体集計》",
       {true, false, 36},
       "         人数    2    2    2    6",
       "         数学   30   70   20  120"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    VirtualScreen screen;
    buildAndCompute(smallLayout(), smallYearGroup());
    drawPage(c.page, everything());
    EXPECT_EQ(screen.rowText(2), c.title);
    EXPECT_EQ(screen.attributeAt(10, 2), c.titleAttribute);
    EXPECT_EQ(screen.rowText(4), c.students);
    EXPECT_EQ(screen.rowText(7), c.integerSubject);
  }
}

// Rows close up when others are hidden, so the labels expected must stand on consecutive rows from
// 6 on. The last case asks for set C while the data has none: the setting alone must not produce a
// row.
TEST(ClassTotals, HiddenRowsTakeNoSpace) {
  const struct {
    const char* what;
    bool electiveC;
    ColumnVisibility shown;
    std::vector<std::string> labels;  // from row 6 on
  } cases[] = {
      {"nothing but 人数 and キー", true, nothingBut({}, 0, 0, 0, 0), {}},
      {"one subject and set B", true, nothingBut({1}, 0, 1, 0, 0), {"数学", "物理"}},
      {"set C and the option", true, nothingBut({}, 0, 0, 1, 1), {"地理", "Op＋", "Op－"}},
      {"without set C in the data", false, nothingBut({0}, 0, 0, 1, 0), {"国語"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    VirtualScreen screen;
    buildAndCompute(smallLayout(c.electiveC), smallYearGroup());
    drawPage(pageAll, c.shown);
    EXPECT_EQ(screen.utf8At(10, 4, 4), "人数");
    EXPECT_EQ(screen.utf8At(10, 5, 4), "キー");
    int row = 6;
    for (const std::string& label : c.labels) EXPECT_EQ(screen.utf8At(10, row++, 4), label);
    // Continues from the row after the last label, so a row that should be hidden is found
    // wherever it appears down to 22.
    for (; row <= 22; ++row) EXPECT_EQ(screen.rowText(row), "") << row;
  }
}

// Labels are padded to four columns: 英 takes two and gets two blanks, A takes one and gets three.
// Each is then followed by the cell's own leading blank.
TEST(ClassTotals, AShortNameIsPaddedSoItsCellsStandUnderTheirClasses) {
  VirtualScreen screen;
  TableLayout layout = smallLayout();
  layout.subjects = {"英", "数学"};
  layout.electivesA = {"A"};
  buildAndCompute(layout, smallYearGroup());
  drawPage(pageBoys, everything());
  EXPECT_EQ(screen.rowText(6), "         英   50.5 40.0 90.0 60.2");
  EXPECT_EQ(screen.rowText(8), "         A       1    1    0    2");
}

TEST(ClassTotals, TheGradeColumnFollowsTheClasses) {
  for (int classes : {3, 10}) {
    SCOPED_TRACE(classes);
    VirtualScreen screen;
    TableLayout layout = smallLayout();
    layout.classes = classes;
    std::vector<FixtureStudent> students = smallYearGroup();
    // One more boy in the last class makes that class exist for ten classes too and raises the
    // number of boys from 3 to 4.
    students.push_back({.newClass = classes, .sex = 0, .scores = {50, 1}});
    buildAndCompute(layout, students);
    drawPage(pageBoys, everything());
    // Class cells are five columns wide from column 14, so the grade starts at 29 for three
    // classes and at 64 for ten.
    const int gradeColumn = 14 + 5 * classes;
    EXPECT_EQ(screen.utf8At(gradeColumn, 3, 5), " 学年");
    EXPECT_EQ(screen.utf8At(gradeColumn, 4, 5), "    4");
    EXPECT_EQ(screen.utf8At(gradeColumn - 5, 3, 5), classes == 10 ? " 10組" : " ３組");
    // Nothing may follow the grade cell, such as a column for a class beyond the last.
    EXPECT_EQ(screen.utf8At(gradeColumn + 5, 4, 5), "     ");
  }
}

// A five-digit total makes its cell one column wider than a four-digit one, so its last digit
// would survive under a narrower page. In the second case the table has eight rows below キー and an
// offset of 8 draws none of them, so rows 6 to 13 of the first page must vanish.
TEST(ClassTotals, APageDrawnOverAnotherLeavesNothingOfIt) {
  // All students' 数学 totals have five digits, the boys' four.
  std::vector<FixtureStudent> students = smallYearGroup();
  for (FixtureStudent& student : students) student.scores[1] = 3000;
  const struct {
    const char* what;
    SexPage before, after;
    int scrolledBefore, scrolledAfter;
  } cases[] = {
      {"narrower figures", pageAll, pageBoys, 0, 0},
      {"a scrolled page with fewer rows", pageAll, pageAll, 0, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    buildAndCompute(smallLayout(), students);
    VirtualScreen fresh;
    drawPage(c.after, everything(), c.scrolledAfter);
    // The later page drawn alone on an empty screen is the reference for the same page drawn over
    // another.
    std::vector<std::string> expected = rows(fresh, 1, 25);
    VirtualScreen redrawn;
    drawPage(c.before, everything(), c.scrolledBefore);
    drawPage(c.after, everything(), c.scrolledAfter);
    EXPECT_EQ(rows(redrawn, 1, 25), expected);
  }
}

TEST(ClassTotals, TheWidestFiguresEndOnTheLastColumn) {
  VirtualScreen screen;
  TableLayout layout = smallLayout();
  layout.classes = 10;
  std::vector<FixtureStudent> students;
  // 34 boys with 300 points each give a class total of 10200, and ten classes give 102000 for the
  // grade.
  for (int c = 1; c <= 10; ++c)
    for (int i = 0; i < 34; ++i) students.push_back({.newClass = c, .scores = {50, 300}});
  buildAndCompute(layout, students);
  drawPage(pageBoys, everything());
  // Ten class totals of five digits end at column 73, the grade's six digits at column 80,
  // and the next row starts where it should.
  std::string cells;
  for (int c = 1; c <= 10; ++c) cells += " 10200";
  EXPECT_EQ(screen.rowText(7), "         数学" + cells + " 102000");
  EXPECT_TRUE(screen.rowText(8).rfind("         音楽", 0) == 0) << screen.rowText(8);
}

// The totals of the largest year group's columns: 11 subjects, three sets of 14 electives and
// the option make 55 rows below 人数 and キー.
TableLayout largestLayout() {
  TableLayout layout;
  // The layout comes with default subjects, which would otherwise be added to the eleven.
  layout.subjects.clear();
  for (int k = 1; k <= 11; ++k) layout.subjects.push_back("S" + std::to_string(k));
  for (int j = 1; j <= 14; ++j) {
    layout.electivesA.push_back("A" + std::to_string(j));
    layout.electivesB.push_back("B" + std::to_string(j));
    layout.electivesC.push_back("C" + std::to_string(j));
  }
  layout.electiveC = true;
  layout.option = true;
  return layout;
}

// The row of the screen shows the label at column 10.
bool labelled(const VirtualScreen& screen, int row, const std::string& label) {
  // The blank after the label keeps A1 from matching A14, and the nine before it fix the label at
  // column 10.
  return screen.rowText(row).rfind(std::string(9, ' ') + label + " ", 0) == 0;
}

// With 55 rows and 17 to a screen the offsets are 0, 17, 34 and 51. Row 0 is S1 and row 16 is A6;
// the last screen holds C13, C14 and the two option rows on rows 6 to 9. A fourth page down would
// need offset 68 and is refused without a redraw, so five presses draw as often as three: 1 + 3 =
// 4 pages. Changing the page keeps the offset.
TEST(ClassTotals, PageDownAndPageUpShowTheRestOfATallTable) {
  const std::string above = "上にも行があります（PageUp）";
  const std::string below = "下にも行があります（PageDown）";
  const struct {
    const char* keys;
    const char* title;
    const char* firstLabel;  // on row 6
    const char* lastLabel;   // on the last row shown
    int lastRow;
    bool hintAbove, hintBelow;
    int draws;  // pages drawn: a key that moves nothing draws none
  } cases[] = {
      {"", "《男子集計》", "S1", "A6", 22, false, true, 1},
      {"pgup", "《男子集計》", "S1", "A6", 22, false, true, 1},
      {"pgdn", "《男子集計》", "A7", "B9", 22, true, true, 2},
      {"pgdn*3", "《男子集計》", "C13", "Op－", 9, true, false, 4},
      {"pgdn*5", "《男子集計》", "C13", "Op－", 9, true, false, 4},
      {"pgdn*3 pgup", "《男子集計》", "B10", "C12", 22, true, true, 5},
      {"pgdn*3 pgup*5", "《男子集計》", "S1", "A6", 22, false, true, 7},
      {"pgdn down", "《女子集計》", "A7", "B9", 22, true, true, 3},
      {"pgdn up pgdn", "《全体集計》", "B10", "C12", 22, true, true, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    VirtualScreen screen;
    ScriptedKeyboard keyboard;
    buildAndCompute(largestLayout(), {{.newClass = 1}, {.newClass = 2, .sex = 1}});
    // The dialog asks about 15 items, 11 subjects, three elective sets and the option; one space
    // accepts each as shown, and y confirms.
    playKeys(keyboard, std::string("sp*15 y ") + c.keys);
    // No script ends with ESC, so the display is cut off while it waits and its last page stays on
    // the screen.
    EXPECT_THROW(showClassTotals(), ScriptExhausted);
    screenFlush();
    EXPECT_EQ(screen.utf8At(10, 2, 12), c.title);
    EXPECT_TRUE(labelled(screen, 4, "人数"));
    EXPECT_TRUE(labelled(screen, 5, "キー"));
    EXPECT_TRUE(labelled(screen, 6, c.firstLabel)) << screen.rowText(6);
    EXPECT_TRUE(labelled(screen, c.lastRow, c.lastLabel)) << screen.rowText(c.lastRow);
    for (int row = c.lastRow + 1; row <= 22; ++row) EXPECT_EQ(screen.rowText(row), "") << row;
    // The field is 30 columns wide but the upper hint fills only 28, so the text is compared as a
    // prefix.
    EXPECT_EQ(screen.utf8At(10, 23, 30).rfind(above, 0) == 0, c.hintAbove);
    EXPECT_EQ(screen.utf8At(10, 25, 30).rfind(below, 0) == 0, c.hintBelow);
    EXPECT_EQ(screen.attributeAt(10, c.hintAbove ? 23 : 25).colour, 36);
    // The selector's labels stand beside the hints.
    EXPECT_EQ(screen.utf8At(4, 23, 4), "男子");
    EXPECT_EQ(screen.utf8At(4, 25, 4), "全体");
    // The raw stream keeps every draw, where the screen shows only the last. The closing bracket
    // matters: the dialog's title has 集計 too, but not directly before 》.
    EXPECT_EQ(occurrences(screen.stream(), "集計》"_sj), c.draws);
  }
}

TEST(ClassTotals, ATableThatFitsHasNoHints) {
  VirtualScreen screen;
  ScriptedKeyboard keyboard;
  buildAndCompute(smallLayout(), smallYearGroup());
  // Eight rows below キー fit on one screen, so page down moves nothing and the title is written
  // once. ESC then ends the display normally, without an exception.
  playKeys(keyboard, "sp*6 y pgdn esc");
  showClassTotals();
  screenFlush();
  // The selector's rows hold just their labels and the pointer, with no hint text after them.
  EXPECT_EQ(screen.rowText(23), "=> 男子");
  EXPECT_EQ(screen.rowText(25), "   全体");
  EXPECT_EQ(occurrences(screen.stream(), "集計》"_sj), 1);
}

}  // namespace
