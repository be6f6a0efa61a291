/*
 * Checks fieldInteger on small numbers, text without digits and numbers beyond 16 and 32 bits.
 */
#include "students/line_fields.h"

#include <gtest/gtest.h>

namespace {

TEST(LineFields, IntegersKeepTheLow16BitsOfA32BitLong) {
  const struct {
    const char* field;
    int value;
  } cases[] = {
      {"12\n", 12},       {"-2", -2},         {"abc", 0},         {" 7x", 7},
      {"65537", 1},       {"32768", -32768},  {"4294967297", -1}, {"-4294967297", 0},
      {"2147483648", -1}, {"-2147483648", 0},
  };
  // 2147483648 saturates to 2147483647, whose low 16 bits are all set: -1.
  for (const auto& c : cases) EXPECT_EQ(fieldInteger(c.field), c.value) << c.field;
}

}  // namespace
