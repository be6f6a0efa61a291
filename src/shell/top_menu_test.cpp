/*
 * Runs the whole menu loop on scripted keys and judges it by the captured screen stream and the
 * files left in a temporary directory. Keys are queued before runTopMenu is called, and it returns
 * only when the last item is chosen, so each script ends with quitFrom.
 */
#include "shell/top_menu.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "console/keys.h"
#include "console/sjis.h"
#include "platform/file_checks.h"
#include "support/scripted_keyboard.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"
#include "support/virtual_screen.h"

namespace {

class TopMenu : public ::testing::Test {
 protected:
  ScopedTempDir dir;
  VirtualScreen screen;
  ScriptedKeyboard keyboard;

  void SetUp() override {
    TableLayout layout;
    layout.classes = 1;
    buildStudentTable(layout, {{.sex = 0, .key = 60}, {.sex = 1, .key = 55}});
  }
  void choose(int index) {
    for (int i = 0; i < index; ++i) keyboard.pressKeys({keyDown});
    keyboard.pressKeys({keyReturn});
  }
  // The index is the row already highlighted, since the menu reopens on the item last chosen: from
  // 1, two downs reach 3.
  void quitFrom(int index) {
    for (int i = index; i < 3; ++i) keyboard.pressKeys({keyDown});
    keyboard.pressKeys({keyReturn});
  }
};

TEST_F(TopMenu, ShowsFourItemsAndQuitsWithTheLast) {
  quitFrom(0);
  runTopMenu();
  VirtualScreen replay;
  // Quitting clears the screen, so the stream is cut before its last clear to replay the menu as
  // it stood.
  replay.consume(screen.stream().substr(0, screen.stream().rfind("\033[2J")));
  EXPECT_EQ(replay.utf8At(3, 3, 19), "[1] 新  規  作  成 ");
  EXPECT_EQ(replay.utf8At(3, 4, 19), "[2] 更          新 ");
  EXPECT_EQ(replay.utf8At(3, 5, 19), "[3] ＭＳ－ＤＯＳへ ");
  EXPECT_EQ(replay.utf8At(3, 6, 19), "[4] 終          了 ");
  // Three downs moved the highlight to the fourth item, which differs in colour from the first.
  EXPECT_EQ(replay.attributeAt(3, 6).colour, 35);
  EXPECT_EQ(replay.attributeAt(3, 3).colour, 32);
}

TEST_F(TopMenu, NewAsksBeforeReplacingAnExistingAssignment) {
  writeFileBytes("KOUTEN4.DAT", "");
  choose(0);
  keyboard.typeText("xn");
  quitFrom(0);  // the highlight comes back on [1]
  runTopMenu();
  const std::string question = "作成し直しますか？（ｙ／ｎ）"_sj;
  const std::string& stream = screen.stream();
  std::size_t first = stream.find(question);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(stream.find(question, first + 1), std::string::npos);  // asked again after "x"
  // An empty file is enough to bring up the question; still being empty shows that no build
  // replaced it.
  EXPECT_EQ(readFileBytes("KOUTEN4.DAT"), "");
}

TEST_F(TopMenu, UpdateWithoutRankFilesAsksAndNoLeavesThingsAlone) {
  choose(1);
  // Declining returns to the menu with [2] highlighted, hence quitFrom(1).
  keyboard.typeCharacter('N');
  quitFrom(1);
  runTopMenu();
  EXPECT_NE(screen.stream().find("新規に作成しますか？（ｙ／ｎ）"_sj), std::string::npos);
  EXPECT_EQ(fileExists("KOUTEN4.DAT"), 0);
}

// The build stops at the stage file it cannot write and says which; the top menu comes back,
// and every stage file is the previous build's, with no temporary file beside them.
TEST_F(TopMenu, ANewAssignmentThatCannotWriteItsFilesLeavesThePreviousOnes) {
  if (!canLimitFileSizes()) GTEST_SKIP() << "this system cannot limit file sizes";
  const char* stages[] = {"KOUTEN1.DAT", "KOUTEN2.DAT", "KOUTEN3.DAT", "KOUTEN4.DAT",
                          "BINDING.DEF"};
  for (const char* name : stages) writeFileBytes(name, std::string("previous ") + name);
  choose(0);
  keyboard.typeText("y");
  // Answers the key wait of showWriteFailure; without it the first key of quitFrom would be used
  // up there.
  keyboard.typeCharacter(' ');
  quitFrom(0);
  {
    // The inner block ends this object's life before the files are checked.
    FullDiskAfter full(100);
    runTopMenu();
  }
  EXPECT_NE(screen.stream().find("KOUTEN1.DAT を作成できません：ファイルが大きすぎます"_sj),
            std::string::npos);
  for (const char* name : stages) EXPECT_EQ(readFileBytes(name), std::string("previous ") + name);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 5);
}

}  // namespace
