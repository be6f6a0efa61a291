/*
 * Works out page starts, page numbers and wrapped steps from positions that count from 1.
 */
#include "console/list_paging.h"

#include <cstdint>

#include "console/keys.h"

int listPageStart(int position, int pageSize) {
  if (position <= pageSize) return 1;
  // Position 47 with pages of 23: 46 / 23 * 23 + 1 = 47.
  return (position - 1) / pageSize * pageSize + 1;
}

int pageNumber(int pageStart, int pageSize) { return (pageStart + pageSize - 1) / pageSize; }

int stepWithWrap(int value, int step, int count, int movePause, int wrapPause) {
  value += step;
  pause(static_cast<std::int16_t>(movePause));
  if (value < 1 || value > count) {
    value = value < 1 ? count : 1;
    pause(static_cast<std::int16_t>(wrapPause));
  }
  return value;
}
