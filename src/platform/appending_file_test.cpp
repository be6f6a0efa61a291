/*
 * Checks that a second append keeps the first line, and that a missing folder makes the call fail.
 */
#include "platform/appending_file.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

TEST(AppendingFile, CreatesThenAppendsAndFailsWhereNoFileCanBe) {
  ScopedTempDir folder;
  EXPECT_TRUE(appendDurably("LOG", "one\r\n"));
  EXPECT_TRUE(appendDurably("LOG", "two\r\n"));
  EXPECT_EQ(readFileBytes("LOG"), "one\r\ntwo\r\n");
  EXPECT_FALSE(appendDurably("missing/LOG", "one\r\n"));
}

}  // namespace
