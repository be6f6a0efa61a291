/*
 * Plays scripted keys to the one-window and two-window result lists and reads back the virtual
 * screen, the bytes sent to it and the classes in newClass. A test first builds the global student
 * table, then runs a list in which every student is a match; a few go through the whole search
 * instead. The correction tests load the table, which also takes the classes at load, so that
 * moved students, M and the status row have something to compare with. A second run on the same
 * table starts at the first student but keeps the classes the first run left.
 */
#include "search/result_lists.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "assignment/correction_journal.h"
#include "assignment/hairyo.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "platform/screen_sink.h"
#include "search/search_and_correction.h"
#include "students/classes_at_load.h"
#include "students/student_table.h"
#include "support/display_run.h"
#include "support/key_script.h"
#include "support/screen_test.h"
#include "support/search_script.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"
#include "support/virtual_screen.h"

namespace {

// A class number just stepped, in the list's highlight colour; without colour it is drawn as
// the page draws a class number (cyan).
constexpr CellAttribute steppedYellow{false, false, 33, 36};
// A number stepped away from the class at load in the one-window list: the green highlight in
// reverse, with cyan as the colour it falls back to.
constexpr CellAttribute movedGreen{true, false, 32, 36};

// Students numbered in order, each named after its number; all boys.
std::vector<FixtureStudent> studentsInClasses(const std::vector<int>& classes) {
  std::vector<FixtureStudent> students;
  // The vector counts from 0 and the table from 1, so classes[0] becomes 生徒1 and is read back as
  // newClass[1].
  for (std::size_t i = 0; i < classes.size(); ++i)
    students.push_back({.newClass = classes[i], .name = "生徒" + std::to_string(i + 1)});
  return students;
}

// Every student is a match, in table order.
int matchEveryone() {
  // The lists read searchIndex from entry 1, so entry 0 is left alone.
  for (int s = 1; s <= studentCount; ++s) searchIndex[s] = static_cast<std::int16_t>(s);
  return studentCount;
}

// The rows that show the pointer.
std::vector<int> pointerRows(const VirtualScreen& screen) {
  // Tests compare the whole vector, so a pointer left behind on an old row fails as surely as a
  // missing one.
  std::vector<int> rows;
  for (int row = 1; row <= 25; ++row)
    if (screen.utf8At(1, row, 2) == "=>") rows.push_back(row);
  return rows;
}

// With the two subjects of the fixture the page number stands in columns 40 and 41.
constexpr int pageColumn = 40;

class ResultListsTest : public ScreenTest<WrittenScreen> {
 protected:
  // With the default three classes, a step right from class 3 wraps to class 1.
  void build(const std::vector<int>& classes, int classCountOfData = 3) {
    TableLayout layout;
    layout.classes = classCountOfData;
    buildStudentTable(layout, studentsInClasses(classes));
    shown = defaultColumnVisibility();
  }

  // Runs the list on the keys until they run out.
  void runOneWindow(const std::string& keys) {
    // The lists end on ESC only, and these scripts hold none, so the keys run out while the list
    // still waits; playDisplay is expected to report that as false.
    EXPECT_FALSE(playDisplay(keyboard, keys, [this] { runOneWindowList(matchEveryone(), shown); }));
  }
  // Class 1 goes to the upper window. The lower one takes everybody else, so a student of class 3
  // would be listed there too.
  void runTwoWindows(const std::string& keys) {
    EXPECT_FALSE(
        playDisplay(keyboard, keys, [this] { runTwoWindowList(matchEveryone(), 1, 2, shown); }));
  }

