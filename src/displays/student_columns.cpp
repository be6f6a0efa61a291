/*
 * Writes the headings and cells of the student lists from left to right, passing the next free
 * column from one piece to the next. Names and headings go through writeClipped, which may cut
 * them at the right edge, while figures go through writeFigure, which writes them whole or not at
 * all. The pieces do not move the cursor themselves; only drawColumnHeader and drawStudentRow
 * place it, so a caller of a single piece must do so first. Headings and cells line up because
 * both walk the shown subjects and elective sets in the same order.
 */
#include "displays/student_columns.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "console/screen.h"
#include "displays/table_row.h"
#include "platform/console_stream.h"
#include "platform/screen_sink.h"
#include "platform/text_encoding.h"
#include "students/elective_sets.h"
#include "students/student_table.h"

namespace {

// The sets whose columns are shown, in the order A, B, C (set C only when the data has it);
// returns how many there are.
int shownElectiveSets(const ColumnVisibility& visibility, const ElectiveSet* sets[]) {
  // The array must have room for electiveSetCount entries. Set C is the last, so a smaller
  // electiveSetsInUse() leaves it out whatever its setting says.
  int shown = 0;
  for (int set = 0; set < electiveSetsInUse(); ++set)
    if (visibility.*electiveSetShown[set] == 1) sets[shown++] = &electiveSets[set];
  return shown;
}

// Writes what of text fits before the right edge, never half a double-byte character: a
// name or a heading cut short still reads as itself.
int writeClipped(int column, const char* text) {
  std::size_t length = std::strlen(text);
  // Columns left, the current one included: 2 at column 79. Lengths in bytes serve as columns,
  // since a double-byte CP932 character takes two of each.
  int room = consoleColumns + 1 - column;
  if (room <= 0) return column + static_cast<int>(length);
  std::size_t fits = cp932CutLength(std::string_view(text, length), room);
  if (fits > 0) screenWrite(text, fits);
  // The full length is added even after a cut, so the column passes the edge and later pieces
  // write nothing. A double-byte character at column 80 is not written and gives 82, so no later
  // text slips into column 80.
  return column + static_cast<int>(length);
}

}  // namespace

int writeFigure(int column, const char* text) {
  // The row is built without startTableRow, so the cursor stays where the previous piece left it.
  // At column 79 " 85.5" would end at 83: it is left out and 81 is returned.
  TableRow row{column};
  writeText(row, text);
  return row.column;
}

int drawColumnNames(int column, const ColumnVisibility& visibility) {
  for (int k = 0; k < subjectCount; ++k) {
    if (visibility.subjectShown[k] != 1) continue;
    column = writeClipped(writeClipped(column, " "), subjectNames[k]);
  }
  const ElectiveSet* sets[electiveSetCount];
  int shown = shownElectiveSets(visibility, sets);
  // Electives are numbered from 1, here as in drawElectiveCells. Their names get no blank in
  // front, so a short name of two columns stands exactly over " 1" or " 0".
  for (int i = 0; i < shown; ++i)
    for (int j = 1; j <= sets[i]->count; ++j) column = writeClipped(column, sets[i]->shortNames[j]);
  return column;
}

int drawColumnHeader(int column, int row, const char* leading, const ColumnVisibility& visibility) {
  setYellow();
  moveCursor(column, row);
  return drawColumnNames(writeClipped(column, leading), visibility);
}

void drawPagedColumnHeader(int column, int row, const char* leading,
                           const ColumnVisibility& visibility, const char* pageLabel) {
  int end = drawColumnHeader(column, row, leading, visibility);
  // Ends the heading's yellow before the separating blank. The label's reverse red is still set on
  // return.
  resetAttributes();
  end = writeClipped(end, " ");
  setReverse(colourRed);
  writeFigure(end, pageLabel);
}

int drawNameCell(int column, int student) {
  char cell[nameColumns + 1];
  // The width in the format must follow nameColumns; the buffer size cuts a longer name to the
  // same 14 columns.
  std::snprintf(cell, sizeof cell, "%-14s", studentText[student].studentName);
  return writeClipped(column, cell);
}

int drawSubjectCells(int column, int student, const ColumnVisibility& visibility) {
  setCyan();
  char cell[48];
  for (int k = 0; k < subjectCount; ++k) {
    if (visibility.subjectShown[k] != 1) continue;
    // Both formats give 5 columns, the width of a blank and a two-character name: 85 reads "   85"
    // under " 国語".
    std::snprintf(cell, sizeof cell, subjectIsInteger[k] == 1 ? "%5.0f" : "%5.1f",
                  subjectScore[subjectSlot(student, k)]);
    column = writeFigure(column, cell);
  }
  return column;
}

int drawElectiveCells(int column, int student, const ColumnVisibility& visibility) {
  resetAttributes();
  const ElectiveSet* sets[electiveSetCount];
  int shown = shownElectiveSets(visibility, sets);
  for (int i = 0; i < shown; ++i)
    for (int j = 1; j <= sets[i]->count; ++j)
      column = writeFigure(column, takesElective(*sets[i], student, j) ? " 1" : " 0");
  return column;
}

int drawOptionCell(int column, int student, const ColumnVisibility& visibility) {
  // A hidden option takes no columns at all.
  if (visibility.optionShown != 1) return column;
  setGreen();
  char cell[16];
  std::snprintf(cell, sizeof cell, " %2d", optionValue[student]);
  return writeFigure(column, cell);
}

int drawScoreCells(int column, int student, const ColumnVisibility& visibility) {
  column = drawSubjectCells(column, student, visibility);
  column = drawElectiveCells(column, student, visibility);
  return drawOptionCell(column, student, visibility);
}

void drawStudentRow(int column, int row, int number, int student,
                    const ColumnVisibility& visibility) {
  char cell[48];
  moveCursor(column, row);
  setCyan();
  // From column 3, number and sex take columns 3 to 7, a blank 8, the name 9 to 22 and a key such
  // as " 72.50" 23 to 28, so the scores start at 29.
  std::snprintf(cell, sizeof cell, "%2d %2d", number, sex[student]);
  column = writeFigure(column, cell);
  setGreen();
  column = drawNameCell(writeClipped(column, " "), student);
  resetAttributes();
  std::snprintf(cell, sizeof cell, " %5.2f", keyScore[student]);
  column = writeFigure(column, cell);
  drawScoreCells(column, student, visibility);
  resetAttributes();
}
