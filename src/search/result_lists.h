// The students found by the search, listed with their columns, and the class changes made
// on them: one list of 23 rows a page, or two windows of 10 rows for two classes.
#pragma once

#include <cstdint>

#include "displays/column_visibility.h"

constexpr int oneWindowPageSize = 23;
constexpr int twoWindowPageSize = 10;

// The header line at (column, row) with the page number, and positions pageStart ..
// pageStart + 22 (at most count) of the list on the rows below.
void drawOneWindowPage(int column, int row, int pageStart, int count, const std::int16_t* list,
                       const ColumnVisibility& shown);

struct TwoWindows {
  int leftClass;  // shown in the upper window
  int rightClass;
  int leftCount;
  int rightCount;
  const std::int16_t* leftList;  // searchIndexLeft, searchIndexRight: entries 1 .. count
  const std::int16_t* rightList;
};

// The upper window for leftClass at (column, row) and the lower one for rightClass 12 rows
// below, each with its class label two columns to the left.
void drawTwoWindowPages(int column, int row, int upperPageStart, int lowerPageStart,
                        const TwoWindows& windows, const ColumnVisibility& shown);

// The lists until ESC; → and ← step the new class of the student under the pointer.
void runOneWindowList(int matchCount, const ColumnVisibility& shown);
// Splits searchIndex by the two classes into searchIndexLeft and searchIndexRight first.
void runTwoWindowList(int matchCount, int leftClass, int rightClass, const ColumnVisibility& shown);
