/*
 * Drives the simulation menu with scripted keys over rank files that do or do not match the
 * student table. SetUp writes four fixtures: BUILT and MOVED match, CUT and OTHER do not. Each
 * case copies them to the names the menu looks for, then checks the screens shown, that the files
 * kept their bytes, and which assignment the table ended up with.
 */
#include "shell/assignment_loading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assignment/new_assignment.h"
#include "shell/simulation_menu.h"
#include "support/display_run.h"
#include "support/screen_test.h"
#include "support/scripted_visit.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"

namespace {

// Two old classes of three, dealt into three classes.
std::vector<FixtureStudent> yearGroup() {
  // For i = 4 this gives old class 2, number 2, new class 2, sex 0 and key 54.
  std::vector<FixtureStudent> students;
  for (int i = 0; i < 6; ++i)
    students.push_back({.newClass = i % 3 + 1,
                        .oldClass = i / 3 + 1,
                        .oldNumber = i % 3 + 1,
                        .sex = i % 2,
                        .key = 50.0 + i});
  return students;
}

// Building the table replaces the one in use, so a caller that needs another table afterwards must
// build it again.
void writeAssignment(const char* name, std::vector<FixtureStudent> students) {
  buildStudentTable(TableLayout{}, students);
  saveAssignment(name);
}

// Leaves the title line out of comparisons. Without a line break, find gives npos, npos + 1 wraps
// to 0, and the whole text is returned.
std::string afterTitleLine(const char* name) {
  std::string bytes = readFileBytes(name);
  return bytes.substr(bytes.find('\n') + 1);
}

// The screens of this module by what they ask or say.
std::string recogniseLoadingScreen(const VirtualScreen& screen) {
  // The file name is part of the searched text because both offers ask the same question. A screen
  // found in no row gives an empty name.
  const struct {
    const char* text;
    const char* name;
  } screens[] = {{"（KOUTEN.BAK）を読みますか？（ｙ／ｎ）", "bak?"},
                 {"（KOUTEN4.DAT）を読みますか？（ｙ／ｎ）", "built?"},
                 {"[1] 新規作成で組分けを作り直して下さい。", "rebuild"},
                 {"組分けは読む前のままです。", "kept"}};
  for (int row = 1; row <= 25; ++row)
    for (const auto& s : screens)
      if (screen.rowText(row).find(s.text) != std::string::npos) return s.name;
  return "";
}

class AssignmentLoadingTest : public ScreenTest<WatchedScreen> {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // SetUp is called again inside the first test, so the list of shown screens must start empty
    // each time.
    screen.clearShown();
    std::vector<FixtureStudent> moved = yearGroup();
    // The first student goes from class 1 to 2, the only difference from BUILT, so the final
    // comparison can tell which file was read.
    moved[0].newClass = 2;
    writeAssignment("MOVED", moved);
    writeAssignment("BUILT", yearGroup());
    std::string built = readFileBytes("BUILT");
    // Cutting from the last '$' on loses the last student, which the second test sees reported as
    // 5 of 6.
    writeFileBytes("CUT", built.substr(0, built.rfind('$')));
    std::vector<FixtureStudent> other = yearGroup();
    // Old class 1 has numbers 1 to 3, so number 9 names a student the table does not have.
    other[2].oldNumber = 9;
    writeAssignment("OTHER", other);
    // The table as the data file leaves it: no classes yet.
    std::vector<FixtureStudent> loaded = yearGroup();
    // With the classes cleared, those found after a run must come from a rank file. This comes
    // last because writing the fixtures replaced the table.
    for (FixtureStudent& student : loaded) student.newClass = 0;
    buildStudentTable(TableLayout{}, loaded);
  }

  ScopedTempDir directory;
  WatchedScreen screen{{recogniseMenuScreen, recogniseLoadingScreen}};
};

