// The top and bottom scorers: for one class at a time, the nine boys and the nine girls with
// the highest or the lowest key scores, with the columns chosen in the column dialog.
#pragma once

#include "displays/column_visibility.h"

enum TopBottomMode { topScorers = 0, bottomScorers = 1 };

// The boys' block from row 1 and the girls' block from row 12, drawn over what was there.
void drawTopBottomPage(int classNumber, int mode, const ColumnVisibility& visibility);
