// The student columns that the result lists and the student displays share: the heading of
// the shown columns and the cells of one student's row. Each piece starts at the given
// screen column (the cursor is already there) and returns the column after it; nothing is
// written past column 80, so a wide row never spills into the next screen row.
#pragma once

#include "displays/column_visibility.h"

// The width of the name heading "氏　　　　　名".
constexpr int nameColumns = 14;

// Writes the text only when all of it fits before the right edge, as the tables' cells are
// written: a figure cut short would read as another number (" 85.5" cut to " 8"). A figure
// left out returns the column past the edge.
int writeFigure(int column, const char* text);

// " %s" with the name of each shown subject, then the short name of every elective of each
// shown set (set C only when the data has it), in the current attribute.
int drawColumnNames(int column, const ColumnVisibility& visibility);
// The heading line in yellow: the caller's leading text, then the column names.
int drawColumnHeader(int column, int row, const char* leading, const ColumnVisibility& visibility);
// The heading line of a paged list: the heading, then after one blank the page label in
// reverse red.
void drawPagedColumnHeader(int column, int row, const char* leading,
                           const ColumnVisibility& visibility, const char* pageLabel);

// The student's name, padded with blanks to the 14 columns of its heading.
int drawNameCell(int column, int student);
// Cyan: each shown subject's score, "%5.0f" for a whole-numbered subject, else "%5.1f".
int drawSubjectCells(int column, int student, const ColumnVisibility& visibility);
// Default attribute: " %d" for every elective of each shown set, 1 when the student takes it.
int drawElectiveCells(int column, int student, const ColumnVisibility& visibility);
// Green " %2d" with the option value when it is shown.
int drawOptionCell(int column, int student, const ColumnVisibility& visibility);
// The subject, elective and option cells one after the other.
int drawScoreCells(int column, int student, const ColumnVisibility& visibility);

// A whole row at (column, row): cyan "%2d %2d" with number and sex, the green name, the key
// score " %5.2f" and the score cells; attributes are reset at its end.
void drawStudentRow(int column, int row, int number, int student,
                    const ColumnVisibility& visibility);
