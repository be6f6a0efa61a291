/*
 * Plays key scripts through the whole class list display, from the column dialog to the lists, and
 * reads the result back from a virtual screen. A test fills the student table first, then calls
 * play, whose script must begin with the keys that answer the dialog. Most scripts simply run out
 * while the display waits for a key, which freezes the screen in the state to be checked. Waiting
 * time is compared through the global delay counter, as a difference between two readings.
 */
#include "displays/class_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"
#include "console/screen.h"
#include "displays/displays.h"
#include "platform/screen_sink.h"
#include "support/display_run.h"
#include "support/screen_test.h"
#include "support/table_fixture.h"
#include "support/virtual_screen.h"

namespace {

// Every column shown with the default layout: two subjects and the two elective sets.
constexpr const char* allShown = "sp*4 y ";

// A row with nothing but, perhaps, the pointer.
bool blankRow(const VirtualScreen& screen, int row) { return screen.rowText(row).size() <= 2; }

// The positions listed in the pane that starts on row top, as "first..last"; "none" for an
// empty page and "gap" when a blank row comes before a listed one.
std::string positionsShown(const VirtualScreen& screen, int top) {
  std::string first;
  std::string last;
  // The nine list rows of a pane begin two rows below its top, after the title and the heading.
  for (int row = top + 2; row <= top + 10; ++row) {
    if (blankRow(screen, row)) continue;
    if (!last.empty() && blankRow(screen, row - 1)) return "gap";
    last = screen.utf8At(3, row, 2);
    if (first.empty()) first = last;
  }
  if (first.empty()) return "none";
  // Positions are right-aligned in two columns, so one below 10 loses its leading blank: " 9"
  // becomes "9".
  auto trim = [](const std::string& s) { return s[0] == ' ' ? s.substr(1) : s; };
  return trim(first) + ".." + trim(last);
}

// The row of the pointer "=>" in the first column, 0 when there is none.
int pointerRow(const VirtualScreen& screen) {
  for (int row = 1; row <= 25; ++row)
    if (screen.utf8At(1, row, 2) == "=>") return row;
  // Screen rows count from 1, so 0 cannot be mistaken for a row.
  return 0;
}

// With the default layout the page label stands after the heading, at column 40.
std::string pageLabel(const VirtualScreen& screen, int top) {
  return screen.utf8At(40, top + 1, 2);
}

// Wipes the screen and the recorded stream before each run, so that one test can play several
// scripts without seeing the output of the last. play returns true when the display ended by
// itself and false when the script ran out first.
class ClassListsTest : public ScreenTest<WrittenScreen> {
 protected:
  bool play(const std::string& script) {
    clearScreen();
    screenFlush();
    screen.clearStream();
    // Taken before the dialog starts, so a difference from it includes the dialog's own pauses.
    unitsBefore = delayUnitsRun;
    return playDisplay(keyboard, script, runClassLists);
  }

