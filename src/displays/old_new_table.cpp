/*
 * Draws a page of the old/new class table from figures already computed, and hands that page
 * drawer to the shared selector. A page is written from top to bottom: title, heads, a row per old
 * class, then the grade row. The student group taken from the page selects which figures are read;
 * the layout stays the same.
 */
#include "displays/old_new_table.h"

#include <cstdint>
#include <vector>

#include "assignment/figure_rows.h"
#include "console/labels.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "displays/displays.h"
#include "displays/table_row.h"
#include "platform/screen_sink.h"
#include "students/student_table.h"

namespace {

constexpr int tableColumn = 6;
constexpr int headRow = 4;

void drawTitle(SexPage page) {
  const char* const titles[3] = {"《新・旧組別生徒数：男子》"_sj, "《新・旧組別生徒数：女子》"_sj,
                                 "《新・旧組別生徒数：全体》"_sj};
  drawSexPageTitle(tableColumn, 2, page, titles);
}

// The widths must agree with the rows below: 6 columns for the corner, then 5 for each cell. New
// class c therefore starts at column 12 + 5 * (c - 1), and with ten classes the grade column
// starts at 62.
void drawHeads() {
  TableRow at = startTableRow(tableColumn, headRow);
  setGreen();
  writeText(at, "旧"_sj);
  setBlue();
  writeText(at, "＼"_sj);
  setYellow();
  writeText(at, "新"_sj);
  for (int c = 1; c <= classCount; ++c) writeCell(at, " %s組"_sj, classLabel(c));
  setMagenta();
  writeText(at, " 学年"_sj);
}

// One old class: the students it sends to each new class, and its tally.
void drawOldClassRow(const FigureRow& row, StudentGroup group) {
  setGreen();
  TableRow at = startTableRow(tableColumn, headRow + row.item);
  writeCell(at, "%s  組"_sj, figureRowLabel(row));
  setCyan();
  for (int c = 1; c <= classCount; ++c)
    writeCell(at, "   %2d", static_cast<int>(classFigure(row, c, group)));
  setRed();
  writeCell(at, "  %3d", static_cast<int>(gradeFigure(row, group)));
}

// The sizes of the new classes and of the grade.
void drawGradeRow(StudentGroup group) {
  const FigureRow students{FigureRowKind::students};
  setMagenta();
  // Directly below the last old class: row 15 with ten classes, clear of the labels from row 23
  // on.
  TableRow at = startTableRow(tableColumn, headRow + classCount + 1);
  writeText(at, "学  年"_sj);
  setRed();
  for (int c = 1; c <= classCount; ++c)
    writeCell(at, "  %3d", static_cast<int>(classFigure(students, c, group)));
  setCyan();
  writeCell(at, "  %3d", static_cast<int>(gradeFigure(students, group)));
}

}  // namespace

void drawOldNewPage(SexPage page) {
  const StudentGroup group = groupOf(page);
  clearScreen();
  drawTitle(page);
  drawHeads();
  for (const FigureRow& row : oldClassRows()) drawOldClassRow(row, group);
  drawGradeRow(group);
  // The clearing took the selector's labels too.
  drawSexPageLabels();
}

void showOldNewTable() { runSexPageSelector({drawOldNewPage, {}}); }
