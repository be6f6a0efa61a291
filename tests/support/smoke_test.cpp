/*
 * Checks that a _sj literal yields the expected CP932 bytes.
 */
#include <gtest/gtest.h>

#include "console/sjis.h"
#include "support/temp_dir.h"

TEST(Sjis, LiteralIsConvertedOnce) {
  const char* first = "《全体集計》"_sj;
  EXPECT_EQ(std::string(first), "\x81\x73\x91\x53\x91\xcc\x8f\x57\x8c\x76\x81\x74");
}
