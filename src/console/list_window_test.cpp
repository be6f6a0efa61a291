/*
 * Walks one list window through single steps across both ends and checks position, page start and
 * pointer row after each.
 */
#include "console/list_window.h"

#include <gtest/gtest.h>

namespace {

TEST(ListWindow, ThePageFollowsThePositionAndThePointerStandsOnItsRow) {
  // The second page holds entry 24 alone, so its pointer row is 2 + 24 - 24 = 2.
  ListWindow window{.count = 24, .pageSize = 23, .firstRow = 2};
  const struct {
    int step;
    bool pageChanged;
    int position, pageStart, row;
  } moves[] = {{1, false, 2, 1, 3},   {-1, false, 1, 1, 2}, {-1, true, 24, 24, 2},
               {-1, true, 23, 1, 24}, {1, true, 24, 24, 2}, {1, true, 1, 1, 2}};
  for (const auto& move : moves) {
    moveListPosition(window, move.step, -1, -1);
    EXPECT_EQ(followListPosition(window), move.pageChanged) << move.position;
    EXPECT_EQ(window.position, move.position);
    EXPECT_EQ(window.pageStart, move.pageStart);
    EXPECT_EQ(listPointerRow(window), move.row) << move.position;
  }
}

}  // namespace
