/*
 * Draws the key-score chart on a virtual screen and reads the cells back by column and row, text
 * and colour apart. The chart tests build a student table, call drawHistogram and flush before
 * they read; one test calls drawBar alone. The last two tests feed key scripts to
 * runFrequencyDisplay and follow it through its three levels: band width, sex set, class. The
 * expected positions restate the layout of the display, so moving a column or row there means
 * changing the numbers here.
 */
#include "displays/frequency_display.h"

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

// The bands that counted someone, top to bottom, as "label=count".
std::string countedBands(const VirtualScreen& screen, int lastRow) {
  std::string counted;
  // Row 2 holds the scores of exactly 100 and the bands follow below it: 20 bands end in row 22 at
  // width 5, 10 bands end in row 12 at width 10.
  for (int row = 2; row <= lastRow; ++row) {
    // The count is right-aligned in columns 44 to 46, so an empty band reads as two spaces and a
    // 0.
    std::string count = screen.utf8At(44, row, 3);
    if (count == "  0") continue;
    // The nine columns of the label include its closing "|", which is why the expected texts have
    // "|=".
    counted += (counted.empty() ? "" : " ") + screen.utf8At(35, row, 9) + "=" + count;
  }
  return counted;
}

using FrequencyDisplayTest = ScreenTest<>;

// The highest band ends below 100 at both widths, so a score of 100 shows once, in the top row.
// Scores above 100 or below 0 fit no row and leave the chart empty.
TEST_F(FrequencyDisplayTest, EachKeyScoreCountsInTheBandThatHoldsIt) {
  const struct {
    double key;
    int width;
    const char* counted;
  } cases[] = {
      {100, bandWidth5, "100--100|=  1"},
      {100, bandWidth10, "100--100|=  1"},
      {99.99, bandWidth5, " 95-- 99|=  1"},
      {99.99, bandWidth10, " 90-- 99|=  1"},
      {4.99, bandWidth5, "  0--  4|=  1"},
      {5, bandWidth5, "  5--  9|=  1"},
      {0, bandWidth10, "  0--  9|=  1"},
      {100.5, bandWidth5, ""},
      {-1, bandWidth5, ""},
      {-1, bandWidth10, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " width " << c.width);
    // With one student per case, a score counted in two rows would show as two entries and fail.
    buildStudentTable({.classes = 1}, {{.newClass = 1, .key = c.key}});
    clearScreen();
    drawHistogram(1, StudentGroup::all, c.width);
    screenFlush();
    EXPECT_EQ(countedBands(screen, c.width == bandWidth5 ? 22 : 12), c.counted);
  }
}

TEST_F(FrequencyDisplayTest, ChartRowsReadFromTheTopBandDownInTheirColours) {
  // At width 5 band j stands in row 22 - j: 72 and 74 give j = 14 and row 8, 78 gives j = 15 and
  // row 7. The boy at 73 and the class 1 girl at 71 would raise the count in row 8 if sex or class
  // were not filtered.
  std::vector<FixtureStudent> students = {{.newClass = 2, .sex = 1, .key = 72},
                                          {.newClass = 2, .sex = 1, .key = 74},
                                          {.newClass = 2, .sex = 1, .key = 78},
                                          {.newClass = 2, .sex = 0, .key = 73},
                                          {.newClass = 1, .sex = 1, .key = 71}};
  buildStudentTable({.classes = 2}, students);
  drawHistogram(2, StudentGroup::girls, bandWidth5);
  screenFlush();
  EXPECT_EQ(screen.rowText(2), std::string(34, ' ') + "100--100|  0|");
  EXPECT_EQ(screen.rowText(7), std::string(34, ' ') + " 75-- 79|  1|*");
  EXPECT_EQ(screen.rowText(8), std::string(34, ' ') + " 70-- 74|  2|**");
  EXPECT_EQ(screen.rowText(22), std::string(34, ' ') + "  0--  4|  0|");
  // One row has four colours: label in columns 35 to 43, count in 44 to 46, the bar's "|" in 47,
  // stars from 48.
  EXPECT_EQ(screen.attributeAt(35, 8), green);
  EXPECT_EQ(screen.attributeAt(43, 8), green);
  EXPECT_EQ(screen.attributeAt(44, 8), magenta);
  EXPECT_EQ(screen.attributeAt(47, 8), blue);
  EXPECT_EQ(screen.attributeAt(48, 8), cyan);
  EXPECT_EQ(screen.attributeAt(49, 8), cyan);
  EXPECT_EQ(screen.rowText(23), "");

  // Width 10 has eleven rows, 2 to 12.
  clearScreen();
  // The group is now all, so the boy joins: 72, 73, 74 and 78 share band 7, in row 12 - 7 = 5.
  drawHistogram(2, StudentGroup::all, bandWidth10);
  screenFlush();
  EXPECT_EQ(screen.rowText(5), std::string(34, ' ') + " 70-- 79|  4|****");
  EXPECT_EQ(screen.rowText(12), std::string(34, ' ') + "  0--  9|  0|");
  EXPECT_EQ(screen.rowText(13), "");
}

