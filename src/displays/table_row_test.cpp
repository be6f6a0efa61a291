/*
 * Checks how cells behave at the right edge of an 80-column screen.
 */
#include "displays/table_row.h"

#include <gtest/gtest.h>

#include "console/sjis.h"
#include "platform/screen_sink.h"
#include "support/virtual_screen.h"

namespace {

// The third cell would end at 81, which moves the row's column past the edge; column 80 therefore
// stays blank although "c" would fit there.
TEST(TableRow, ACellThatWouldPassTheLastColumnIsLeftOutWithEverythingAfterIt) {
  VirtualScreen screen;
  TableRow at = startTableRow(70, 7);
  writeCell(at, "  %3d", 12);    // columns 70 to 74
  writeCell(at, " %4.0f", 9.0);  // 75 to 79
  writeCell(at, "%s", "ab");     // would need 80 and 81
  writeCell(at, "%s", "c");      // would fit, but follows a cell left out
  screenFlush();
  EXPECT_EQ(screen.utf8At(70, 7, 11), "   12    9 ");
  EXPECT_EQ(screen.rowText(8), "");
}

// 76 + 5 - 1 is exactly 80, so the cell is written; "x" would start at 81.
TEST(TableRow, ACellMayEndOnTheLastColumn) {
  VirtualScreen screen;
  TableRow at = startTableRow(76, 3);
  writeCell(at, " %s組"_sj, "10");
  writeText(at, "x");
  screenFlush();
  EXPECT_EQ(screen.utf8At(76, 3, 5), " 10組");
  EXPECT_EQ(screen.rowText(4), "");
}

}  // namespace
