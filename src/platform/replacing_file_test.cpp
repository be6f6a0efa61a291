/*
 * Runs the replacing writer on real files and checks both the bytes left under the target's name
 * and the number of entries in the folder. The file names are relative, so these tests rely on
 * ScopedTempDir making its folder the current one. The error texts are checked separately, without
 * touching the disk.
 */
#include "platform/replacing_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace {

// Folders count too; a temporary file left behind would raise the number a test expects.
int filesIn(const std::string& folder) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) count += entry.exists();
  return count;
}

bool writeWhole(const char* target, const std::string& bytes, Existing existing) {
  ReplacingFile* file = beginReplacing(target, existing);
  if (file == nullptr) return false;
  if (!writeReplacing(file, bytes.data(), bytes.size())) {
    abandonReplacing(file);
    return false;
  }
  return finishReplacing(file);
}

TEST(ReplacingFile, NeverReplacingKeepsAnExistingFileAndSaysWhy) {
  ScopedTempDir folder;
  EXPECT_TRUE(writeWhole("NEW.DAT", "first", Existing::never));
  EXPECT_FALSE(writeWhole("NEW.DAT", "second", Existing::never));
  EXPECT_EQ(lastFileError(), EEXIST);
  EXPECT_EQ(readFileBytes("NEW.DAT"), "first");
  // The same name goes through with replace, so it was the never mode that refused the second
  // write.
  EXPECT_TRUE(writeWhole("NEW.DAT", "third", Existing::replace));
  EXPECT_EQ(readFileBytes("NEW.DAT"), "third");
  EXPECT_EQ(filesIn(folder.path()), 1);
}

// The importer reads what it wrote before it puts it in place; a file it rejects goes.
TEST(ReplacingFile, ASealedFileIsReadableBeforeItIsPutInPlaceOrDropped) {
  ScopedTempDir folder;
  writeFileBytes("OUT.DAT", "old");
  ReplacingFile* file = beginReplacing("OUT.DAT");
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(writeReplacing(file, "new", 3));
  ASSERT_TRUE(sealReplacing(file));
  EXPECT_EQ(readFileBytes(temporaryName(file)), "new");
  EXPECT_EQ(readFileBytes("OUT.DAT"), "old");
  // The seal has already closed the file, so only the temporary file and the writer are left to
  // drop.
  abandonReplacing(file);
  EXPECT_EQ(readFileBytes("OUT.DAT"), "old");
  EXPECT_EQ(filesIn(folder.path()), 1);
}

TEST(ReplacingFile, CopiesAFileWholeAndFailsOnAMissingOne) {
  ScopedTempDir folder;
  // More than the 65536-byte buffer of copyReplacing: three full pieces and a last one of 3392
  // bytes.
  std::string bytes(200000, 'k');
  writeFileBytes("KOUTEN.DAT", bytes);
  writeFileBytes("KOUTEN.BAK", "older");
  EXPECT_TRUE(copyReplacing("KOUTEN.DAT", "KOUTEN.BAK"));
  EXPECT_EQ(readFileBytes("KOUTEN.BAK"), bytes);
  // The source is opened before a writer is begun, so the existing copy is not touched.
  EXPECT_FALSE(copyReplacing("ABSENT.DAT", "KOUTEN.BAK"));
  EXPECT_EQ(lastFileError(), ENOENT);
  EXPECT_EQ(readFileBytes("KOUTEN.BAK"), bytes);
  EXPECT_EQ(filesIn(folder.path()), 2);
}

TEST(ReplacingFile, AFolderThatTakesFilesIsLeftAsItWas) {
  ScopedTempDir folder;
  EXPECT_TRUE(folderTakesFiles());
  EXPECT_EQ(filesIn(folder.path()), 0);
  // The temporary file can still be created beside this folder; it is the rename onto the folder's
  // name that fails.
  std::filesystem::create_directory("HARUNIWA.CHK");
  EXPECT_FALSE(folderTakesFiles());
  EXPECT_EQ(fileErrorReason(lastFileError()), "同じ名前のフォルダがあります");
}

TEST(FileErrorReason, NamesTheCommonCausesAndFallsBackToTheSystemsText) {
  const struct {
    int error;
    std::string reason;
  } cases[] = {
      {ENOSPC, "ディスクがいっぱいです"},
      {EACCES, "書き込みが許可されていません"},
      {EROFS, "書き込みのできないディスクです"},
      {EIO, "ディスクの読み書きに失敗しました（抜かれていませんか）"},
      {ENOTSUP, std::string("書き込めません（") + std::strerror(ENOTSUP) + "）"},
  };
  for (const auto& c : cases) EXPECT_EQ(fileErrorReason(c.error), c.reason) << c.error;
}

}  // namespace
