/*
 * Checks fileExists on a missing name, then on an empty file, which counts as existing.
 */
#include "platform/file_checks.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

TEST(FileChecks, FileExistsOnlyForAReadableFile) {
  ScopedTempDir dir;
  EXPECT_EQ(fileExists("KOUTEN.DAT"), 0);
  writeFileBytes("KOUTEN.DAT", "");
  EXPECT_EQ(fileExists("KOUTEN.DAT"), 1);
}

}  // namespace