TEST_F(FrequencyDisplayTest, AnEmptySexSetShowsZeroCountsAndBareBars) {
  // The only student is a girl, so the boys' chart counts nobody but must still draw its 21 rows.
  buildStudentTable({.classes = 1}, {{.newClass = 1, .sex = 1, .key = 50}});
  drawHistogram(1, StudentGroup::boys, bandWidth5);
  screenFlush();
  EXPECT_EQ(countedBands(screen, 22), "");
  for (int row = 2; row <= 22; ++row) {
    SCOPED_TRACE(row);
    // The fourth column read is the "|" that starts the bar, drawn even for a count of 0; a first
    // star would stand in column 48.
    EXPECT_EQ(screen.utf8At(44, row, 4), "  0|");
    EXPECT_EQ(screen.utf8At(48, row, 1), " ");
  }
}

TEST_F(FrequencyDisplayTest, TitleNamesTheClassAndTheSexSetInItsColour) {
  const struct {
    StudentGroup group;
    const char* title;
    CellAttribute attribute;
  } cases[] = {
      {StudentGroup::boys, "《10組男子キー・データ度数表示》", reverseMagenta},
      {StudentGroup::girls, "《10組女子キー・データ度数表示》", reverseRed},
      {StudentGroup::all, "《10組全体キー・データ度数表示》", reverseCyan},
  };
  buildStudentTable({.classes = 10}, {{.newClass = 10}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    clearScreen();
    drawHistogram(10, c.group, bandWidth10);
    screenFlush();
    // Full-width characters take two columns, so the title fills columns 35 to 66; the colour is
    // checked at both ends.
    EXPECT_EQ(screen.utf8At(35, 1, 32), c.title);
    EXPECT_EQ(screen.attributeAt(35, 1), c.attribute);
    EXPECT_EQ(screen.attributeAt(66, 1), c.attribute);
  }
}

TEST_F(FrequencyDisplayTest, ALongBarStopsAtTheEdgeOfTheScreen) {
  // Forty students are more than the 33 stars that fit in columns 48 to 80, so the bar is cut
  // while the number still says 40. Score 50 is band 5 at width 10, in row 12 - 5 = 7.
  std::vector<FixtureStudent> students(40, {.newClass = 1, .key = 50});
  buildStudentTable({.classes = 1}, students);
  drawHistogram(1, StudentGroup::all, bandWidth10);
  screenFlush();
  EXPECT_EQ(screen.utf8At(44, 7, 4), " 40|");
  EXPECT_EQ(screen.utf8At(48, 7, 33), std::string(33, '*'));
  // Nothing ran over into the row below.
  EXPECT_EQ(screen.rowText(8), std::string(34, ' ') + " 40-- 49|  0|");
}

TEST_F(FrequencyDisplayTest, TheCutOffStarIsYellowAndTheLast) {
  // The bar starts in column 1, so star i stands in column i + 1: the third, at the cut-off, is in
  // column 4, and the last two of the five are not drawn.
  drawBar(5, 3);
  screenFlush();
  EXPECT_EQ(screen.rowText(1), "|***");
  EXPECT_EQ(screen.attributeAt(3, 1), cyan);
  EXPECT_EQ(screen.attributeAt(4, 1), yellow);
}

TEST_F(FrequencyDisplayTest, KeysWalkTheBandWidthTheSexSetAndTheClasses) {
  struct Mark {
    const char* text;
    int column;
    int row;
  };
  const struct {
    const char* what;
    int classes;
    const char* script;
    const char* caption;  // rows 1 to 3: band width, sex set, class
    // Entering the class level charts once, and so does each move to another class; a step that
    // lands on the same class does not.
    int charts;           // screens cleared and charted
    // A plain step waits 5 units and a wrapping one 9, while opening or leaving a level waits
    // none. "down down down right" steps from girls to all (5) and wraps to boys (9), 14 in total.
    long units;           // delay units waited
    // Band markers stand in column 4 or 13, class markers two columns apart from column 10, and
    // the sex pointer in rows 23 to 25.
    Mark mark;            // the marker or pointer of the level the keys stop in
  } cases[] = {
      {"the band level starts at width 5", 3, "", "", 0, 0, {"♂", 4, 22}},
      {"→ takes width 10", 3, "right", "", 0, 5, {"♂", 13, 22}},
      {"← wraps to width 10", 3, "left", "", 0, 9, {"♂", 13, 22}},
      {"↓ opens the sex level on the girls", 3, "down", "", 0, 0, {"=>", 1, 24}},
      {"↓ at the sex level moves to all", 3, "down down", "", 0, 5, {"=>", 1, 25}},
      {"the starting class is charted at once",
       3,
       "down right",
       "刻み幅５ 女子 ３組",
       1,
       0,
       {"♂", 14, 24}},
      {"→ from the last class wraps to the first",
       3,
       "down right right",
       "刻み幅５ 女子 １組",
       2,
       9,
       {"♂", 10, 24}},
      {"← goes to the class before",
       3,
       "down right left",
       "刻み幅５ 女子 ２組",
       2,
       5,
       {"♂", 12, 24}},
      {"other keys change nothing",
       3,
       "down right up down ret esc other",
       "刻み幅５ 女子 ３組",
       1,
       0,
       {"♂", 14, 24}},
      {"the width chosen is charted",
       3,
       "right down right",
       "刻み幅10 女子 ３組",
       1,
       5,
       {"♂", 14, 24}},
      {"↓ ↓ from the girls wraps to the boys",
       3,
       "down down down right",
       "刻み幅５ 男子 ３組",
       1,
       14,
       {"♂", 14, 24}},
      {"↑ from the girls is the boys",
       3,
       "down up right",
       "刻み幅５ 男子 ３組",
       1,
       5,
       {"♂", 14, 24}},
      {"space returns to the sex level with the chart kept",
       3,
       "down right left sp",
       "刻み幅５ 女子 ２組",
       2,
       5,
       {"=>", 1, 24}},
      {"the class level opens again at the last class",
       3,
       "down right left sp right",
       "刻み幅５ 女子 ３組",
       3,
       5,
       {"♂", 14, 24}},
      {"esc returns to the band level",
       3,
       "down right sp esc",
       "刻み幅５ 女子 ３組",
       1,
       0,
       {"♂", 4, 22}},
      {"one class: ← and → keep class 1 without a redraw",
       1,
       "down right right left",
       "刻み幅５ 女子 １組",
       1,
       18,
       {"♂", 10, 24}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<FixtureStudent> students;
    // Each class gets a boy and a girl, so no chart in the scripts is of an empty set.
    for (int cls = 1; cls <= c.classes; ++cls)
      for (int sexOf = 0; sexOf <= 1; ++sexOf)
        students.push_back({.newClass = cls, .sex = sexOf, .key = 20.0 * cls + sexOf});
    buildStudentTable({.classes = c.classes}, students);
    clearScreen();
    screenFlush();
    // Drops the clear sequence sent just above, which would otherwise be counted as a chart.
    screen.clearStream();
    // The counter runs on from case to case, so only the difference belongs to this script.
    long unitsBefore = delayUnitsRun;
    // False because the script runs out while the display is still waiting for a key; no script
    // here ends with space at the band level.
    EXPECT_FALSE(playDisplay(keyboard, c.script, runFrequencyDisplay));
    // Both band-width captions fill 8 columns. They stay blank until a class is charted, since the
    // upper levels write nothing in row 1.
    std::string caption = screen.utf8At(1, 1, 8);
    if (!caption.empty() && caption != std::string(8, ' '))
      caption += " " + screen.utf8At(1, 2, 4) + " " + screen.utf8At(1, 3, 4);
    else
      caption = "";
    EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(occurrences(screen.stream(), "\033[2J"), c.charts);
    EXPECT_EQ(delayUnitsRun - unitsBefore, c.units);
    EXPECT_EQ(screen.utf8At(c.mark.column, c.mark.row, 2), c.mark.text);
    EXPECT_EQ(screen.attributeAt(c.mark.column, c.mark.row), yellow);
  }
}

TEST_F(FrequencyDisplayTest, SpaceAtTheBandLevelEndsTheDisplay) {
  buildStudentTable({.classes = 2}, {{.newClass = 1}, {.newClass = 2}});
  // The second → wraps from class 1 back out of class 2, then space, esc and space leave the
  // class, sex and band levels in turn.
  EXPECT_TRUE(playDisplay(keyboard, "down right right sp esc sp", runFrequencyDisplay));
  EXPECT_EQ(keyboard.remaining(), 0u);
  // The chart shown last and the band-width marker stay until the menu clears the screen.
  EXPECT_EQ(screen.utf8At(1, 3, 4), "１組");
  EXPECT_EQ(screen.utf8At(4, 22, 2), "♂");
}

}  // namespace