  long unitsBefore = 0;
};

// Twenty boys make pages of 9, 9 and 2, and the boys' rows start on screen row 3, the girls' on
// 14. Nine downs reach position 10, the first row of page 2, so the pointer is back on row 3. One
// up from position 1 wraps to 20, the second row of page 3, on row 4.
TEST_F(ClassListsTest, ThePointerWalksEachPanePageByPage) {
  const struct {
    const char* script;
    const char* boys;  // positions listed, page label
    const char* girls;
    int pointer;
  } cases[] = {
      {"", "1..9 １", "1..3 １", 3},
      {"down*8", "1..9 １", "1..3 １", 11},
      {"down*9", "10..18 ２", "1..3 １", 3},
      {"down*18", "19..20 ３", "1..3 １", 3},
      {"up", "19..20 ３", "1..3 １", 4},
      {"up up", "19..20 ３", "1..3 １", 3},
      {"up down", "1..9 １", "1..3 １", 3},
      {"down*9 up", "1..9 １", "1..3 １", 11},
      {"sp", "1..9 １", "1..3 １", 14},
      {"sp down down", "1..9 １", "1..3 １", 16},
      {"sp down*3", "1..9 １", "1..3 １", 14},
      {"sp up", "1..9 １", "1..3 １", 16},
      // Space in the girls' pane goes back to the boys, where the pointer was.
      {"down sp down sp", "1..9 １", "1..3 １", 4},
      {"down*9 sp down sp", "10..18 ２", "1..3 １", 3},
  };
  std::vector<FixtureStudent> students;
  addClass(students, 1, 20, 3);
  // Class 2 has students too, so a list that failed to filter by class would show wrong counts.
  addClass(students, 2, 1, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    buildStudentTable({.classes = 2}, students);
    EXPECT_FALSE(play(std::string(allShown) + c.script));
    EXPECT_EQ(positionsShown(screen, 1) + " " + pageLabel(screen, 1), c.boys);
    EXPECT_EQ(positionsShown(screen, 12) + " " + pageLabel(screen, 12), c.girls);
    EXPECT_EQ(pointerRow(screen), c.pointer);
    EXPECT_EQ(screen.utf8At(3, 1, 12), "１組男子20名");
    EXPECT_EQ(screen.utf8At(3, 12, 12), "１組女子３名");
  }
}

TEST_F(ClassListsTest, MovingWithinAPageRewritesOnlyThePointer) {
  std::vector<FixtureStudent> students;
  addClass(students, 1, 20, 3);
  buildStudentTable({.classes = 1}, students);
  EXPECT_FALSE(play(std::string(allShown) + "down"));
  // The last write holds the whole reaction to the key: two blanks over the old pointer on row 3,
  // then the new pointer on row 4, and no list row.
  EXPECT_EQ(screen.writes.back(), "\033[m\033[3;0H  \033[33m\033[4;0H=>\033[m");
  long units = delayUnitsRun - unitsBefore;
  // A move waits 2 units and a wrap 3 more, each unit counting one more than asked.
  EXPECT_FALSE(play(std::string(allShown) + "down up up"));
  // The extra keys are two ups. The first moves from position 2 to 1 for 2 + 1 = 3 units; the
  // second wraps to the last boy for 3 more and 3 + 1 = 4 on top, 10 in all.
  EXPECT_EQ(delayUnitsRun - unitsBefore - units, 3 + 3 + 4);
}

// With no girls, up and down have no position to change, so the pointer must stay on row 14 after
// any number of presses, and the page label must still read 1.
TEST_F(ClassListsTest, AnEmptyPaneShowsItsHeadingAndKeepsThePointerOnItsFirstRow) {
  std::vector<FixtureStudent> students;
  addClass(students, 1, 2, 0);
  for (const char* script : {"sp", "sp down", "sp up up", "sp down*10"}) {
    SCOPED_TRACE(script);
    buildStudentTable({.classes = 1}, students);
    EXPECT_FALSE(play(std::string(allShown) + script));
    EXPECT_EQ(screen.utf8At(3, 12, 12), "１組女子０名");
    EXPECT_EQ(screen.rowText(13), "  番 性 氏　　　　　名 キー  国語 数学 １");
    EXPECT_EQ(positionsShown(screen, 12), "none");
    EXPECT_EQ(pointerRow(screen), 14);
  }
}

// 国語 holds whole scores and is shown without decimals, while the single 72.25 in 数学 gives its
// whole column one decimal, so 85 appears there as 85.0. Bit 1 of electiveA stands for the first
// elective: 0b10 yields 1 under 音 and 0 under 美.
TEST_F(ClassListsTest, RowsHoldTheColumnsChosenInTheDialog) {
  TableLayout layout;
  layout.electivesA = {"音楽", "美術"};
  layout.option = true;
  const std::vector<FixtureStudent> students = {
      {.newClass = 1,
       .name = "山田",
       .key = 72.5,
       .scores = {85, 72.25},
       .electiveA = 0b10,
       .option = -2},
      {.newClass = 1, .sex = 1, .name = "佐藤", .key = 61, .scores = {90, 85}}};
  const struct {
    const char* what;
    const char* dialog;
    const char* heading;
    const char* boy;
    const char* girl;
  } cases[] = {
      {"every column shown", "sp*5 y", "  番 性 氏　　　　　名 キー  国語 数学音美 １",
       "   1  0 山田           72.50   85 72.2 1 0 -2",
       "   1  1 佐藤           61.00   90 85.0 0 0  0"},
      {"every column hidden", "down sp down sp down sp down sp down sp y",
       "  番 性 氏　　　　　名 キー  １", "   1  0 山田           72.50",
       "   1  1 佐藤           61.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    buildStudentTable(layout, students);
    EXPECT_FALSE(play(c.dialog));
    EXPECT_EQ(screen.rowText(1), "  １組男子１名");
    EXPECT_EQ(screen.attributeAt(3, 1), reverseMagenta);
    EXPECT_EQ(screen.attributeAt(7, 1), reverseCyan);
    EXPECT_EQ(screen.rowText(2), c.heading);
    EXPECT_EQ(screen.attributeAt(3, 2), yellow);
    // The pointer takes the place of the two leading blanks of the boy's row; the girl's row keeps
    // them.
    EXPECT_EQ(screen.rowText(3), std::string("=>") + (c.boy + 2));
    EXPECT_EQ(screen.rowText(14), c.girl);
  }
  // The page label follows the heading, however short.
  EXPECT_EQ(screen.attributeAt(30, 2), reverseRed);
}

// One up wraps to position 47. Pages start at 1, 10, 19, 28, 37 and 46, so it is on page 6, second
// row, which is screen row 4.
TEST_F(ClassListsTest, AClassOverTheLimitIsListedWhole) {
  std::vector<FixtureStudent> students;
  addClass(students, 1, 47, 1);
  buildStudentTable({.classes = 1}, students);
  EXPECT_FALSE(play(std::string(allShown) + "up"));
  EXPECT_EQ(screen.utf8At(3, 1, 12), "１組男子47名");
  EXPECT_EQ(positionsShown(screen, 1) + " " + pageLabel(screen, 1), "46..47 ６");
  EXPECT_EQ(pointerRow(screen), 4);
  EXPECT_EQ(positionsShown(screen, 12), "1..1");
}

// Leaving the lists costs no time; the step at the class level costs 2 + 1 = 3 units, or 6 when it
// wraps. The left and right keys blank the row pointer on the way out, hence pointer 0, whereas
// ESC leaves it where it was, on row 4 after one down.
TEST_F(ClassListsTest, ASecondPressChangesClassOrLeaves) {
  const struct {
    const char* what;
    int classes;
    const char* script;
    const char* shown;  // the class of the lists
    int marker;         // column of the class marker on row 25
    int pointer;
    long units;
  } cases[] = {
      {"the lists of class 1 come at once", 3, "", "１組", 4, 3, 0},
      {"→ in the lists returns to the class level", 3, "right", "１組", 4, 0, 0},
      {"a second → shows the next class", 3, "right right", "２組", 6, 3, 3},
      {"← ← from class 1 wraps to the last", 3, "left left", "３組", 8, 3, 6},
      {"esc returns to the class level", 3, "down esc", "１組", 4, 4, 3},
      {"esc and → show the next class", 3, "esc right", "２組", 6, 3, 3},
      {"another key shows the class again from its first rows", 3, "down down right other", "１組",
       4, 3, 6},
      {"one class: → → keeps class 1", 1, "right right", "１組", 4, 3, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<FixtureStudent> students;
    for (int cls = 1; cls <= c.classes; ++cls) addClass(students, cls, 3, 3);
    buildStudentTable({.classes = c.classes}, students);
    EXPECT_FALSE(play(std::string(allShown)));
    // The same script without the case's own keys gives the dialog's share, which is subtracted
    // below.
    long dialogUnits = delayUnitsRun - unitsBefore;
    EXPECT_FALSE(play(std::string(allShown) + c.script));
    EXPECT_EQ(screen.utf8At(3, 1, 4), c.shown);
    EXPECT_EQ(screen.utf8At(3, 12, 4), c.shown);
    EXPECT_EQ(screen.utf8At(c.marker, 25, 2), "♂");
    // A second marker would mean that the one under the former class was not erased.
    EXPECT_EQ(occurrences(screen.rowText(25), "♂"), 1);
    EXPECT_EQ(pointerRow(screen), c.pointer);
    EXPECT_EQ(delayUnitsRun - unitsBefore - dialogUnits, c.units);
  }
}

TEST_F(ClassListsTest, EscAtTheClassLevelEndsTheDisplay) {
  std::vector<FixtureStudent> students;
  addClass(students, 1, 3, 3);
  buildStudentTable({.classes = 1}, students);
  // The first ESC leaves the lists from the girls' pane and the second leaves the class level, so
  // the display returns with no key left over.
  EXPECT_TRUE(play(std::string(allShown) + "sp esc esc"));
  EXPECT_EQ(keyboard.remaining(), 0u);
}

}  // namespace
