/*
 * Checks the correction journal from both ends. Two tests change classes and compare the raw lines
 * written, while the other two put a hand-made journal on disk and look at what readUnsavedSteps
 * and restoreSteps make of it. The module keeps its loaded file, its load mark and its step count
 * in variables that outlive a test, so the fixture must clear the step count before each one.
 * Expected texts are written in UTF-8 and converted, because the journal holds CP932.
 */
#include "assignment/correction_journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "assignment/class_change.h"
#include "platform/text_encoding.h"
#include "students/classes_at_load.h"
#include "students/student_table.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"

namespace {

// The journal's lines without their time stamps, which must each be there, as UTF-8 lines
// are compared after their conversion.
std::vector<std::string> journalLines() {
  std::string bytes = readFileBytes(journalFileName);
  std::vector<std::string> lines;
  const std::regex stamp("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d ");
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find("\r\n", start);
    // A tail without CR LF becomes a labelled entry, so a half-written line fails the comparison
    // instead of vanishing.
    if (end == std::string::npos) {
      lines.push_back("unended: " + bytes.substr(start));
      break;
    }
    std::string line = bytes.substr(start, end - start);
    std::smatch match;
    // The stamp takes 20 characters with its trailing blank. Only its shape is tested, since the
    // time differs on each run.
    if (std::regex_search(line, match, stamp))
      lines.push_back(line.substr(match.length()));
    else
      lines.push_back("no time: " + line);
    start = end + 2;
  }
  return lines;
}

std::vector<std::string> inCp932(const std::vector<std::string>& utf8Lines) {
  std::vector<std::string> lines;
  for (const std::string& line : utf8Lines) lines.push_back(utf8ToCp932(line));
  return lines;
}

class CorrectionJournalTest : public ::testing::Test {
 protected:
  // The classes are remembered after the table is built, because journalClassStep writes nothing
  // until they have been taken. Where no journal exists yet, the closing discard writes no line
  // and only zeroes the step count; with a count left over, the next journalLoaded would write a
  // load mark at once.
  void SetUp() override {
    buildStudentTable(TableLayout{},
                      {{.newClass = 1, .oldClass = 3, .oldNumber = 12, .name = "山田 花子"},
                       {.newClass = 2, .oldClass = 1, .oldNumber = 4, .name = "Ann"},
                       {.newClass = 3, .oldClass = 2, .oldNumber = 7, .name = "川口"}});
    rememberClassesAtLoad();
    // Steps an earlier test left unmarked are no concern of this one.
    journalDiscarded();
  }

  ScopedTempDir directory;
};

TEST_F(CorrectionJournalTest, EachStepIsALineAfterTheFileItWasMadeOnAndASaveMarksThem) {
  journalLoaded("KOUTEN.DAT");
  // Student 1 goes from 1 to 2 and later back to 1. Both steps stay in the journal, which records
  // the way and not the net result.
  changeStudentClass(1, 2);
  changeStudentClass(3, 1);
  changeStudentClass(1, 1);
  journalSaved();
  // Nothing is pending after the save, so this load writes no line of its own; its mark appears
  // only with Ann's step.
  journalLoaded("KOUTEN.DAT");
  changeStudentClass(2, 3);
  EXPECT_EQ(journalLines(),
            inCp932({"読込 KOUTEN.DAT", "3-12 山田 花子 1 2", "2-7 川口 3 1", "3-12 山田 花子 2 1",
                     "保存", "読込 KOUTEN.DAT", "1-4 Ann 2 3"}));
  // The save mark clears the three earlier steps and the second load mark names the file again,
  // which leaves Ann's step alone.
  UnsavedSteps unsaved = readUnsavedSteps();
  EXPECT_EQ(unsaved.rankFile, "KOUTEN.DAT");
  ASSERT_EQ(unsaved.steps.size(), 1u);
  EXPECT_EQ(unsaved.steps[0].name, "Ann");
  EXPECT_EQ(unsaved.steps[0].from, 2);
  EXPECT_EQ(unsaved.steps[0].to, 3);
}