// A key that is neither y nor n shows the question again, hence "built? built?" for "x n". The
// previous save is offered only when KOUTEN.DAT exists but does not match: with KOUTEN4.DAT alone
// at fault, the matching KOUTEN.BAK goes unmentioned.
TEST_F(AssignmentLoadingTest, ARankFileThatDoesNotMatchIsNamedAndAnotherOffered) {
  const struct {
    const char* what;
    std::vector<std::pair<const char*, const char*>> files;  // name, fixture
    const char* script;
    const char* shown;
    const char* loaded;  // the fixture the table holds afterwards
  } cases[] = {
      {"a KOUTEN.DAT cut short, the assignment as built taken",
       {{"KOUTEN.DAT", "CUT"}, {"KOUTEN4.DAT", "BUILT"}},
       "y 1>9",
       "built? sim1",
       "BUILT"},
      {"the assignment as built turned down: back to the top menu",
       {{"KOUTEN.DAT", "CUT"}, {"KOUTEN4.DAT", "BUILT"}},
       "x n",
       "built? built?",
       nullptr},
      {"the previous save offered first",
       {{"KOUTEN.DAT", "OTHER"}, {"KOUTEN.BAK", "MOVED"}, {"KOUTEN4.DAT", "BUILT"}},
       "y 1>9",
       "bak? sim1",
       "MOVED"},
      {"the previous save turned down, the assignment as built taken",
       {{"KOUTEN.DAT", "OTHER"}, {"KOUTEN.BAK", "MOVED"}, {"KOUTEN4.DAT", "BUILT"}},
       "n y 1>9",
       "bak? built? sim1",
       "BUILT"},
      {"a previous save that does not match is not offered",
       {{"KOUTEN.DAT", "CUT"}, {"KOUTEN.BAK", "OTHER"}, {"KOUTEN4.DAT", "BUILT"}},
       "y 1>9",
       "built? sim1",
       "BUILT"},
      {"nothing matches: build anew",
       {{"KOUTEN.DAT", "CUT"}, {"KOUTEN4.DAT", "OTHER"}},
       "y sp",
       "rebuild",
       nullptr},
      {"the assignment as built alone does not match",
       {{"KOUTEN4.DAT", "CUT"}, {"KOUTEN.BAK", "MOVED"}},
       "sp",
       "rebuild",
       nullptr},
      {"reloading an assignment as built that does not match keeps the table",
       {{"KOUTEN.DAT", "MOVED"}, {"KOUTEN4.DAT", "CUT"}},
       "1>8 x sp 1>9",
       "sim1 kept sim1",
       "MOVED"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedTempDir caseDirectory;
    // Run again once the case has its own directory, so the fixtures lie there, the table has no
    // classes and no file of the previous case is found.
    SetUp();
    for (const auto& [name, fixture] : c.files) writeFileBytes(name, readFileBytes(fixture));
    EXPECT_TRUE(runScripted(keyboard, c.script, runSimulationMenu));
    EXPECT_EQ(screen.shownText(), c.shown);
    // Nothing is written before the teacher saves.
    for (const auto& [name, fixture] : c.files)
      EXPECT_EQ(readFileBytes(name), readFileBytes(fixture)) << name;
    // These cases end back at the top menu with nothing read, so there is no table to compare.
    if (c.loaded == nullptr) continue;
    // Saving the table gives it the same form as the fixture, so the two compare as bytes.
    saveAssignment("TABLE");
    EXPECT_EQ(afterTitleLine("TABLE"), afterTitleLine(c.loaded));
  }
}

TEST_F(AssignmentLoadingTest, TheOfferNamesEveryFileThatDoesNotMatchAndWhatIsWrong) {
  writeFileBytes("KOUTEN.DAT", readFileBytes("CUT"));
  writeFileBytes("KOUTEN.BAK", readFileBytes("OTHER"));
  writeFileBytes("KOUTEN4.DAT", readFileBytes("BUILT"));
  // The empty script runs out while the question waits for an answer, so the offer is still on the
  // screen for the checks below.
  EXPECT_FALSE(runScripted(keyboard, "", runSimulationMenu));
  EXPECT_EQ(screen.rowText(2), " KOUTEN.DAT は HARUNIWA.DAT と合いません：生徒数 5／6");
  EXPECT_EQ(screen.rowText(3),
            " KOUTEN.BAK は HARUNIWA.DAT と合いません：7 行目の旧1組9番がいません");
  // Two fault lines fill rows 2 and 3, row 4 stays blank, and the question follows on row 5 with
  // its note two rows further down.
  EXPECT_EQ(screen.rowText(4), "");
  EXPECT_EQ(screen.rowText(5), " 作成したままの組分け（KOUTEN4.DAT）を読みますか？（ｙ／ｎ）");
  EXPECT_EQ(screen.rowText(7), " [6] 更新 で保存するまで KOUTEN.DAT はそのままです。");
  // Only the fault lines are yellow; the question must be back to plain.
  EXPECT_EQ(screen.attributeAt(2, 2), yellow);
  EXPECT_EQ(screen.attributeAt(2, 3), yellow);
  EXPECT_EQ(screen.attributeAt(2, 5), plain);
}

}  // namespace
