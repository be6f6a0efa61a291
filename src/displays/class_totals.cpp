#include "displays/class_totals.h"

#include <cstdint>

#include "console/keys.h"
#include "console/labels.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "displays/displays.h"
#include "displays/table_row.h"
#include "platform/screen_sink.h"
#include "students/student_table.h"

namespace {

constexpr int labelColumn = 10;
constexpr int firstClassColumn = 14;
constexpr int titleRow = 2;
constexpr int fixedRows = 2;  // 人数 and キー
constexpr int firstScrolledRow = titleRow + 2 + fixedRows;
constexpr int lastTableRow = firstScrolledRow + totalsRowsPerScreen - 1;
// The hints stand beside the selector's labels, on its first and last rows.
constexpr int hintColumn = 10;
constexpr int hintAboveRow = 23;
constexpr int hintBelowRow = 25;
constexpr int hintWidth = 30;

// Where a row's label, its class cells and its grade cell take their colours from: an
// attribute stays in force until the next setter, so a missing one continues the last.
struct RowColours {
  void (*label)();
  void (*cells)();  // nullptr: the label's colour goes on
  void (*grade)();
};

RowColours coloursOf(FigureRowKind kind) {
  switch (kind) {
    case FigureRowKind::students:
      return {setRed, nullptr, setMagenta};
    case FigureRowKind::key:
      return {setYellow, resetAttributes, setMagenta};
    case FigureRowKind::subject:
      return {setYellow, setCyan, setMagenta};
    case FigureRowKind::elective:
      return {setGreen, setYellow, setRed};
    case FigureRowKind::optionPlus:
      return {setGreen, setCyan, setMagenta};
    case FigureRowKind::optionMinus:
    case FigureRowKind::oldClass:
      break;
  }
  return {setGreen, setRed, setMagenta};
}

// Counts are written "  %3d"; the key and the subjects " %4.1f", but a whole-number subject
// holds totals, written without decimals.
void writeFigure(TableRow& at, const FigureRow& row, double figure) {
  if (row.kind == FigureRowKind::key || row.kind == FigureRowKind::subject)
    writeCell(at, figureRowIsInteger(row) ? " %4.0f" : " %4.1f", figure);
  else
    writeCell(at, "  %3d", static_cast<int>(figure));
}

void drawRow(int screenRow, const FigureRow& row, StudentGroup group) {
  RowColours colours = coloursOf(row.kind);
  TableRow at = startTableRow(labelColumn, screenRow);
  colours.label();
  // A name shorter than four columns is padded, so its cells stand under their class heads.
  writeCell(at, "%-4s", figureRowLabel(row));
  if (colours.cells != nullptr) colours.cells();
  for (int c = 1; c <= classCount; ++c) writeFigure(at, row, classFigure(row, c, group));
  colours.grade();
  writeFigure(at, row, gradeFigure(row, group));
}

void drawTitleAndHeads(SexPage page) {
  const char* const titles[3] = {"《男子集計》"_sj, "《女子集計》"_sj, "《全体集計》"_sj};
  drawSexPageTitle(labelColumn, titleRow, page, titles);
  TableRow heads = startTableRow(firstClassColumn, titleRow + 1);
  setYellow();
  for (int c = 1; c <= classCount; ++c) writeCell(heads, " %s組"_sj, classLabel(c));
  setGreen();
  writeText(heads, " 学年"_sj);
}

void drawHint(int row, bool more, const char* text) {
  moveCursor(hintColumn, static_cast<std::int16_t>(row));
  if (more) {
    setCyan();
    screenWrite(text);
  } else {
    resetAttributes();
    printBlankRun(hintWidth);
  }
}

int scrolledRowCount(const std::vector<FigureRow>& rows) {
  return static_cast<int>(rows.size()) - fixedRows;
}

// ROLL DOWN shows the next screenful of rows, ROLL UP the previous one; never past either end.
bool scrollTotals(int key, int& firstScrolled, int rowCount) {
  int next = firstScrolled + (key == keyRollDown ? totalsRowsPerScreen : -totalsRowsPerScreen);
  if (next < 0 || next >= rowCount) return false;
  firstScrolled = next;
  pause(4);
  return true;
}

}  // namespace

std::vector<FigureRow> shownTotalsRows(const ColumnVisibility& shown) {
  std::vector<FigureRow> rows;
  for (const FigureRow& row : aggregateRows()) {
    bool isShown = true;
    if (row.kind == FigureRowKind::subject) isShown = shown.subjectShown[row.item] == 1;
    if (row.kind == FigureRowKind::elective) isShown = shown.*electiveSetShown[row.set] == 1;
    if (row.kind == FigureRowKind::optionPlus || row.kind == FigureRowKind::optionMinus)
      isShown = shown.optionShown == 1;
    if (isShown) rows.push_back(row);
  }
  return rows;
}

void drawTotalsPage(SexPage page, const std::vector<FigureRow>& rows, int firstScrolled) {
  // A page leaves nothing of the one before: a wider figure or a scrolled page with fewer rows
  // would keep stale digits or rows.
  clearLines(titleRow, lastTableRow);
  drawTitleAndHeads(page);
  const StudentGroup group = groupOf(page);
  const int count = static_cast<int>(rows.size());
  for (int i = 0; i < fixedRows && i < count; ++i) drawRow(titleRow + 2 + i, rows[i], group);
  for (int i = 0; i < totalsRowsPerScreen && fixedRows + firstScrolled + i < count; ++i)
    drawRow(firstScrolledRow + i, rows[fixedRows + firstScrolled + i], group);
  if (scrolledRowCount(rows) > totalsRowsPerScreen) {
    drawHint(hintAboveRow, firstScrolled > 0, "上にも行があります（PageUp）"_sj);
    drawHint(hintBelowRow, firstScrolled + totalsRowsPerScreen < scrolledRowCount(rows),
             "下にも行があります（PageDown）"_sj);
  }
  resetAttributes();
}

void showClassTotals() {
  // The subjects' show/hide labels stand at column 11.
  const ColumnVisibility shown = runColumnDialog("《組毎の集計結果の表示》"_sj, colourRed, 11);
  const std::vector<FigureRow> rows = shownTotalsRows(shown);
  // The three pages have the same rows, so the scroll position holds when the page changes.
  int firstScrolled = 0;
  runSexPageSelector(
      {[&](SexPage page) { drawTotalsPage(page, rows, firstScrolled); },
       [&](int key) { return scrollTotals(key, firstScrolled, scrolledRowCount(rows)); }});
}
