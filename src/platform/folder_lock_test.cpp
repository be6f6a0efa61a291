/*
 * Takes one folder's lock twice, then gives it back and takes it again, checking the recorded
 * holder and the lock file.
 */
#include "platform/folder_lock.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace {

// Two locks of one folder conflict even within one process, as between two programs.
TEST(FolderLock, ASecondLockIsRefusedWithTheHolderAndTheFileGoesWithTheLock) {
  ScopedTempDir folder;
  LockHolder holder;
  ASSERT_EQ(lockFolder(".", holder), FolderLock::taken);
  EXPECT_TRUE(std::filesystem::exists(lockFileName));

  LockHolder other;
  // The same folder under another spelling, so the refusal cannot come from comparing names.
  EXPECT_EQ(lockFolder(folder.path(), other), FolderLock::held);
  LockHolder self = thisProcess();
  EXPECT_EQ(other.host, self.host);
  EXPECT_FALSE(other.host.empty());
  EXPECT_EQ(other.processId, self.processId);
  // The minute may have changed since the lock was taken, so only the length, 16, is compared.
  EXPECT_EQ(other.since.size(), std::string("2026-04-07 08:15").size()) << other.since;

  unlockFolder();
  EXPECT_FALSE(std::filesystem::exists(lockFileName));
  EXPECT_EQ(lockFolder(folder.path(), holder), FolderLock::taken);
  unlockFolder();
}

}  // namespace
