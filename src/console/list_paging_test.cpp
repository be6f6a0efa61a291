/*
 * Checks page starts and numbers at page edges, then the wrapped step together with the delay
 * units it runs, read as differences of delayUnitsRun.
 */
#include "console/list_paging.h"

#include <gtest/gtest.h>

#include "console/keys.h"

namespace {

TEST(ListPaging, PagesStartAtOneAndEveryPageSizeOnward) {
  const struct {
    int position, pageSize, start, page;
  } cases[] = {{1, 23, 1, 1},   {23, 23, 1, 1},   {24, 23, 24, 2}, {46, 23, 24, 2},
               {47, 23, 47, 3}, {10, 10, 1, 1},   {11, 10, 11, 2}, {20, 9, 19, 3},
               {9, 9, 1, 1},    {450, 9, 442, 50}};
  for (const auto& c : cases) {
    EXPECT_EQ(listPageStart(c.position, c.pageSize), c.start) << c.position << "/" << c.pageSize;
    EXPECT_EQ(pageNumber(c.start, c.pageSize), c.page) << c.position << "/" << c.pageSize;
  }
}

TEST(StepWithWrap, WrapsAtBothEndsWithTheExtraPause) {
  const struct {
    int value, step, count, result;
    // A move with pause 4 runs 5 units, and a wrap with pause 3 adds 4, giving 9.
    long units;
  } cases[] = {{3, 1, 8, 4, 5}, {8, 1, 8, 1, 5 + 4}, {1, -1, 8, 8, 5 + 4},
               {1, 1, 1, 1, 9}, {1, -1, 1, 1, 9},    {5, -1, 8, 4, 5}};
  for (const auto& c : cases) {
    long before = delayUnitsRun;
    EXPECT_EQ(stepWithWrap(c.value, c.step, c.count, 4, 3), c.result) << c.value << c.step;
    EXPECT_EQ(delayUnitsRun - before, c.units) << c.value << c.step;
  }
  long before = delayUnitsRun;
  // Pauses below 0 run no unit, though the position still moves from 2 to 3.
  EXPECT_EQ(stepWithWrap(2, 1, 8, -1, -1), 3);
  EXPECT_EQ(delayUnitsRun - before, 0);
}

}  // namespace
