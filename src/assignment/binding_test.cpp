/*
 * Tests the binding through the files it reads and writes. Each case builds a small ranked year
 * with one boy and one girl per group, puts a BINDING.DEF in place and looks at the class column
 * of KOUTEN3.DAT, at the status of readBindingFile or at how the program ends.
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

// C boys and C girls in C classes; the boy and the girl of rank p are in group p.
void buildDealtYear(int classes) {
  TableLayout layout;
  layout.classes = classes;
  std::vector<FixtureStudent> list;
  for (int p = 1; p <= classes; ++p) {
    // The keys fall as p rises (99, 98, ...), so the student with old number p also gets rank p
    // within the sex.
    list.push_back({.oldNumber = p, .sex = 0, .key = 100.0 - p});
    list.push_back({.oldNumber = p, .sex = 1, .key = 100.0 - p});
  }
  buildStudentTable(layout, list);
  rankStudents("KOUTEN1.DAT");
  // Runs after rankStudents because it finds the students through maleRank and femaleRank.
  for (int p = 1; p <= classes; ++p) {
    newClass[maleRank[p]] = static_cast<std::int16_t>(p);
    newClass[femaleRank[p]] = static_cast<std::int16_t>(p);
  }
}

// The class column of KOUTEN3.DAT: the boys of groups 1 .. C, then the girls of groups 1 .. C.
std::vector<int> boundClasses() { return recordColumn("KOUTEN3.DAT", 1); }

// The tests use bare file names, so each one needs a directory of its own; the student table is
// global and must be released after each.
class Binding : public ::testing::Test {
 protected:
  void TearDown() override { releaseStudentTable(); }
  ScopedTempDir dir;
};

TEST_F(Binding, MissingOrEmptyFileIsCreatedWithTheDefaultPairing) {
  for (bool empty : {false, true}) {
    buildDealtYear(4);
    if (empty) writeFileBytes("BINDING.DEF", "");
    bindGroups("KOUTEN3.DAT");
    EXPECT_EQ(readFileBytes("BINDING.DEF"), dosText("1  4\n2  3\n3  2\n4  1\n"));
    EXPECT_EQ(boundClasses(), (std::vector<int>{1, 2, 3, 4, 4, 3, 2, 1}));
    // Without this the second pass would not start from its own state, and a file left behind
    // could hide a failure to create one.
    std::filesystem::remove("BINDING.DEF");
  }
  // With a single class the formula gives 1 - 1 + 1 = 1, so the only girls' group stays in class
  // 1.
  buildDealtYear(1);
  bindGroups("KOUTEN3.DAT");
  EXPECT_EQ(readFileBytes("BINDING.DEF"), dosText("1  1\n"));
  EXPECT_EQ(boundClasses(), (std::vector<int>{1, 1}));
}

TEST_F(Binding, FileBindsByLineNumberAndKeepsItsContents) {
  const struct {
    std::string file;
    std::vector<int> girls;
  } cases[] = {
      {"9 1\n9 2\n9 3\n9 4\n", {1, 2, 3, 4}},  // the first number does not matter
      {"1 2\n2 3\n3 4\n4 1\n5 5\nremark\n", {4, 1, 2, 3}},
      {"101\n 2 2\n3  3 and a remark\n4 4\n", {1, 2, 3, 4}},  // each number is two digits at most
  };
  for (const auto& c : cases) {
    buildDealtYear(4);
    writeFileBytes("BINDING.DEF", dosText(c.file));
    bindGroups("KOUTEN3.DAT");
    std::vector<int> expected = {1, 2, 3, 4};
    expected.insert(expected.end(), c.girls.begin(), c.girls.end());
    EXPECT_EQ(boundClasses(), expected) << c.file;
    EXPECT_EQ(readFileBytes("BINDING.DEF"), dosText(c.file));
  }
}

// A number that is absent, as in "2" alone or a blank line, counts as a bad group like 0, -2 or 5.
// The last case has a line of 260 characters, which must still be read as one line: were it split,
// its blank rest would be taken for a second line and give badGroup instead of tooFewLines.
TEST_F(Binding, FileMustBindEveryGirlsGroupToOneClass) {
  const struct {
    std::string file;
    BindingFileStatus status;
  } cases[] = {
      {"1  4\n2  3\n3  2\n4  1\n", BindingFileStatus::ok},
      {"1 1\n2 1\n3 3\n4 4\n", BindingFileStatus::groupTwice},
      {"1 1\n2 5\n3 3\n4 4\n", BindingFileStatus::badGroup},
      {"1 1\n2 0\n3 3\n4 4\n", BindingFileStatus::badGroup},
      {"1 1\n2 -2\n3 3\n4 4\n", BindingFileStatus::badGroup},
      {"1 1\n2\n3 3\n4 4\n", BindingFileStatus::badGroup},
      {"1 1\n\n3 3\n4 4\n", BindingFileStatus::badGroup},
      {"1 1\n2 2\n3 3\n", BindingFileStatus::tooFewLines},
      {"1 1" + std::string(257, ' ') + "\n2 2\n3 3\n", BindingFileStatus::tooFewLines},
  };
  for (const auto& c : cases) {
    buildDealtYear(4);
    writeFileBytes("BINDING.DEF", dosText(c.file));
    std::int16_t girlsGroupOfClass[maxClasses + 1] = {};
    EXPECT_EQ(readBindingFile("BINDING.DEF", girlsGroupOfClass), c.status) << c.file;
  }
  // Only a direct call gets this status for a missing file, since bindGroups would create the
  // default first.
  std::filesystem::remove("BINDING.DEF");
  std::int16_t girlsGroupOfClass[maxClasses + 1] = {};
  EXPECT_EQ(readBindingFile("BINDING.DEF", girlsGroupOfClass), BindingFileStatus::cannotOpen);
}

// Each refusal names the file and restores the console; KOUTEN3.DAT is not written.
TEST(BindingDeathTest, RefusedFileEndsTheProgram) {
  const struct {
    std::string file;
    std::string message;
  } cases[] = {
      {"1 1\n2 2\n3 3\n", "BINDING.DEF の行数が不足です。"},
      {"1 1\n2 2\n3 9\n4 4\n", "BINDING.DEF の女子の組番号が不正です。"},
      {"1 1\n2 2\n3\n4 4\n", "BINDING.DEF の女子の組番号が不正です。"},
      {"1 1\n2 2\n3 2\n4 4\n", "BINDING.DEF の女子の組が重複しています。"},
  };
  for (const auto& c : cases) {
    ScopedTempDir dir;
    buildDealtYear(4);
    writeFileBytes("BINDING.DEF", dosText(c.file));
    // The statement runs in a child process, so the exit leaves this process and its table alive.
    // The screen starts with cursor and key line hidden, so seeing both shown proves that the
    // refusal restored them.
    EXPECT_EXIT(
        {
          ScreenOnStderr screen;
          bindGroups("KOUTEN3.DAT");
        },
        ::testing::ExitedWithCode(1), c.message + "\n" + consoleRestored);
    EXPECT_FALSE(std::filesystem::exists("KOUTEN3.DAT"));
    releaseStudentTable();
  }
}

}  // namespace
