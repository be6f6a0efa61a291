#include "displays/student_columns.h"

#include <gtest/gtest.h>

#include <string>

#include "console/sjis.h"
#include "platform/screen_sink.h"
#include "support/display_run.h"
#include "support/table_fixture.h"
#include "support/virtual_screen.h"

namespace {

// Two subjects (国語 whole-numbered, 数学 not), electives A 音楽 美術 and B 書道, option.
void buildSmallTable() {
  TableLayout layout;
  layout.electivesA = {"音楽", "美術"};
  layout.electivesB = {"書道"};
  layout.option = true;
  buildStudentTable(layout, {{.newClass = 3,
                              .sex = 1,
                              .name = "山田花子",
                              .key = 72.5,
                              .scores = {85, 72.25},
                              .electiveA = 0b100,
                              .electiveB = 0b10,
                              .option = -2},
                             {.newClass = 1, .key = 60, .scores = {90, 60.5}}});
}

TEST(StudentColumns, RowStandsUnderItsHeaderWithTheColoursOfEachCell) {
  buildSmallTable();
  VirtualScreen screen;
  ColumnVisibility visibility = defaultColumnVisibility();
  drawColumnHeader(3, 1, "組 性 氏　　　　　名 キー "_sj, visibility);
  drawStudentRow(3, 2, 3, 1, visibility);
  screenFlush();
  EXPECT_EQ(screen.rowText(1), "  組 性 氏　　　　　名 キー  国語 数学音美書");
  EXPECT_EQ(screen.rowText(2), "   3  1 山田花子       72.50   85 72.2 0 1 1 -2");
  // Each value ends in the last column of its heading.
  EXPECT_EQ(screen.utf8At(24, 1, 4), "キー");
  EXPECT_EQ(screen.utf8At(29, 1, 5), " 国語");
  EXPECT_EQ(screen.utf8At(29, 2, 5), "   85");
  const struct {
    int column;
    CellAttribute attribute;
  } cells[] = {{3, cyan}, {9, green}, {25, plain}, {31, cyan}, {40, plain}, {46, green}};
  for (const auto& cell : cells)
    EXPECT_EQ(screen.attributeAt(cell.column, 2), cell.attribute) << cell.column;
  EXPECT_EQ(screen.attributeAt(3, 1), yellow);
}

TEST(StudentColumns, HiddenColumnsAndAMissingSetCLeaveNoCells) {
  buildSmallTable();
  VirtualScreen screen;
  ColumnVisibility visibility = defaultColumnVisibility();
  visibility.subjectShown[0] = 0;
  visibility.electiveAShown = 0;
  visibility.optionShown = 0;
  drawColumnHeader(3, 1, "組 "_sj, visibility);
  drawStudentRow(3, 2, 12, 2, visibility);
  screenFlush();
  // Set C is shown by the settings, but the data has none.
  EXPECT_EQ(screen.rowText(1), "  組  数学書");
  EXPECT_EQ(screen.rowText(2), "  12  0 生徒           60.00 60.5 0");
}

TEST(StudentColumns, NothingPassesTheRightEdge) {
  TableLayout layout;
  layout.subjects = {"国語", "数学", "英語", "理科", "社会", "音楽",
                     "美術", "体育", "技家", "情報", "書道"};
  layout.electivesA = {"Ａ１", "Ａ２", "Ａ３"};
  layout.electivesB = {"Ｂ１"};
  layout.electiveC = true;
  layout.electivesC = {"Ｃ１"};
  buildStudentTable(layout, {{.newClass = 1, .name = "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾ"}});
  VirtualScreen screen;
  ColumnVisibility visibility = defaultColumnVisibility();
  // A leading text of 27 columns puts the last subject name across column 80.
  drawColumnHeader(1, 1, "123456789012345678901234567", visibility);
  drawStudentRow(3, 3, 1, 1, visibility);
  screenFlush();
  EXPECT_EQ(screen.utf8At(73, 1, 8), " 情報 書");
  EXPECT_EQ(screen.utf8At(80, 1, 1), "");
  EXPECT_EQ(screen.rowText(2), "");
  EXPECT_EQ(screen.utf8At(3, 3, 26), " 1  0 ｱｲｳｴｵｶｷｸｹｺｻｼｽｾ 50.00");
  // The tenth subject ends in column 78; the eleventh does not fit and is left out.
  EXPECT_EQ(screen.utf8At(74, 3, 7), "    0  ");
  EXPECT_EQ(screen.rowText(4), "");
  EXPECT_EQ(screen.cursorRow(), 3);
}

TEST(StudentColumns, AFigureThatWouldCrossTheRightEdgeIsLeftOutWhole) {
  TableLayout layout;
  layout.subjects = {"国語", "数学", "英語", "理科", "社会", "音楽",
                     "美術", "体育", "技家", "情報", "書道"};
  layout.electivesA = {"Ａ１"};
  buildStudentTable(
      layout, {{.newClass = 1,
                .scores = {85.5, 85.5, 85.5, 85.5, 85.5, 85.5, 85.5, 85.5, 85.5, 85.5, 85.5}}});
  VirtualScreen screen;
  drawStudentRow(3, 1, 1, 1, defaultColumnVisibility());
  screenFlush();
  // The eleventh score would take columns 79 to 83: cut, " 85.5" would read " 8".
  EXPECT_EQ(screen.utf8At(74, 1, 5), " 85.5");
  EXPECT_EQ(screen.utf8At(79, 1, 2), "  ");
}

}  // namespace
