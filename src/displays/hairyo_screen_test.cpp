#include "displays/hairyo_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assignment/hairyo.h"
#include "console/keys.h"
#include "console/sjis.h"
#include "students/student_table.h"
#include "support/display_run.h"
#include "support/screen_test.h"
#include "support/table_fixture.h"

namespace {

// Eight students in class 1 and eight 離す lines of two of them: none is met, and each takes
// three rows, so with the count the list runs to 26 rows, two pages.
class HairyoScreenTest : public ScreenTest<> {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    std::vector<FixtureStudent> students;
    for (int n = 1; n <= 9; ++n) students.push_back({.newClass = 1, .oldNumber = n});
    buildStudentTable(TableLayout{}, students);
    hairyo.present = true;
    for (int i = 0; i < 8; ++i)
      hairyo.conditions.push_back({HairyoKind::apart,
                                   i + 1,
                                   {{1, static_cast<std::int16_t>(i + 1), i + 1},
                                    {1, static_cast<std::int16_t>(i + 2), i + 2}},
                                   0,
                                   {}});
  }
  void TearDown() override {
    releaseStudentTable();
    hairyo = {};
  }
};

TEST_F(HairyoScreenTest, KeysMoveThePointerOverTheRowsAndItsCondition) {
  const struct {
    std::vector<int> keys;
    int position;
    int pageStart;
    int condition;
  } cases[] = {
      {{}, 1, 1, 0},
      {{keyDown, keyDown, keyDown}, 4, 1, 1},
      {{keyUp}, 26, 21, -1},  // from the first row to the count of those met
      {{keyRollDown}, 21, 21, 6},
      {{keyRollDown, keyRollDown}, 26, 21, -1},
      {{keyDown, keyRollUp}, 1, 1, 0},
      {{keyRollDown, keyUp}, 20, 1, 6},
  };
  for (const auto& c : cases) {
    HairyoCheckView view;
    buildHairyoCheckView(view);
    ASSERT_EQ(view.rows.size(), 26u);
    for (int key : c.keys) EXPECT_TRUE(actOnHairyoCheckKey(view, key));
    EXPECT_EQ(view.position, c.position);
    EXPECT_EQ(view.pageStart, c.pageStart);
    EXPECT_EQ(pointedHairyoCondition(view), c.condition);
  }
  HairyoCheckView view;
  buildHairyoCheckView(view);
  EXPECT_FALSE(actOnHairyoCheckKey(view, keyEsc));
}

TEST_F(HairyoScreenTest, PageDownShowsTheRestAndTheKeysAreNamed) {
  EXPECT_FALSE(playDisplay(keyboard, "pgdn", runHairyoCheckScreen));
  // The page starts inside the seventh condition: a page is twenty rows, whatever they hold.
  const std::vector<std::string> rows = {
      "=>                1-08 生徒           １組",
      "      8行目 離す",
      "                  1-08 生徒           １組",
      "                  1-09 生徒           １組",
      "",
      "   条件に合っている所　離す 0／8　一緒 0／0　固定 0／0　印 0／0",
      "",
  };
  for (int i = 0; i < 7; ++i) EXPECT_EQ(screen.rowText(3 + i), rows[i]) << "row " << 3 + i;
  EXPECT_NE(screen.rowText(1).find("  2／  2 頁"), std::string::npos);
  EXPECT_EQ(screen.rowText(24), "  ↑↓キー：１行  Page Up・Page Down：１頁  ＥＳＣキー：メニューへ");
  EXPECT_TRUE(playDisplay(keyboard, "esc", runHairyoCheckScreen));
}

TEST_F(HairyoScreenTest, AMarkShowsItsRangeAndEveryClassCountWhole) {
  // A hundred students marked over ten classes: 19 in class 1, 10 in classes 2 to 9, one in 10.
  TableLayout layout;
  layout.classes = 10;
  std::vector<FixtureStudent> students;
  for (int i = 0; i < 100; ++i)
    students.push_back({.newClass = i < 19   ? 1
                                    : i < 99 ? (i - 19) / 10 + 2
                                             : 10,
                        .oldNumber = i + 1});
  buildStudentTable(layout, students);
  HairyoCondition mark{HairyoKind::mark, 7, {}, 0, "ABC"};
  for (int s = 1; s <= 100; ++s) mark.members.push_back({1, static_cast<std::int16_t>(s), s});
  hairyo.conditions = {mark};
  EXPECT_FALSE(playDisplay(keyboard, "", runHairyoCheckScreen));
  EXPECT_EQ(screen.rowText(3), "=>    7行目 印   ABC 各組 10～10 人");
  // The last page: the hundredth student, then the counts.
  EXPECT_FALSE(playDisplay(keyboard, "pgdn*5", runHairyoCheckScreen));
  EXPECT_EQ(screen.rowText(4),
            "         組毎の人数 １:19 ２:10 ３:10 ４:10 ５:10 ６:10 ７:10 ８:10 ９:10 10:1");
}

// The exchange screens read keys of their own: whatever they were left with, the check screen
// is drawn again when they return.
TEST_F(HairyoScreenTest, TheCheckIsDrawnAgainAfterTheExchangeScreens) {
  for (const char* script : {"T esc esc", "H esc esc", "K esc esc"}) {
    SCOPED_TRACE(script);
    screen.clearStream();
    EXPECT_TRUE(playDisplay(keyboard, script, [] { runHairyoCheckScreen(); }));
    EXPECT_EQ(occurrences(screen.stream(), "《配慮の確認》"_sj), 2);
  }
}

}  // namespace
