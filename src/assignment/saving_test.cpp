#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "assignment/new_assignment.h"
#include "assignment/rank_file.h"
#include "platform/replacing_file.h"
#include "students/student_table.h"
#include "support/rank_records.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"

namespace {

// Students numbered by their place in the table (oldNumber), with class, sex and key.
struct Placed {
  int newClass;
  int sex;
  double key;
};

void buildPlaced(const std::vector<Placed>& placed, TableLayout layout = {}) {
  std::vector<FixtureStudent> list;
  int number = 0;
  for (const Placed& p : placed) {
    ++number;
    list.push_back({.newClass = p.newClass,
                    .oldNumber = number,
                    .sex = p.sex,
                    .key = p.key,
                    .kanaFamily = "かな",
                    .kanaGiven = "な" + std::to_string(number)});
  }
  buildStudentTable(layout, list);
}

// Ties in every pass: the boys of class 2 with key 50 and the girls of class 1 with key 60.
const std::vector<Placed> mixedYear = {
    {2, 0, 50}, {1, 1, 60}, {1, 0, 40}, {2, 0, 50}, {1, 0, 70},
    {1, 1, 60}, {2, 1, 30}, {1, 0, 40}, {2, 0, 50},
};

std::string withoutTitleLine(const std::string& bytes) { return bytes.substr(bytes.find('\n')); }

class Saving : public ::testing::Test {
 protected:
  void TearDown() override { releaseStudentTable(); }
  ScopedTempDir dir;
};

TEST_F(Saving, SortsByClassSexAndKeyInTheOrderOfTheThreePasses) {
  buildPlaced(mixedYear);
  saveAssignment("KOUTEN.DAT");
  std::vector<int> order = {5, 3, 8, 6, 2, 4, 1, 9, 7};
  EXPECT_EQ(std::vector<int>(sortIndex + 1, sortIndex + 10), order);
  EXPECT_EQ(recordColumn("KOUTEN.DAT", 3), order);
  writeUnsortedAssignment("NOSORT.DAT");
  EXPECT_EQ(recordColumn("NOSORT.DAT", 3), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// Read back, the saved order is the table order, and saving it again changes nothing: ties
// included, with the furigana's line ends kept.
TEST_F(Saving, SavedFileReadBackSavesToTheSameBytes) {
  TableLayout layout;
  layout.kana = true;
  layout.option = true;
  buildPlaced(mixedYear, layout);
  saveAssignment("KOUTEN4.DAT");
  loadRankFile("KOUTEN4.DAT");
  EXPECT_EQ(oldNumber[1], 5);
  saveAssignment("KOUTEN.DAT");
  EXPECT_EQ(withoutTitleLine(readFileBytes("KOUTEN.DAT")),
            withoutTitleLine(readFileBytes("KOUTEN4.DAT")));
  writeUnsortedAssignment("NOSORT.DAT");
  EXPECT_EQ(withoutTitleLine(readFileBytes("NOSORT.DAT")),
            withoutTitleLine(readFileBytes("KOUTEN4.DAT")));
}

// A boy moved from class 1 to class 2 stays in place in NOSORT.DAT and goes among the boys of
// class 2 by his key in KOUTEN.DAT.
TEST_F(Saving, CorrectedStudentMovesOnlyInTheSortedFile) {
  buildPlaced(mixedYear);
  saveAssignment("KOUTEN4.DAT");
  loadRankFile("KOUTEN4.DAT");
  ASSERT_EQ(oldNumber[2], 3);
  newClass[2] = 2;
  writeUnsortedAssignment("NOSORT.DAT");
  saveAssignment("KOUTEN.DAT");
  EXPECT_EQ(recordColumn("NOSORT.DAT", 3), (std::vector<int>{5, 3, 8, 6, 2, 4, 1, 9, 7}));
  EXPECT_EQ(recordColumn("NOSORT.DAT", 1), (std::vector<int>{1, 2, 1, 1, 1, 2, 2, 2, 2}));
  EXPECT_EQ(recordColumn("KOUTEN.DAT", 3), (std::vector<int>{5, 8, 6, 2, 4, 1, 9, 3, 7}));
}

// A save that fails keeps the file it would have replaced, says why, and can be made again
// once there is room: nothing of the table was lost.
TEST_F(Saving, AFailedSaveKeepsTheOldFileAndCanBeMadeAgain) {
  if (!canLimitFileSizes()) GTEST_SKIP() << "this system cannot limit file sizes";
  buildPlaced(mixedYear);
  writeFileBytes("KOUTEN.DAT", "the saved assignment\r\n");
  {
    FullDiskAfter full(100);
    EXPECT_FALSE(saveAssignment("KOUTEN.DAT"));
    EXPECT_FALSE(writeUnsortedAssignment("NOSORT.DAT"));
  }
  EXPECT_EQ(lastFileError(), EFBIG);
  EXPECT_EQ(readFileBytes("KOUTEN.DAT"), "the saved assignment\r\n");
  EXPECT_FALSE(std::filesystem::exists("NOSORT.DAT"));
  EXPECT_TRUE(saveAssignment("KOUTEN.DAT"));
  EXPECT_EQ(recordColumn("KOUTEN.DAT", 3), (std::vector<int>{5, 3, 8, 6, 2, 4, 1, 9, 7}));
}

TEST_F(Saving, TheSaveItReplacesIsKeptAsTheBackup) {
  buildPlaced(mixedYear);
  EXPECT_TRUE(keepPreviousSave());
  EXPECT_FALSE(std::filesystem::exists("KOUTEN.BAK"));
  writeFileBytes("KOUTEN.DAT", "the first save\r\n");
  writeFileBytes("KOUTEN.BAK", "an older one\r\n");
  EXPECT_TRUE(keepPreviousSave());
  EXPECT_EQ(readFileBytes("KOUTEN.BAK"), "the first save\r\n");
  EXPECT_EQ(readFileBytes("KOUTEN.DAT"), "the first save\r\n");
}

// A KOUTEN.DAT cut short was refused when the menu loaded; saving over it must not put it in
// place of the last good save, which is the only way back to that save's moves.
TEST_F(Saving, ABrokenSaveDoesNotPushOutAGoodBackup) {
  buildPlaced(mixedYear);
  saveAssignment("KOUTEN.BAK");
  const std::string goodBackup = readFileBytes("KOUTEN.BAK");
  saveAssignment("KOUTEN.DAT");
  const std::string whole = readFileBytes("KOUTEN.DAT");
  writeFileBytes("KOUTEN.DAT", whole.substr(0, whole.size() / 2));
  EXPECT_TRUE(keepPreviousSave());
  EXPECT_EQ(readFileBytes("KOUTEN.BAK"), goodBackup);
  // A good save is kept as the backup as before, however the backup stands.
  writeFileBytes("KOUTEN.DAT", whole);
  writeFileBytes("KOUTEN.BAK", "an older one\r\n");
  EXPECT_TRUE(keepPreviousSave());
  EXPECT_EQ(readFileBytes("KOUTEN.BAK"), whole);
}

}  // namespace
