#include "shell/simulation_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "assignment/class_statistics.h"
#include "assignment/correction_journal.h"
#include "assignment/new_assignment.h"
#include "console/keys.h"
#include "console/sjis.h"
#include "support/display_run.h"
#include "support/screen_test.h"
#include "support/scripted_visit.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"

namespace {

bool exists(const char* name) { return std::filesystem::exists(name); }

// A saved file names itself in its title line; everything after it must match.
std::string afterTitleLine(const char* name) {
  std::string bytes = readFileBytes(name);
  return bytes.substr(bytes.find('\n') + 1);
}

std::vector<FixtureStudent> yearGroup(int firstClassSize) {
  std::vector<FixtureStudent> students;
  for (int i = 0; i < firstClassSize; ++i)
    students.push_back({.newClass = 1, .oldNumber = i + 1, .sex = i % 2, .key = 40.0 + i});
  for (int i = 0; i < 4; ++i)
    students.push_back({.newClass = 2, .oldClass = 2, .oldNumber = i + 1, .sex = i % 2});
  return students;
}

class SimulationMenuTest : public ScreenTest<WatchedScreen> {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    screen.clearShown();
  }

  // The assignment as built, the way a new assignment leaves it.
  void buildAssignment(int firstClassSize, const TableLayout& layout = {}) {
    buildStudentTable(layout, yearGroup(firstClassSize));
    saveAssignment("KOUTEN4.DAT");
  }

  void run(const std::string& script) {
    EXPECT_TRUE(runScripted(keyboard, withCorrections(script), runSimulationMenu));
  }

  // Each visit of [5] searches the boys of class 1, keeping every other condition, and moves
  // the first of them to class 2: a correction. "1>5-" leaves their list without a move,
  // "1>5~" moves him there and back, and "1>5<" leaves the conditions screen at once.
  static std::string withCorrections(const std::string& script) {
    const std::string conditions = "sp up esc up sp esc sp esc sp esc q sp esc a sp esc y ";
    std::istringstream steps(script);
    std::string expanded;
    for (std::string step; steps >> step;) {
      if (step == "1>5")
        expanded += step + " " + conditions + "right esc ";
      else if (step == "1>5-")
        expanded += "1>5 " + conditions + "esc ";
      else if (step == "1>5~")
        expanded += "1>5 " + conditions + "right left esc ";
      else if (step == "1>5<")
        expanded += "1>5 ";
      else
        expanded += step + " ";
      if (step == "1>5<") expanded += "\x7f ";
    }
    return expanded;
  }

  int updatingNotices() const { return occurrences(screen.stream(), "更新中！！"_sj); }

  ScopedTempDir directory;
};

