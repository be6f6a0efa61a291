/*
 * Moves a list position, then turns the page if needed; followListPosition must run before
 * listPointerRow, or the row is counted from the old page.
 */
#include "console/list_window.h"

#include "console/list_paging.h"

void moveListPosition(ListWindow& window, int step, int movePause, int wrapPause) {
  window.position = stepWithWrap(window.position, step, window.count, movePause, wrapPause);
}

bool followListPosition(ListWindow& window) {
  int start = listPageStart(window.position, window.pageSize);
  if (start == window.pageStart) return false;
  window.pageStart = start;
  return true;
}

int listPointerRow(const ListWindow& window) {
  return window.firstRow + window.position - window.pageStart;
}
