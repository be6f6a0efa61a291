/*
 * Tests the page of top and bottom scorers by two routes: drawTopBottomPage is called directly for
 * the contents and colours of one page, and runTopBottomDisplay is driven by scripted keys for the
 * mode chooser and the class browser. Both read the result back from the fixture's virtual screen.
 * A direct test builds the student table, clears the screen, draws, and flushes before it looks.
 * The key scripts begin with "sp*4 y", which gets through the column dialog.
 */
#include "displays/top_bottom_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "displays/displays.h"
#include "platform/screen_sink.h"
#include "support/display_run.h"
#include "support/screen_test.h"
#include "support/table_fixture.h"
#include "support/virtual_screen.h"

namespace {

// The names on the nine rows of the block that starts on row top; "-" for a blank row.
std::string namesInBlock(const VirtualScreen& screen, int top) {
  std::string names;
  // The title is on row top and the headings are on top + 1, so the nine names fill top + 2 to top
  // + 10: rows 3 to 11 for the boys' block on row 1, rows 14 to 22 for the girls' on row 12.
  for (int row = top + 2; row <= top + 10; ++row) {
    // Four columns from column 6 hold a whole fixture name such as 1B01; the padding behind it is
    // left out.
    std::string name = screen.rowText(row).empty() ? "-" : screen.utf8At(6, row, 4);
    names += (names.empty() ? "" : " ") + name;
  }
  return names;
}

using TopBottomDisplayTest = ScreenTest<>;

// With twelve boys the bottom nine skip 12 - 9 = 3 and start at 1B04, still in table order rather
// than reversed. With nine or fewer nothing is skipped, so both modes expect the same names and
// the rest of the block is blank.
TEST_F(TopBottomDisplayTest, BlocksShowTheFirstOrTheLastNineOfEachSexInTableOrder) {
  const struct {
    const char* what;
    int boys;
    int girls;
    int mode;
    const char* boysShown;
    const char* girlsShown;
  } cases[] = {
      {"the top nine of twelve", 12, 9, topScorers, "1B01 1B02 1B03 1B04 1B05 1B06 1B07 1B08 1B09",
       "1G01 1G02 1G03 1G04 1G05 1G06 1G07 1G08 1G09"},
      {"the bottom nine of twelve", 12, 9, bottomScorers,
       "1B04 1B05 1B06 1B07 1B08 1B09 1B10 1B11 1B12",
       "1G01 1G02 1G03 1G04 1G05 1G06 1G07 1G08 1G09"},
      {"exactly nine are the top", 9, 3, topScorers, "1B01 1B02 1B03 1B04 1B05 1B06 1B07 1B08 1B09",
       "1G01 1G02 1G03 - - - - - -"},
      {"exactly nine are the bottom too", 9, 3, bottomScorers,
       "1B01 1B02 1B03 1B04 1B05 1B06 1B07 1B08 1B09", "1G01 1G02 1G03 - - - - - -"},
      {"no boys", 0, 2, bottomScorers, "- - - - - - - - -", "1G01 1G02 - - - - - - -"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<FixtureStudent> students;
    // Class 2 is in the table as well, so a page that did not keep to the class asked for would
    // show 2B or 2G names.
    addClass(students, 2, 4, 4);
    addClass(students, 1, c.boys, c.girls);
    buildStudentTable({.classes = 2}, students);
    // The cases share one screen: without this, a row left by the case before could pass for one
    // drawn now.
    clearScreen();
    drawTopBottomPage(1, c.mode, defaultColumnVisibility());
    screenFlush();
    EXPECT_EQ(namesInBlock(screen, 1), c.boysShown);
    // The girls' block starts on row 12 whatever the number of boys.
    EXPECT_EQ(screen.utf8At(3, 12, 18),
              c.mode == topScorers ? "１組上位者女子９名" : "１組下位者女子９名");
    EXPECT_EQ(namesInBlock(screen, 12), c.girlsShown);
  }
}

TEST_F(TopBottomDisplayTest, ARowStandsUnderItsHeadingInTheColoursOfItsMode) {
  // The first student fills each kind of column; the second gives only class and scores and shows
  // the fixture's defaults. Electives count from bit 1, so 0b10 is the first of the two and the
  // row reads 1 under 音 and 0 under 美.
  TableLayout layout;
  layout.electivesA = {"音楽", "美術"};
  layout.option = true;
  buildStudentTable(layout, {{.newClass = 1,
                              .name = "山田",
                              .key = 72.5,
                              .scores = {85, 72.25},
                              .electiveA = 0b10,
                              .option = -2},
                             {.newClass = 1, .scores = {90, 60.5}}});
  const struct {
    int mode;
    const char* modeText;
    CellAttribute modeAttribute;
    CellAttribute nameAttribute;
  } cases[] = {{topScorers, "上位者", reverseBlue, green},
               {bottomScorers, "下位者", reverseRed, magenta}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.modeText);
    clearScreen();
    drawTopBottomPage(1, c.mode, defaultColumnVisibility());
    screenFlush();
    // A full-width character takes two columns: １組 fills columns 3 to 6, the mode word 7 to 12,
    // and 男子９名 starts at 13. The three attributes below are read at those starts.
    EXPECT_EQ(screen.rowText(1), std::string("  １組") + c.modeText + "男子９名");
    EXPECT_EQ(screen.attributeAt(3, 1), reverseMagenta);
    EXPECT_EQ(screen.attributeAt(7, 1), c.modeAttribute);
    EXPECT_EQ(screen.attributeAt(13, 1), reverseCyan);
    EXPECT_EQ(screen.rowText(2), "  組 氏　　　　　名 キー  国語 数学音美");
    EXPECT_EQ(screen.attributeAt(3, 2), yellow);
    // The name is padded to its heading, so the key and every column after it line up.
    EXPECT_EQ(screen.rowText(3), "   1 山田           72.50   85 72.2 1 0 -2");
    // The name cell is 14 columns wide, 6 to 19, and keeps its colour behind the padding. The key
    // begins at 20, the scores at 26, the electives at 36 and the option at 40, so each colour is
    // checked where its cell begins.
    EXPECT_EQ(screen.attributeAt(3, 3), cyan);
    EXPECT_EQ(screen.attributeAt(6, 3), c.nameAttribute);
    EXPECT_EQ(screen.attributeAt(19, 3), c.nameAttribute);
    EXPECT_EQ(screen.attributeAt(20, 3), plain);
    EXPECT_EQ(screen.attributeAt(26, 3), cyan);
    EXPECT_EQ(screen.attributeAt(36, 3), plain);
    EXPECT_EQ(screen.attributeAt(40, 3), green);
    EXPECT_EQ(screen.rowText(4), "   1 生徒           50.00   90 60.5 0 0  0");
  }
}

TEST_F(TopBottomDisplayTest, ASmallerClassLeavesNoRowOfTheClassBefore) {
  std::vector<FixtureStudent> students;
  addClass(students, 1, 12, 9);
  addClass(students, 2, 2, 3);
  buildStudentTable({.classes = 2}, students);
  // The first → opens class 1, whose twelve boys and nine girls fill both blocks; the second goes
  // on to class 2. A row not blanked would still show a 1B or 1G name.
  EXPECT_FALSE(playDisplay(keyboard, "sp*4 y right right", runTopBottomDisplay));
  EXPECT_EQ(namesInBlock(screen, 1), "2B01 2B02 - - - - - - -");
  EXPECT_EQ(namesInBlock(screen, 12), "2G01 2G02 2G03 - - - - - -");
}

// In the expected units a plain step costs 5 and a step that wraps costs 9, while opening the
// browser costs none. With one class both → and ← wrap, hence 9 + 9 = 18. The class marker stands
// at column 10 + 2 × class, so 12, 14 and 16.
TEST_F(TopBottomDisplayTest, KeysChooseTheModeAndWalkTheClasses) {
  const struct {
    const char* what;
    int classes;
    const char* script;
    const char* title;  // row 1, "" before any page
    int pages;          // pages drawn
    long units;         // delay units after the dialog
    int pointerRow;     // of the mode pointer
    int markerColumn;   // of the class marker on row 25; 0 when the browser was left
  } cases[] = {
      {"the chooser starts on the top scorers", 3, "", "", 0, 0, 24, 0},
      {"↓ moves to the bottom scorers", 3, "down", "", 0, 5, 25, 0},
      {"↑ wraps to the bottom scorers", 3, "up", "", 0, 9, 25, 0},
      {"→ opens the browser at class 1", 3, "right", "１組上位者", 1, 0, 24, 12},
      {"the mode chosen is browsed", 3, "down right", "１組下位者", 1, 5, 25, 12},
      {"→ shows the next class", 3, "right right", "２組上位者", 2, 5, 24, 14},
      {"← from class 1 wraps to the last", 3, "right left", "３組上位者", 2, 9, 24, 16},
      {"other keys keep the class", 3, "right up down ret esc other", "１組上位者", 1, 0, 24, 12},
      {"space leaves the browser with the page kept", 3, "right right sp", "２組上位者", 2, 5, 24,
       0},
      {"the chooser waits for a new key after space", 3, "right right sp down", "２組上位者", 2, 10,
       25, 0},
      {"a new → opens the browser at class 1", 3, "right right sp down right", "１組下位者", 3, 10,
       25, 12},
      {"one class: ← and → keep class 1 without a redraw", 1, "right right left", "１組上位者", 1,
       18, 24, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<FixtureStudent> students;
    for (int cls = 1; cls <= c.classes; ++cls) addClass(students, cls, 2, 2);
    buildStudentTable({.classes = c.classes}, students);
    // The dialog is played alone first to measure its delay, which is then taken off the full run,
    // so that units counts only what the script after the dialog adds.
    long before = delayUnitsRun;
    EXPECT_FALSE(playDisplay(keyboard, "sp*4 y", runTopBottomDisplay));
    long dialogUnits = delayUnitsRun - before;
    // The screen and the recorded stream are emptied after the measuring run, so that the title
    // and the number of headings come from the second run alone.
    clearScreen();
    screenFlush();
    screen.clearStream();
    before = delayUnitsRun;
    EXPECT_FALSE(playDisplay(keyboard, std::string("sp*4 y ") + c.script, runTopBottomDisplay));
    // Ten columns hold the five full-width characters of a title; where no page was drawn they
    // must be ten blanks.
    EXPECT_EQ(screen.utf8At(3, 1, 10), *c.title ? c.title : std::string(10, ' '));
    // Each page heads its two blocks.
    EXPECT_EQ(occurrences(screen.stream(), "組 氏　　　　　名 キー "_sj), 2 * c.pages);
    EXPECT_EQ(delayUnitsRun - before - dialogUnits, c.units);
    EXPECT_EQ(screen.utf8At(2, c.pointerRow, 2), "=>");
    // The pointer has to be wiped from the row it left, not just drawn on the new one.
    EXPECT_EQ(screen.utf8At(2, c.pointerRow == 24 ? 25 : 24, 2), "  ");
    std::string markers = screen.rowText(25);
    if (c.markerColumn == 0) {
      EXPECT_EQ(markers.find("♂"), std::string::npos);
    } else {
      EXPECT_EQ(screen.utf8At(c.markerColumn, 25, 2), "♂");
      EXPECT_EQ(occurrences(markers, "♂"), 1);
    }
  }
}

TEST_F(TopBottomDisplayTest, EscInTheChooserEndsTheDisplay) {
  std::vector<FixtureStudent> students;
  addClass(students, 1, 2, 2);
  buildStudentTable({.classes = 1}, students);
  // The first esc falls in the browser, which ignores it; space goes back to the chooser, and the
  // second esc ends the display. An empty keyboard afterwards shows that the first esc did not end
  // it early.
  EXPECT_TRUE(playDisplay(keyboard, "sp*4 y right esc sp esc", runTopBottomDisplay));
  EXPECT_EQ(keyboard.remaining(), 0u);
}

}  // namespace
