// The 配慮 of HAIRYO.DEF written back as the columns haruniwa-import reads (離す, 一緒, 固定,
// 印:NAME), so that a year group that goes to the spreadsheet and back keeps its conditions.
#pragma once

#include "import/year_group_export.h"

// Adds the columns to the sheet exportYearGroup made, from the conditions in hairyo (read
// against the student table that sheet was made from). A kind no line uses gets no column.
void addHairyoColumns(ExportedSheet& sheet);