// Loading another file gives up the steps made before it; nothing is written without a step,
// and a table not loaded for correcting is not journalled at all.
TEST_F(CorrectionJournalTest, MarksAreWrittenOnlyWhereTheyMeanSomething) {
  // Without a journal on disk, neither the save nor the discard may create one.
  journalLoaded("KOUTEN.DAT");
  journalSaved();
  journalDiscarded();
  EXPECT_FALSE(std::filesystem::exists(journalFileName));
  changeStudentClass(1, 3);
  // One step is pending, so this load writes its mark at once and zeroes the count. The load after
  // it finds nothing pending and stays silent, which makes three lines in all.
  journalLoaded("KOUTEN4.DAT");
  journalLoaded("KOUTEN.DAT");
  EXPECT_EQ(journalLines(), inCp932({"読込 KOUTEN.DAT", "3-12 山田 花子 1 3", "読込 KOUTEN4.DAT"}));
  EXPECT_TRUE(readUnsavedSteps().steps.empty());
  // With the remembered classes gone, the change below still happens in the table but adds no
  // fourth line.
  forgetClassesAtLoad();
  changeStudentClass(1, 2);
  EXPECT_EQ(journalLines().size(), 3u);
}

// The "t t" stands for date and time, which the reader skips by position without checking them. In
// the broken-line case "1-x" has no readable number and is dropped, while the last line counts
// although it has no line end.
TEST_F(CorrectionJournalTest, TheUnsavedStepsAreThoseAfterTheLastMark) {
  const struct {
    const char* what;
    const char* journal;  // UTF-8, LF line ends
    const char* rankFile;
    std::vector<int> to;
  } cases[] = {
      {"after a load",
       "t t 読込 KOUTEN.DAT\nt t 3-12 山田 花子 1 2\nt t 1-4 Ann 2 1\n",
       "KOUTEN.DAT",
       {2, 1}},
      {"a save ends them", "t t 読込 KOUTEN.DAT\nt t 3-12 山田 花子 1 2\nt t 保存\n", "", {}},
      {"so does giving up", "t t 読込 KOUTEN4.DAT\nt t 1-4 Ann 2 1\nt t 破棄\n", "", {}},
      {"a broken line is passed over",
       "t t 読込 KOUTEN4.DAT\nt t 1-x Ann 2 1\nt t 1-4 Ann 2 3",
       "KOUTEN4.DAT",
       {3}},
      {"steps without a load mark name no file", "t t 1-4 Ann 2 3\n", "", {3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFileBytes(journalFileName, dosText(c.journal));
    UnsavedSteps unsaved = readUnsavedSteps();
    EXPECT_EQ(unsaved.rankFile, c.rankFile);
    // The target classes alone are enough to tell which steps survived and in what order.
    std::vector<int> to;
    for (const JournalStep& step : unsaved.steps) to.push_back(step.to);
    EXPECT_EQ(to, c.to);
  }
}

// Restoring is all or nothing. In the case of a differing class, Ann's first step to class 1 would
// fit, but the second expects her in class 2, so the table must still read 1, 2, 3 afterwards.
TEST_F(CorrectionJournalTest, StepsAreRestoredOnlyWhenEveryOneFits) {
  const struct {
    const char* what;
    const char* journal;
    RestoreResult result;
    std::vector<int> classes;
  } cases[] = {
      {"every step fits, one after the other",
       "t t 読込 KOUTEN.DAT\nt t 3-12 山田 花子 1 2\nt t 3-12 山田 花子 2 3\nt t 1-4 Ann 2 1\n",
       RestoreResult::applied,
       {3, 1, 3}},
      {"made on the built assignment",
       "t t 読込 KOUTEN4.DAT\nt t 1-4 Ann 2 1\n",
       RestoreResult::madeOnAnotherFile,
       {1, 2, 3}},
      {"a student of another name",
       "t t 読込 KOUTEN.DAT\nt t 1-4 Ann 2 1\nt t 2-7 川田 3 1\n",
       RestoreResult::studentNotFound,
       {1, 2, 3}},
      {"a class that differs",
       "t t 読込 KOUTEN.DAT\nt t 1-4 Ann 2 1\nt t 1-4 Ann 2 3\n",
       RestoreResult::classDiffers,
       {1, 2, 3}},
      {"a class past the last",
       "t t 読込 KOUTEN.DAT\nt t 1-4 Ann 2 4\n",
       RestoreResult::classDiffers,
       {1, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Run again for each case, because a restore that succeeds leaves changed classes behind.
    SetUp();
    writeFileBytes(journalFileName, dosText(c.journal));
    const JournalStep* failed = nullptr;
    EXPECT_EQ(restoreSteps(readUnsavedSteps(), "KOUTEN.DAT", failed), c.result);
    EXPECT_EQ(std::vector<int>(newClass + 1, newClass + 4), c.classes);
    // A failed step is reported just for the results that blame a single step; a journal made on
    // another file is refused as a whole.
    EXPECT_EQ(failed == nullptr,
              c.result == RestoreResult::applied || c.result == RestoreResult::madeOnAnotherFile);
  }
}

}  // namespace
