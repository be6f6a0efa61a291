/*
 * Runs the text files through real files in a temporary folder: bytes go in raw and are read back
 * through fgets, or text goes out through the stream and is compared as raw bytes. The writing
 * tests also count the folder's entries, which shows whether a temporary file is still there. The
 * last test does this for a held set, once dropped and once placed.
 */
#include "platform/dos_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/replacing_file.h"
#include "support/temp_dir.h"

namespace {

// The pieces fgets hands a reader with a buffer of the given size.
std::vector<std::string> readPieces(const char* name, int bufferSize) {
  std::vector<std::string> pieces;
  FILE* file = openDosFile(name);
  // A file that cannot be opened gives the same empty list as an empty file.
  if (file == nullptr) return pieces;
  std::vector<char> buffer(bufferSize);
  while (std::fgets(buffer.data(), bufferSize, file) != nullptr) pieces.emplace_back(buffer.data());
  std::fclose(file);
  return pieces;
}

// Counts the entries directly in the folder; a subfolder counts as one, whatever it holds.
int filesIn(const std::string& folder) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) count += entry.exists();
  return count;
}

TEST(DosFile, ReadsLineEndsAsOneLineFeedAndStopsAtCtrlZ) {
  const struct {
    std::string bytes;
    std::vector<std::string> pieces;
  } cases[] = {
      {"a\r\nb\r\n", {"a\n", "b\n"}},
      {"a\nb", {"a\n", "b"}},
      {"a\r\r\nb\rc", {"a\r\n", "b\rc"}},  // only CR LF is a line end
      {"a\r", {"a\r"}},
      {"a\r\n\x1a"
       "b\r\n",
       {"a\n"}},
      {"a\r\x1a\n", {"a\r"}},
      {"", {}},
  };
  // In "a\r\x1a\n" the CR is followed by the Ctrl-Z, not by the LF, so it stays a plain CR and the
  // LF behind the end mark is not read.
  for (const auto& c : cases) {
    ScopedTempDir folder;
    writeFileBytes("IN.DAT", c.bytes);
    EXPECT_EQ(readPieces("IN.DAT", 300), c.pieces) << testing::PrintToString(c.bytes);
  }
}

TEST(DosFile, AnOverLongLineComesInPiecesOfTheReadersBuffer) {
  ScopedTempDir folder;
  writeFileBytes("IN.DAT", std::string(400, 'x') + "\r\n" + "y\r\n");
  // fgets keeps one place of the 299 for the closing null, so the 400 characters come as 298 and
  // then 102 with the line feed.
  EXPECT_EQ(readPieces("IN.DAT", 299),
            (std::vector<std::string>{std::string(298, 'x'), std::string(102, 'x') + "\n", "y\n"}));
}

TEST(DosFile, OnlyFilesOpenForReading) {
  ScopedTempDir folder;
  // On POSIX a plain open of a folder for reading succeeds, so refusing one takes a check of its
  // own.
  std::filesystem::create_directory("DIR.DAT");
  EXPECT_EQ(openDosFile("DIR.DAT"), nullptr);
  EXPECT_EQ(openDosFile("MISSING.DAT"), nullptr);
}

TEST(DosFile, WritesCrLfAndReplacesTheFileOnlyOnClosing) {
  ScopedTempDir folder;
  writeFileBytes("OUT.DAT", "old\r\n");
  FILE* file = createDosFile("OUT.DAT");
  ASSERT_NE(file, nullptr);
  std::fprintf(file, "%s\n\n%d\n", "new", 7);
  // Sends the buffered text on before the close, so the next check shows that even text already
  // written leaves the old file alone.
  std::fflush(file);
  EXPECT_EQ(readFileBytes("OUT.DAT"), "old\r\n");
  EXPECT_TRUE(closeDosFile(file));
  EXPECT_EQ(readFileBytes("OUT.DAT"), "new\r\n\r\n7\r\n");
  EXPECT_EQ(filesIn(folder.path()), 1);
}

TEST(DosFile, AFailedRenameCountsAsFailure) {
  ScopedTempDir folder;
  // A folder with something in it cannot be replaced by renaming a file onto it, so the writing
  // succeeds and only the last step fails.
  std::filesystem::create_directories("OUT.DAT/inside");
  FILE* file = createDosFile("OUT.DAT");
  ASSERT_NE(file, nullptr);
  std::fprintf(file, "text\n");
  EXPECT_FALSE(closeDosFile(file));
  EXPECT_TRUE(std::filesystem::is_directory("OUT.DAT/inside"));
  EXPECT_EQ(filesIn(folder.path()), 1);
}

TEST(DosFile, PendingFilesGoWhenTheProgramIsInterrupted) {
  ScopedTempDir folder;
  writeFileBytes("OUT.DAT", "old\r\n");
  FILE* file = createDosFile("OUT.DAT");
  ASSERT_NE(file, nullptr);
  std::fprintf(file, "half\n");
  std::fflush(file);
  // The old file and the temporary one beside it.
  EXPECT_EQ(filesIn(folder.path()), 2);
  // Windows removes a file still open only when it is closed, which the end of the
  // program does.
  removePendingReplacements();
  // The stream outlives the removal of its temporary file: it must still be closed, and the close
  // reports failure.
  EXPECT_FALSE(closeDosFile(file));
  EXPECT_EQ(filesIn(folder.path()), 1);
  EXPECT_EQ(readFileBytes("OUT.DAT"), "old\r\n");
}

// The ASSERT macros return from the function they stand in, so this one must return void; a
// failure ends the helper, not the test that called it.
void writeDos(const char* name, const char* text) {
  FILE* file = createDosFile(name);
  ASSERT_NE(file, nullptr);
  std::fputs(text, file);
  ASSERT_TRUE(closeDosFile(file));
}

// A set of files held back reads as written, and goes in place whole or not at all.
TEST(DosFile, HeldFilesReadAsWrittenAndArePlacedOrDroppedTogether) {
  ScopedTempDir folder;
  writeFileBytes("A.DAT", "old a\r\n");
  writeFileBytes("B.DAT", "old b\r\n");
  // Dropping goes first, so the second round still starts from the old files and also shows that a
  // new set can be held after a drop.
  for (bool place : {false, true}) {
    holdDosFiles();
    writeDos("A.DAT", "new a\n");
    writeDos("B.DAT", "new b\n");
    EXPECT_EQ(readPieces("A.DAT", 300), std::vector<std::string>{"new a\n"});
    EXPECT_EQ(readFileBytes("A.DAT"), "old a\r\n");
    std::string failed;
    if (place)
      EXPECT_TRUE(placeHeldDosFiles(failed));
    else
      dropHeldDosFiles();
    EXPECT_EQ(readFileBytes("A.DAT"), place ? "new a\r\n" : "old a\r\n");
    EXPECT_EQ(readFileBytes("B.DAT"), place ? "new b\r\n" : "old b\r\n");
    EXPECT_EQ(filesIn(folder.path()), 2);
  }
}

}  // namespace
