/*
 * Tests the dealing at three depths: the built-in pattern on a plain rank list, the reader of the
 * definition file by its status, and dealIntoGroups as a whole with its output file and its fatal
 * endings. Students get falling keys, which makes their rank positions known beforehand. Cases
 * that go through dealIntoGroups must call rankStudents first, since the dealing reads the rank
 * lists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assignment/new_assignment.h"
#include "students/student_table.h"
#include "support/rank_records.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"

namespace {

// n boys with falling keys, so that rank position p is student p.
void buildBoys(int n, int classes) {
  TableLayout layout;
  layout.classes = classes;
  std::vector<FixtureStudent> boys;
  for (int p = 1; p <= n; ++p) boys.push_back({.oldNumber = p, .key = 100.0 - p});
  buildStudentTable(layout, boys);
}

// Lists the groups by rank position rather than by student number, the order in which the pattern
// is defined.
std::vector<int> groupsOf(const std::int16_t* rank, int n) {
  std::vector<int> groups;
  for (int p = 1; p <= n; ++p) groups.push_back(newClass[rank[p]]);
  return groups;
}

class Dealing : public ::testing::Test {
 protected:
  void TearDown() override { releaseStudentTable(); }
  ScopedTempDir dir;
};

// With 20 students in four classes the bottom takes positions 13 to 20, so of the middle sweeps
// only the third, at 9 to 12, remains visible. With two students in three classes the bottom
// overwrites the top: position 2 gets group 1, then position 1 gets group 2.
TEST_F(Dealing, BuiltInPatternSweepsAndMirrorsTheBottom) {
  const struct {
    int classes;
    int n;
    std::vector<int> groups;
  } cases[] = {
      {4, 22, {1, 2, 3, 4, 4, 3, 2, 1, 2, 3, 4, 1, 3, 4, 1, 2, 3, 4, 4, 3, 2, 1}},
      {4, 18, {1, 2, 3, 4, 4, 3, 2, 1, 2, 3, 1, 2, 3, 4, 4, 3, 2, 1}},
      {4, 20, {1, 2, 3, 4, 4, 3, 2, 1, 2, 3, 4, 1, 1, 2, 3, 4, 4, 3, 2, 1}},
      {4, 9, {1, 1, 2, 3, 4, 4, 3, 2, 1}},
      {3, 15, {1, 2, 3, 3, 2, 1, 2, 3, 1, 1, 2, 3, 3, 2, 1}},
      {1, 5, {1, 1, 1, 1, 1}},
      {3, 2, {2, 1}},  // fewer students than classes: the positions beyond them are skipped
      {4, 0, {}},
      {0, 0, {}},  // a data file without students has no classes
  };
  for (const auto& c : cases) {
    buildBoys(c.n, c.classes);
    std::int16_t rank[studentSlots] = {};
    // Position p holds student p, so the pattern is tested without the ranking.
    for (int p = 1; p <= c.n; ++p) rank[p] = static_cast<std::int16_t>(p);
    builtInPattern(rank, c.n);
    EXPECT_EQ(groupsOf(rank, c.n), c.groups) << c.classes << " classes, n = " << c.n;
  }
}

// Both sexes start the pattern afresh, and the file carries the group in its class column.
TEST_F(Dealing, WithoutDefinitionFileBothSexesGetThePattern) {
  TableLayout layout;
  layout.classes = 4;
  std::vector<FixtureStudent> list;
  for (int p = 1; p <= 22; ++p) {
    // Boy and girl p share a number and a key; only the separate ranking by sex keeps the two
    // patterns apart.
    list.push_back({.oldNumber = p, .sex = 0, .key = 100.0 - p});
    list.push_back({.oldNumber = p, .sex = 1, .key = 100.0 - p});
  }
  buildStudentTable(layout, list);
  writeFileBytes("KUMIWAKE.DEF", "");  // empty is as good as missing
  rankStudents("KOUTEN1.DAT");
  dealIntoGroups("KOUTEN2.DAT");
  std::vector<int> pattern = {1, 2, 3, 4, 4, 3, 2, 1, 2, 3, 4, 1, 3, 4, 1, 2, 3, 4, 4, 3, 2, 1};
  EXPECT_EQ(groupsOf(maleRank, 22), pattern);
  EXPECT_EQ(groupsOf(femaleRank, 22), pattern);
  // The file lists all boys before the girls, so its column is the pattern twice over.
  std::vector<int> both = pattern;
  both.insert(both.end(), pattern.begin(), pattern.end());
  EXPECT_EQ(recordColumn("KOUTEN2.DAT", 1), both);
}

// Three boys and two girls in three classes, ranked.
void buildSmallYear() {
  std::vector<FixtureStudent> list = {
      {.sex = 0, .key = 90}, {.sex = 1, .key = 80}, {.sex = 0, .key = 70},
      {.sex = 1, .key = 60}, {.sex = 0, .key = 50},
  };
  buildStudentTable(TableLayout{}, list);
  rankStudents("KOUTEN1.DAT");
}

// In the second case the blank line repeats the 2 before it, and the blank before the 1 and the
// remark after it are passed over. In the third, five students use up five lines, so the 9, the 0
// and the x are not refused.
TEST_F(Dealing, DefinitionFileGivesEachRankPositionItsGroup) {
  const struct {
    std::string file;
    std::vector<int> boys;
    std::vector<int> girls;
  } cases[] = {
      {"2\n3\n1\n1\n2\n", {2, 3, 1}, {1, 2}},
      {"2\n\n3\n 1 and a remark\n3\n", {2, 2, 3}, {1, 3}},   // a blank line repeats the group
      {"+1\n1\n1\n3\n3\n9\n0\nx\n\n\n", {1, 1, 1}, {3, 3}},  // later lines are not looked at
  };
  for (const auto& c : cases) {
    buildSmallYear();
    writeFileBytes("KUMIWAKE.DEF", dosText(c.file));
    dealIntoGroups("KOUTEN2.DAT");
    EXPECT_EQ(groupsOf(maleRank, 3), c.boys) << c.file;
    EXPECT_EQ(groupsOf(femaleRank, 2), c.girls) << c.file;
  }
}

TEST_F(Dealing, DefinitionFileIsCheckedWhole) {
  // 259 characters: two lines to the count of the menus, one to the dealing.
  std::string longLine = "1" + std::string(258, ' ') + "\n";
  // Group 4 is one past the last class. 4294967297 is 2 to the 32nd plus 1 and would pass as group
  // 1 if it were cut to 32 bits.
  const struct {
    std::string file;
    DealingFileStatus status;
  } cases[] = {
      {"1\n2\n3\n1\n2\n", DealingFileStatus::ok},
      {"x\n2\n3\n1\n2\n", DealingFileStatus::noFirstGroup},
      {"\n2\n3\n1\n2\n", DealingFileStatus::noFirstGroup},
      {"1\n2\n0\n1\n2\n", DealingFileStatus::badGroup},
      {"1\n2\n3\n4\n2\n", DealingFileStatus::badGroup},
      {"1\n2\n3\n1\n-2\n", DealingFileStatus::badGroup},
      {"1\n2\n3\n1\n4294967297\n", DealingFileStatus::badGroup},
      {"1\n2\n3\n1\n", DealingFileStatus::tooFewLines},
      {longLine + "2\n3\n1\n", DealingFileStatus::tooFewLines},
  };
  for (const auto& c : cases) {
    buildSmallYear();
    writeFileBytes("KUMIWAKE.DEF", dosText(c.file));
    std::int16_t groupOfLine[studentSlots] = {};
    EXPECT_EQ(readDealingFile("KUMIWAKE.DEF", groupOfLine), c.status) << c.file;
  }
  // A missing file can be tested only on the reader itself, because dealIntoGroups would turn to
  // the built-in pattern.
  std::filesystem::remove("KUMIWAKE.DEF");
  std::int16_t groupOfLine[studentSlots] = {};
  EXPECT_EQ(readDealingFile("KUMIWAKE.DEF", groupOfLine), DealingFileStatus::cannotOpen);
}

// Every refusal names the file, restores the console and deals nothing: KOUTEN2.DAT is not
// written.
TEST(DealingDeathTest, RefusedDefinitionFileEndsTheProgram) {
  // The first two cases give the same message from different places: four short lines fail the
  // count in dealIntoGroups, while the long line brings that count to five and is caught by the
  // reader.
  const struct {
    std::string file;
    std::string message;
  } cases[] = {
      {"1\n2\n3\n1\n", "KUMIWAKE.DEF の行数が不足です。"},
      {"1" + std::string(258, ' ') + "\n2\n3\n1\n", "KUMIWAKE.DEF の行数が不足です。"},
      {"x\n2\n3\n1\n2\n", "KUMIWAKE.DEF の１行目に組番号がありません。"},
      {"1\n2\n3\n1\n7\n", "KUMIWAKE.DEF の組番号が不正です。"},
  };
  for (const auto& c : cases) {
    ScopedTempDir dir;
    buildSmallYear();
    writeFileBytes("KUMIWAKE.DEF", dosText(c.file));
    // The dealing runs in a child process that exits, so this process goes on with its table and
    // can look for the output file.
    EXPECT_EXIT(
        {
          ScreenOnStderr screen;
          dealIntoGroups("KOUTEN2.DAT");
        },
        ::testing::ExitedWithCode(1), c.message + "\n" + consoleRestored);
    EXPECT_FALSE(std::filesystem::exists("KOUTEN2.DAT"));
    // These cases have no fixture, so the table is released by hand before the next one is built.
    releaseStudentTable();
  }
}

}  // namespace
