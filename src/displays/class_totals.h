// The per-class totals display: the figures of the class statistics as a table of one column
// per new class and one for the grade, a page each for the boys, the girls and all students.
#pragma once

#include <vector>

#include "assignment/figure_rows.h"
#include "displays/column_visibility.h"
#include "displays/sex_page_selector.h"

// The rows below 人数 and キー (subjects, electives, option) stand on rows 6 to 22, this many at
// a time; ROLL DOWN and ROLL UP show the next and the previous ones.
constexpr int totalsRowsPerScreen = 17;

// 人数 and キー, then the subjects, electives and option rows the settings show, in that order.
std::vector<FigureRow> shownTotalsRows(const ColumnVisibility& shown);

// Draws the page over the previous one (rows 2 to 22; the selector rows keep their labels):
// the title, the column heads, 人数, キー, and the rows after them from the firstScrolled-th
// (0 first). With more rows than fit, the hints beside the selector say which key shows more.
void drawTotalsPage(SexPage page, const std::vector<FigureRow>& rows, int firstScrolled);