TEST_F(SimulationMenuTest, EditStateDecidesWhichItemsAreRefused) {
  const struct {
    const char* what;
    const char* script;
    const char* shown;
    int saves;
  } cases[] = {
      {"leaving at once asks nothing", "1>9", "sim1", 0},
      {"output before any save does nothing", "1>7 1>9", "sim1 sim1", 0},
      {"one save offers output once", "1>6 1>7 1>4 1>7 1>9", "sim1 sim1 out1 sim1 sim1", 1},
      {"a correction refuses the student displays until saved", "1>5 5>4 4>6 1>4 3>3 4>9",
       "sim1 sim5 sim4 sim1 stu3 sim4", 1},
      {"a correction clears the output of the last save", "1>6 1>5 5>7 1>9 n",
       "sim1 sim1 sim5 sim1 save?", 1},
      // The totals ask for the columns first: two subjects and the two elective sets; the
      // frequency display leaves with space.
      {"the displays keep the highlight on their item", "1>2 sp*4 y esc 2>3 esc 3>1 sp 1>9",
       "sim1 sim2 sim3 sim1", 0},
      {"saving the last correction asks nothing on leaving", "1>5 5>6 1>9", "sim1 sim5 sim1", 1},
      {"a visit without a move is no correction", "1>5- 5>4 3>3 4>9", "sim1 sim5 stu3 sim4", 0},
      {"a move there and back is no correction", "1>5~ 5>9", "sim1 sim5", 0},
      {"leaving the conditions without a search is none", "1>5< 5>9", "sim1 sim5", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ScopedTempDir caseDirectory;
    buildAssignment(5);
    run(c.script);
    EXPECT_EQ(screen.shownText(), c.shown);
    EXPECT_EQ(updatingNotices(), c.saves);
  }
}

TEST_F(SimulationMenuTest, ClassOverTheLimitRefusesSavingAndOutput) {
  buildAssignment(46);
  // The warning comes before every showing of the menu.
  run("sp 1>1 sp 1>6 sp 1>7 sp 1>2 sp*4 y esc sp 2>9");
  EXPECT_EQ(screen.shownText(), "warn sim1 warn sim1 warn sim1 warn sim1 warn sim2");
  EXPECT_EQ(updatingNotices(), 0);
  EXPECT_FALSE(exists("NOSORT.DAT"));
  EXPECT_FALSE(exists("KOUTEN.DAT"));
}

TEST_F(SimulationMenuTest, ClassOverTheLimitRefusesTheOutputOfAnEarlierSave) {
  buildAssignment(46);
  std::vector<FixtureStudent> withinLimit = yearGroup(46);
  for (int i = 0; i < 6; ++i) withinLimit[i].newClass = 2;
  buildStudentTable(TableLayout{}, withinLimit);
  saveAssignment("KOUTEN.DAT");
  std::string savedWithinLimit = afterTitleLine("KOUTEN.DAT");

  // Save, then reload the initial assignment with its class of 46.
  run("1>6 1>8 sp 1>7 sp 1>6 sp 1>9");
  EXPECT_EQ(screen.shownText(), "sim1 sim1 warn sim1 warn sim1 warn sim1");
  EXPECT_EQ(updatingNotices(), 1);
  EXPECT_EQ(afterTitleLine("KOUTEN.DAT"), savedWithinLimit);
}

TEST_F(SimulationMenuTest, SaveWritesTheUnsortedAndTheSortedFileBeforeAnyOutput) {
  buildAssignment(5);
  run("1>6 1>7 1>1 1>4 1>9");
  EXPECT_EQ(afterTitleLine("KOUTEN.DAT"), afterTitleLine("KOUTEN4.DAT"));
  // The table read from KOUTEN4.DAT is in saving order already.
  EXPECT_EQ(afterTitleLine("NOSORT.DAT"), afterTitleLine("KOUTEN4.DAT"));
  EXPECT_TRUE(exists("KUMIWAKE.TXT"));
}

TEST_F(SimulationMenuTest, LeavingWithAnUnsavedCorrectionAsksInPlace) {
  const struct {
    const char* answer;
    int questions;
    bool written;
  } cases[] = {{"x y", 2, true}, {"N", 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    SetUp();
    ScopedTempDir caseDirectory;
    buildAssignment(5);
    run(std::string("1>5 5>9 ") + c.answer);
    EXPECT_EQ(screen.shownText(), "sim1 sim5 save?");
    // Each wrong answer redraws both lines at their places; the screen is cleared once.
    const std::string& stream = screen.stream();
    EXPECT_EQ(
        occurrences(stream, std::string("\033[2;2H") + "データ修正後、保存されていません。"_sj),
        c.questions);
    EXPECT_EQ(occurrences(stream, std::string("\033[3;2H") + "保存しますか？（ｙ／ｎ）"_sj),
              c.questions);
    EXPECT_EQ(exists("KOUTEN.DAT"), c.written);
    // The last save writes the sorted file only.
    EXPECT_FALSE(exists("NOSORT.DAT"));
  }
}

TEST_F(SimulationMenuTest, ReloadKeepsTheCorrectionUnsavedAndSavesTheInitialAssignment) {
  buildAssignment(5);
  // A saved assignment that differs from the initial one: the menu starts from it.
  std::vector<FixtureStudent> moved = yearGroup(5);
  moved[0].newClass = 2;
  buildStudentTable(TableLayout{}, moved);
  saveAssignment("KOUTEN.DAT");
  ASSERT_NE(afterTitleLine("KOUTEN.DAT"), afterTitleLine("KOUTEN4.DAT"));

  run("1>5 5>8 1>9 y");
  EXPECT_EQ(screen.shownText(), "sim1 sim5 sim1 save?");
  EXPECT_EQ(afterTitleLine("KOUTEN.DAT"), afterTitleLine("KOUTEN4.DAT"));
}

// On a full disk neither save writes, and the visit goes on as if the teacher had not tried:
// the correction still refuses the student displays and leaving still asks.
TEST_F(SimulationMenuTest, AFailedSaveComesBackWithTheCorrectionUnsaved) {
  if (!canLimitFileSizes()) GTEST_SKIP() << "this system cannot limit file sizes";
  buildAssignment(5);
  std::string built = readFileBytes("KOUTEN4.DAT");
  {
    FullDiskAfter full(100);
    run("1>5 5>6 x 1>4 4>9 y x 9>9 n");
  }
  EXPECT_EQ(screen.shownText(), "sim1 sim5 fail sim1 sim4 save? fail sim9 save?");
  // [6] stops at NOSORT.DAT, the first file it writes; leaving writes KOUTEN.DAT alone.
  for (const char* name : {"NOSORT.DAT", "KOUTEN.DAT"})
    EXPECT_EQ(occurrences(screen.stream(),
                          std::string(name) + " を保存できません：ファイルが大きすぎます"_sj),
              1);
  EXPECT_FALSE(exists("KOUTEN.DAT"));
  EXPECT_EQ(readFileBytes("KOUTEN4.DAT"), built);
}

// What was written is named below the menu until the next key; the menu asks no key for it.
TEST_F(SimulationMenuTest, TheMenuNamesWhatASaveWroteUntilTheNextKey) {
  buildAssignment(5);
  // The save before: the assignment as built, which the menu reads since it matches.
  const std::string before = readFileBytes("KOUTEN4.DAT");
  writeFileBytes("KOUTEN.DAT", before);
  run("1>6 1>9");
  EXPECT_EQ(screen.shownText(), "sim1 sim1");
  const std::string& stream = screen.stream();
  const std::string note = "\033[22;14H\033[7;36m KOUTEN.DAT と NOSORT.DAT を保存しました。 "_sj;
  std::size_t shown = stream.find(note);
  ASSERT_NE(shown, std::string::npos);
  EXPECT_EQ(occurrences(stream, note), 1);
  // The first key, the first of the eight downs to [9], erases it.
  EXPECT_NE(stream.find("\033[22;1H\033[2K", shown), std::string::npos);
  EXPECT_EQ(readFileBytes("KOUTEN.BAK"), before);
}

TEST_F(SimulationMenuTest, TheUnsavedStepsOfAnEarlierRunAreOfferedBack) {
  const std::string made = "t t 読込 KOUTEN4.DAT\nt t 1-1 生徒 1 2\nt t 1-2 生徒 1 2\n";
  const struct {
    const char* what;
    std::string journal;
    const char* script;
    const char* shown;
    int movedToClass2;  // of the first class's first two students
  } cases[] = {
      {"y applies them, a correction not saved", made, "x y 1>9 n", "restore? sim1 save?", 2},
      {"n gives them up, not to be asked again", made, "n 1>9", "restore? sim1", 0},
      {"a journal that does not fit is said so and left", made + "t t 1-3 生徒 3 1\n", "y sp 1>9",
       "restore? unfit sim1", 0},
      {"steps made on another file", "t t 読込 KOUTEN.DAT\nt t 1-1 生徒 1 2\n", "y sp 1>9",
       "restore? unfit sim1", 0},
      {"steps saved are not offered", made + "t t 保存\n", "1>9", "sim1", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ScopedTempDir caseDirectory;
    buildAssignment(5);
    writeFileBytes(journalFileName, dosText(c.journal));
    run(c.script);
    EXPECT_EQ(screen.shownText(), c.shown);
    int moved = 0;
    for (int s = 1; s <= studentCount; ++s)
      moved += oldClass[s] == 1 && oldNumber[s] <= 2 && newClass[s] == 2 ? 1 : 0;
    EXPECT_EQ(moved, c.movedToClass2);
    EXPECT_TRUE(readUnsavedSteps().steps.empty());
    // Started again, the menu asks nothing.
    screen.clearShown();
    run("1>9");
    EXPECT_EQ(screen.shownText(), "sim1");
  }
}

class OutputMenuTest : public SimulationMenuTest {};

TEST_F(OutputMenuTest, AReportThatCannotBeWrittenSaysSoAndTheMenuComesBack) {
  if (!canLimitFileSizes()) GTEST_SKIP() << "this system cannot limit file sizes";
  buildStudentTable(TableLayout{}, yearGroup(5));
  computeClassStatistics();
  {
    FullDiskAfter full(100);
    EXPECT_TRUE(runScripted(keyboard, "1>1 x 1>3 x 3>4", runOutputMenu));
  }
  EXPECT_EQ(screen.shownText(), "out1 fail out1 fail out3");
  for (const char* name : {"KUMIWAKE.TXT", "KUMIWAL0.TEX"})
    EXPECT_EQ(occurrences(screen.stream(),
                          std::string(name) + " を書けません：ファイルが大きすぎます"_sj),
              1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 0);
}

TEST_F(OutputMenuTest, EveryReportItemShowsTheNoticeAndOverwritesItsFile) {
  buildStudentTable(TableLayout{}, yearGroup(5));
  computeClassStatistics();
  writeFileBytes("KUMIWAKE.TXT", "old");
  writeFileBytes("KUMIWAKE.K3", "old");
  EXPECT_TRUE(runScripted(keyboard, "1>1 1>2 2>3 3>4", runOutputMenu));
  EXPECT_EQ(screen.shownText(), "out1 out1 out2 out3");
  EXPECT_EQ(occurrences(screen.stream(), "結果出力中！！"_sj), 3);
  EXPECT_NE(readFileBytes("KUMIWAKE.TXT"), "old");
  EXPECT_NE(readFileBytes("KUMIWAKE.K3"), "old");
  EXPECT_TRUE(exists("KUMIWAL0.TEX"));
  EXPECT_TRUE(exists("KUMIWAP0.TEX"));
}

TEST_F(OutputMenuTest, LatexItemAsksForFuriganaOnlyWhenTheDataHasIt) {
  const struct {
    bool kana;
    const char* answer;
    const char* shown;
    const char* landscape;
    const char* portrait;
  } cases[] = {
      {false, "", "out1 out3", "KUMIWAL0.TEX", "KUMIWAP0.TEX"},
      {true, "x n", "out1 kana? kana? out3", "KUMIWAL0.TEX", "KUMIWAP0.TEX"},
      {true, "Y", "out1 kana? out3", "KUMIWAL1.TEX", "KUMIWAP1.TEX"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    SetUp();
    ScopedTempDir caseDirectory;
    TableLayout layout;
    layout.kana = c.kana;
    std::vector<FixtureStudent> students = yearGroup(3);
    for (FixtureStudent& student : students) {
      student.kanaFamily = "やまだ";
      student.kanaGiven = "はなこ";
    }
    buildStudentTable(layout, students);
    computeClassStatistics();
    EXPECT_TRUE(runScripted(keyboard, std::string("1>3 ") + c.answer + " 3>4", runOutputMenu));
    EXPECT_EQ(screen.shownText(), c.shown);
    EXPECT_TRUE(exists(c.landscape));
    EXPECT_TRUE(exists(c.portrait));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);
  }
}

}  // namespace
