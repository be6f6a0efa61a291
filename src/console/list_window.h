// A list shown a page at a time with a row pointer: where the pointer is in the list, which
// page is shown, and on which screen row the pointer stands. Each screen keeps its own loop,
// keys and pauses around it.
#pragma once

struct ListWindow {
  int count;     // entries 1 .. count
  int pageSize;  // rows of a page
  int firstRow;  // the screen row of a page's first entry
  int position = 1;
  int pageStart = 1;
};

// Moves the position by step, wrapping at both ends, with the pauses of stepWithWrap.
void moveListPosition(ListWindow& window, int step, int movePause, int wrapPause);
// Makes the page shown the one that holds the position; true when that is another page.
bool followListPosition(ListWindow& window);
// The screen row of the pointer on the page shown.
int listPointerRow(const ListWindow& window);
