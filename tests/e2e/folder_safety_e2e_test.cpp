/*
 * Drives the program through a pseudo-terminal in folders that are already in use, full or
 * read-only, and checks both its messages and the files left behind. The first test runs two
 * sessions in one temporary folder and compares a snapshot of it taken before and after the
 * second. The others share a fixture that mounts a small disk, puts the data file on it and points
 * the program there; they change the disk's state between keystrokes, so each change must come
 * after the screen it is meant to follow.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/program_visit.h"
#include "support/pty_runner.h"
#include "support/small_file_system.h"
#include "support/temp_dir.h"

namespace {

using std::chrono::milliseconds;

// File name to raw bytes, so comparing two snapshots catches added, removed and rewritten files
// alike.
std::map<std::string, std::string> folderContents(const std::string& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    contents[entry.path().filename().string()] = readFileBytes(entry.path().string());
  return contents;
}

// The result starts at the first line feed itself; bytes without one make substr throw
// std::out_of_range.
std::string afterTitleLine(const std::string& bytes) { return bytes.substr(bytes.find('\n')); }

// Counts from a highlight on [1]: five times down is [6], the save. The simulation menu must be
// showing with its highlight there.
void chooseSave(PtyRunner& program) {
  program.sendKeys(keys({ptyDown, ptyDown, ptyDown, ptyDown, ptyDown, ptyEnter}));
}

// The second session refuses before it reads or writes anything, naming the first; the first
// goes on and saves.
TEST(FolderSafety, ASecondSessionInTheFolderSaysWhoHoldsItAndTouchesNothing) {
  ScopedTempDir folder;
  copySampleYearGroup();
  PtyRunner first(inFolder(folder));
  ASSERT_NO_FATAL_FAILURE(reachTopMenu(first));
  ASSERT_NO_FATAL_FAILURE(buildFromTopMenu(first));
  std::map<std::string, std::string> before = folderContents(folder.path());
  // The process number is the second blank-separated field of the lock file: "pc 4321 x" is cut to
  // "4321 x", then to "4321". Both blanks must be present.
  std::string holder = before.at("HARUNIWA.LCK");
  std::string pid = holder.substr(holder.find(' ') + 1);
  pid.resize(pid.find(' '));

  PtyRunner second(inFolder(folder));
  ASSERT_TRUE(second.waitForText("この学年のフォルダは使用中です。", visitPatience));
  // A wait of zero: this belongs to the message just seen, so no further time is allowed for it.
  EXPECT_TRUE(second.waitForText("、プロセス " + pid, milliseconds(0)));
  second.sendKeys("\r");
  EXPECT_EQ(second.waitForExit(visitPatience), 1);
  // Written again for the shell once the program's screen is gone.
  EXPECT_TRUE(second.waitForText("haruniwa: HARUNIWA.LCK: この学年のフォルダは使用中です。ホスト ",
                                 milliseconds(0)));
  EXPECT_EQ(second.output().find("私の『はるのにわ』"), std::string::npos);
  // The snapshot includes HARUNIWA.LCK, so the refused session must leave the first one's lock in
  // place as well.
  EXPECT_EQ(folderContents(folder.path()), before);

  ASSERT_NO_FATAL_FAILURE(enterSimulationMenuAndSave(first));
  ASSERT_NO_FATAL_FAILURE(quitFromSimulationMenu(first));
  EXPECT_TRUE(std::filesystem::exists("KOUTEN.DAT"));
  EXPECT_FALSE(std::filesystem::exists("HARUNIWA.LCK"));
}

// The program under test is a local of each test body, so it is destroyed before the disk it runs
// on.
class SmallDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping returns from SetUp, so nothing is copied, and the test body does not run.
    if (!disk.mounted()) GTEST_SKIP() << "no right to mount a small file system";
    std::filesystem::copy_file(std::string(HARUNIWA_SOURCE_DIR) + "/examples/HARUNIWA.DAT",
                               disk.path() + "/HARUNIWA.DAT");
    options.workingDirectory = disk.path();
  }
  std::string file(const char* name) const { return readFileBytes(disk.path() + "/" + name); }

  SmallFileSystem disk;
  PtyOptions options;
};

// The save that fails says so and brings the menu back; once there is room the same visit
// saves the assignment it holds.
TEST_F(SmallDisk, ASaveOnAFullDiskComesBackAndSavesOnceThereIsRoom) {
  PtyRunner program(options);
  ASSERT_NO_FATAL_FAILURE(reachTopMenu(program));
  ASSERT_NO_FATAL_FAILURE(buildFromTopMenu(program));
  ASSERT_NO_FATAL_FAILURE(enterSimulationMenu(program));
  // Filled only now, because the build before it has to write its own files to the same disk.
  disk.fill();
  chooseSave(program);
  ASSERT_TRUE(
      program.waitForText("NOSORT.DAT を保存できません：ディスクがいっぱいです", visitPatience));
  program.sendKeys(" ");
  ASSERT_TRUE(program.waitForText(simulationMenuLastItem, visitPatience));
  disk.freeSpace();
  chooseSave(program);
  ASSERT_TRUE(program.waitForText("KOUTEN.DAT と NOSORT.DAT を保存しました。", visitPatience));
  ASSERT_NO_FATAL_FAILURE(quitFromSimulationMenu(program));
  // The assignment was saved unchanged, so it equals the last file of the build except for the
  // title line, which carries each file's own name.
  EXPECT_EQ(afterTitleLine(file("KOUTEN.DAT")), afterTitleLine(file("KOUTEN4.DAT")));
}

TEST_F(SmallDisk, ADiskMadeReadOnlyAfterTheStartRefusesTheSaveUntilItIsWritable) {
  PtyRunner program(options);
  ASSERT_NO_FATAL_FAILURE(reachTopMenu(program));
  ASSERT_NO_FATAL_FAILURE(buildFromTopMenu(program));
  ASSERT_NO_FATAL_FAILURE(enterSimulationMenuAndSave(program));
  std::string firstSave = file("KOUTEN.DAT");
  ASSERT_TRUE(disk.makeReadOnly(true));
  chooseSave(program);
  ASSERT_TRUE(program.waitForText("KOUTEN.BAK を保存できません：書き込みのできないディスクです",
                                  visitPatience));
  program.sendKeys(" ");
  ASSERT_TRUE(program.waitForText(simulationMenuLastItem, visitPatience));
  EXPECT_EQ(file("KOUTEN.DAT"), firstSave);
  ASSERT_TRUE(disk.makeReadOnly(false));
  chooseSave(program);
  ASSERT_TRUE(program.waitForText("KOUTEN.DAT と NOSORT.DAT を保存しました。", visitPatience));
  ASSERT_NO_FATAL_FAILURE(quitFromSimulationMenu(program));
  EXPECT_EQ(file("KOUTEN.BAK"), firstSave);
}

TEST_F(SmallDisk, AFolderThatTakesNoFilesIsRefusedAtTheStart) {
  ASSERT_TRUE(disk.makeReadOnly(true));
  PtyRunner program(options);
  ASSERT_TRUE(program.waitForText("このフォルダにファイルを書けません。", visitPatience));
  EXPECT_TRUE(program.waitForText(disk.path(), milliseconds(0)));
  EXPECT_TRUE(program.waitForText("書き込みのできないディスクです", milliseconds(0)));
  program.sendKeys("\r");
  EXPECT_EQ(program.waitForExit(visitPatience), 1);
  // The one file is the HARUNIWA.DAT that SetUp copied: no lock or trial file is left.
  EXPECT_EQ(folderContents(disk.path()).size(), 1u);
}

}  // namespace