  ColumnVisibility shown{};
};

// With 24 students the first page is full at position 23, which stands in row 24, and position 24
// comes alone in row 2 of the second page. Going down 23 times clears the screen once, and going
// up again clears it a second time. From position 1, up wraps straight to 24 with one clear.
TEST_F(ResultListsTest, OneWindowPagesHold23AndWrapBothWays) {
  const struct {
    const char* keys;
    const char* page;
    int pointerRow;
    const char* studentOnPointerRow;
    int clears;
  } cases[] = {
      {"", "１", 2, "生徒1", 0},         {"down*22", "１", 24, "生徒23", 0},
      {"down*23", "２", 2, "生徒24", 1}, {"down*23 up", "１", 24, "生徒23", 2},
      {"up", "２", 2, "生徒24", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    build(std::vector<int>(24, 1));
    screen.clearStream();
    runOneWindow(c.keys);
    EXPECT_EQ(screen.utf8At(pageColumn, 1, 2), c.page);
    EXPECT_EQ(screen.attributeAt(pageColumn, 1), reverseRed);
    EXPECT_EQ(pointerRows(screen), std::vector<int>{c.pointerRow});
    EXPECT_EQ(shownLike(screen, 9, c.pointerRow, c.studentOnPointerRow), c.studentOnPointerRow);
    EXPECT_EQ(occurrences(screen.stream(), "\033[2J"), c.clears);
  }
  // The second page holds position 24 alone.
  EXPECT_EQ(screen.rowText(3), "");
}

TEST_F(ResultListsTest, APageNumberThatWouldCrossTheRightEdgeIsLeftOutWhole) {
  TableLayout layout;
  layout.subjects = {"国語", "数学", "英語", "理科", "社会", "音楽", "美術", "体育"};
  layout.electivesA = {"書道", "工芸", "家庭", "情報", "技術"};
  buildStudentTable(layout, {{.newClass = 1}});
  // Entry 0 is unused, so 209 entries cover positions 1 to 208. They may all name the one student,
  // as only the header row is checked.
  std::vector<std::int16_t> list(209, 1);
  // Page 10 of the 208th match: the header ends in column 78 and its blank fills column 79,
  // so a cut "10" would read as page 1 in column 80.
  drawOneWindowPage(3, 1, 208, 208, list.data(), defaultColumnVisibility());
  // The page is drawn directly, with no key loop around it, so the test flushes before it reads
  // the screen.
  screenFlush();
  EXPECT_EQ(screen.rowText(1),
            "  組 性 氏　　　　　名 キー  国語 数学 英語 理科 社会 音楽 美術 体育書工家情技");
  EXPECT_EQ(screen.attributeAt(80, 1), plain);
}

// The bytes with the status row's redrawing taken out; that redrawing must touch row 25 only.
std::string withoutStatusRow(const std::string& bytes) {
  const std::string start = "\033[7;30m\033[25;1H\033[2K";
  std::size_t from = bytes.find(start);
  std::size_t to = bytes.rfind("\033[m\033[33m");
  // If either mark is missing the bytes come back whole, status row included, and the caller's
  // comparison fails showing them.
  if (from == std::string::npos || to == std::string::npos || to < from) return bytes;
  // The cut takes in the three bytes of the closing reset but leaves the yellow after it, which
  // belongs to the pointer.
  std::string status = bytes.substr(from, to + 3 - from);
  for (std::size_t move = status.find("\033["); move != std::string::npos;
       move = status.find("\033[", move + 1)) {
    // A sequence ending in H is a cursor move and the digits before its semicolon are the row; one
    // ending in m sets attributes and is passed over.
    std::size_t semicolon = status.find(';', move);
    std::size_t letter = status.find_first_of("Hm", move);
    if (letter != std::string::npos && status[letter] == 'H' && semicolon < letter &&
        status.substr(move + 2, semicolon - move - 2) != "25")
      return bytes;
  }
  return bytes.substr(0, from) + bytes.substr(to + 3);
}

TEST_F(ResultListsTest, WithinAPageAKeyRewritesOnlyThePointerTheClassNumberAndTheStatusRow) {
  build({1, 1, 1});
  runOneWindow("down right");
  // One write for each wait for a key: the full page, then the pass for down, then the pass for
  // right.
  ASSERT_EQ(screen.writes.size(), 3u);
  EXPECT_EQ(withoutStatusRow(screen.writes[1]), "\033[m\033[2;1H  \033[33m\033[3;1H=>\033[m");
  EXPECT_EQ(withoutStatusRow(screen.writes[2]),
            "\033[m\033[3;1H  \033[32m\033[3;3H 2\033[36m\033[33m\033[3;1H=>\033[m");
  EXPECT_EQ(newClass[2], 2);
}

// A single student makes up and down wrap onto itself, so the pointer stays in row 2 while the
// class runs from 3 through 8 and on to 1.
TEST_F(ResultListsTest, ClassStepsWrapWithinTheClasses) {
  const struct {
    int classes;
    int startingClass;
    const char* keys;
    std::vector<int> written;
    CellAttribute attribute;  // of the last number written
  } cases[] = {
      {8, 3, "up down right*6", {4, 5, 6, 7, 8, 1}, green},
      {8, 1, "left", {8}, green},
      // With one class the number does not change, so it is written without the highlight.
      {1, 1, "right", {1}, plain},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    build({c.startingClass}, c.classes);
    screen.clearStream();
    runOneWindow(c.keys);
    std::size_t at = 0;
    for (int number : c.written) {
      char write[16];
      std::snprintf(write, sizeof write, "\033[2;3H%2d", number);
      // Each search starts at the previous match, which checks the order of the steps. The
      // position need not move past that match, because successive numbers differ.
      at = screen.stream().find(write, at);
      ASSERT_NE(at, std::string::npos) << number;
    }
    EXPECT_EQ(newClass[1], c.written.back());
    EXPECT_EQ(screen.attributeAt(4, 2), c.attribute);
    EXPECT_EQ(pointerRows(screen), std::vector<int>{2});
  }
}

TEST_F(ResultListsTest, AnEmptyUpperWindowNeverHasThePointer) {
  build({2, 2, 2});
  // The upper window is empty, so the pointer starts in the lower one and each space is undone at
  // once. Down reaches position 2, in row 15 since the lower list begins in row 14, and right
  // takes student 2 from class 2 to 3.
  runTwoWindows("sp down sp right");
  EXPECT_EQ(screen.utf8At(1, 1, 2), "１");
  EXPECT_EQ(screen.attributeAt(1, 1), reverseMagenta);
  EXPECT_EQ(screen.utf8At(3, 1, 2), "組");
  EXPECT_EQ(screen.utf8At(pageColumn, 1, 2), "  ");
  EXPECT_EQ(screen.rowText(2), "");
  EXPECT_EQ(screen.utf8At(1, 13, 2), "２");
  EXPECT_EQ(screen.utf8At(pageColumn, 13, 2), "１");
  EXPECT_EQ(pointerRows(screen), std::vector<int>{15});
  EXPECT_EQ(screen.utf8At(3, 15, 2), " 3");
  EXPECT_EQ(screen.attributeAt(4, 15), steppedYellow);
  EXPECT_EQ(newClass[2], 3);
}

TEST_F(ResultListsTest, AStudentMovedStaysInTheWindowThatListedIt) {
  // Eleven students of class 1 need two upper pages of ten, so the tenth down turns the page and
  // the tenth up turns it back.
  build({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2});
  // Moved to class 2, then to the upper window's second page and back.
  runTwoWindows("right down*10 up*10");
  EXPECT_EQ(newClass[1], 2);
  EXPECT_EQ(shownLike(screen, 3, 2, " 2  0 生徒1 "), " 2  0 生徒1 ");
  // The page was drawn again after the step, so the yellow highlight has given way to the ordinary
  // cyan.
  EXPECT_EQ(screen.attributeAt(4, 2), cyan);
  EXPECT_EQ(screen.utf8At(pageColumn, 1, 2), "１");
  EXPECT_EQ(shownLike(screen, 3, 14, " 2  0 生徒12"), " 2  0 生徒12");
  // The lower window still lists 生徒12 alone, although student 1 is now in class 2 as well.
  EXPECT_EQ(screen.rowText(15), "");
  EXPECT_EQ(pointerRows(screen), std::vector<int>{2});
}

TEST_F(ResultListsTest, SearchWithoutAMatchSaysSoUntilAKeyAndCorrectsNothing) {
  build({2, 3});
  // The message waits for a key: without one the keys run out there.
  playKeys(keyboard, keptUpToTheOption(2, 2) + " y");
  EXPECT_THROW(runSearchAndCorrection(), ScriptExhausted);
  screenFlush();
  EXPECT_EQ(screen.rowText(1), "条件に該当する生徒はいません。");
  EXPECT_EQ(screen.rowText(2), "");
  playKeys(keyboard, keptUpToTheOption(2, 2) + " y sp");
  EXPECT_FALSE(runSearchAndCorrection());
  // The final space has been used up, which shows that the message took a key before the search
  // returned.
  EXPECT_EQ(keyboard.remaining(), 0u);
}

TEST_F(ResultListsTest, CorrectionStepsTheClassOfAStudentFound) {
  build({1, 2, 1});
  // Student 2 is not among the matches, so the second row of the list is student 3. Two steps
  // right take it from class 1 to 3.
  playKeys(keyboard, keptUpToTheOption(2, 2) + " y down right right esc");
  EXPECT_TRUE(runSearchAndCorrection());
  EXPECT_EQ(keyboard.remaining(), 0u);
  EXPECT_EQ(newClass[1], 1);
  EXPECT_EQ(newClass[2], 2);
  EXPECT_EQ(newClass[3], 3);
  EXPECT_EQ(shownLike(screen, 3, 3, " 3  0 生徒3 "), " 3  0 生徒3 ");
}

// The lists of a table loaded for correcting: its classes at load are taken, and the steps go
// to the journal of a folder of their own.
class CorrectionListsTest : public ResultListsTest {
 protected:
  // Each load starts from a cleared screen.
  void load(const std::vector<int>& classes) {
    clearScreen();
    screenFlush();
    build(classes);
    // This must follow build, since it records the classes the table holds at that moment; M and
    // the reverse marking compare with them.
    rememberClassesAtLoad();
    journalDiscarded();
  }

  std::vector<int> classes() const {
    // Entry 0 of newClass is not a student, so the copy begins at entry 1.
    return std::vector<int>(newClass + 1, newClass + studentCount + 1);
  }

  ScopedTempDir directory;
};

TEST_F(CorrectionListsTest, AMovedStudentStandsOutAndTheStatusRowNamesBothClasses) {
  load({1, 1, 2});
  // Student 1 goes from class 1 to 2, leaving one boy in class 1 and making two in class 2; both
  // counts show in the status row.
  runOneWindow("right");
  EXPECT_EQ(screen.attributeAt(3, 2), movedGreen);
  EXPECT_EQ(screen.rowText(25),
            "  元 １組 男 1 女 0 計 1 ｷｰ50.00 → ２組 男 2 女 0 計 2 ｷｰ50.00 M:元へ U:取消");
  // Drawn again with its page, the moved student's number stays reversed, the others not.
  screen.clearStream();
  // The table still holds 2, 1, 2 from the run before. Student 3 was in class 2 at load, so its
  // status row has no 元 part, and the key hints still begin in column 65.
  runOneWindow("down*2");
  EXPECT_EQ(screen.rowText(25),
            "  ２組 男 2 女 0 計 2 ｷｰ50.00                                   M:元へ U:取消");
  EXPECT_EQ(screen.attributeAt(3, 3), cyan);
  build(std::vector<int>(24, 1));
  rememberClassesAtLoad();
  // Set without a key, so the number gets its look from the page drawing, reverse cyan, and not
  // from the green of a step.
  newClass[1] = 2;
  runOneWindow("down*23 up");
  EXPECT_EQ(screen.attributeAt(3, 2), reverseCyan);
  EXPECT_EQ(screen.attributeAt(3, 3), cyan);
  EXPECT_EQ(shownLike(screen, 3, 2, " 2"), " 2");
}

TEST_F(CorrectionListsTest, AClassOverTheLimitIsRedInTheStatusRow) {
  load(std::vector<int>(46, 1));
  runOneWindow("");
  EXPECT_EQ(shownLike(screen, 3, 25, "１組 男46 女 0 計46"), "１組 男46 女 0 計46");
  EXPECT_EQ(screen.attributeAt(3, 25), red);
  runOneWindow("right");
  EXPECT_EQ(screen.attributeAt(3, 25), plain);
  // Once a student has moved, the figures of its new class begin in column 37: 元 and a space take
  // 3 columns from column 3, the old class 27 and the arrow 4.
  EXPECT_EQ(screen.attributeAt(37, 25), plain);
}

// M is recorded as a step like the arrows. After right right M the student has gone 1, 2, 3, 1, so
// one U gives 3 and three give 1 again; a further U finds no steps and changes nothing. M on a
// student that has not moved records nothing.
TEST_F(CorrectionListsTest, MPutsAStudentBackAndUTakesStepsBack) {
  const struct {
    const char* keys;
    std::vector<int> classes;
    int pointerRow;
  } cases[] = {
      {"right right M", {1, 1, 2}, 2},
      {"M U", {1, 1, 2}, 2},
      {"right down right down left U", {2, 2, 2}, 4},
      {"right down right U U", {1, 1, 2}, 2},
      {"right right M U U U U", {1, 1, 2}, 2},
      {"right right M U", {3, 1, 2}, 2},
      {"down*2 left m u", {1, 1, 1}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    load({1, 1, 2});
    runOneWindow(c.keys);
    EXPECT_EQ(classes(), c.classes);
    EXPECT_EQ(pointerRows(screen), std::vector<int>{c.pointerRow});
  }
}

TEST_F(CorrectionListsTest, ATakeBackReturnsToItsPageAndWindow) {
  // The step was made in row 2 of page one and the pointer has since gone to page two, so U has to
  // turn the page back.
  load(std::vector<int>(24, 1));
  runOneWindow("right down*23 U");
  EXPECT_EQ(newClass[1], 1);
  EXPECT_EQ(screen.utf8At(pageColumn, 1, 2), "１");
  EXPECT_EQ(pointerRows(screen), std::vector<int>{2});

  // Student 1 moves to class 2, then student 3, second in the lower window, moves to class 1. The
  // first U restores student 3 and stays in row 15; in the next run a second U crosses to the
  // upper window and restores student 1.
  load({1, 2, 2});
  runTwoWindows("right sp down left U");
  EXPECT_EQ(classes(), (std::vector<int>{2, 2, 2}));
  EXPECT_EQ(pointerRows(screen), std::vector<int>{15});
  EXPECT_EQ(shownLike(screen, 3, 24, "２組 男 3"), "２組 男 3");
  load({1, 2, 2});
  runTwoWindows("right sp down left U U");
  EXPECT_EQ(classes(), (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(pointerRows(screen), std::vector<int>{2});
  // The two-window list keeps its status in row 24, and load has cleared what the one-window run
  // left in row 25.
  EXPECT_EQ(screen.rowText(25), "");
}

TEST_F(CorrectionListsTest, AStudentFixedByHairyoStaysAndTheStatusRowSaysSo) {
  load({1, 1, 2});
  hairyo.present = true;
  hairyo.conditions = {{HairyoKind::fixed, 1, {{1, 1, 1}}, 1, {}}};
  runOneWindow("right left M");
  // Neither the arrows nor M move student 1, as classAsked answers 0 for a fixed student before it
  // looks at the key.
  EXPECT_EQ(classes(), (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(screen.rowText(25),
            "  １組 男 2 女 0 計 2 ｷｰ50.00                                   固定U取消 K交換");
  EXPECT_EQ(screen.attributeAt(65, 25), red);
  // The student below is not fixed and moves.
  runOneWindow("down right");
  EXPECT_EQ(classes(), (std::vector<int>{1, 2, 2}));
  EXPECT_TRUE(screen.rowText(25).ends_with("M元 U取消 K交換"));
  // hairyo is global, so the condition is taken out here to keep it from reaching a later test.
  hairyo = {};
}

}  // namespace
