/*
 * Checks the student lookup against a table of three students, and the answer editor against keys
 * queued before it runs. The fixture builds the table anew for each test, with kana readings
 * switched on so that both name fields are searched.
 */
#include "search/student_finder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/sjis.h"
#include "platform/text_encoding.h"
#include "students/student_table.h"
#include "support/display_run.h"
#include "support/key_script.h"
#include "support/screen_test.h"
#include "support/table_fixture.h"

namespace {

// Copies entries 1 to count of searchIndex, so the search must have run just before; as the
// argument of this call it has.
std::vector<int> found(int count) {
  std::vector<int> students;
  for (int m = 1; m <= count; ++m) students.push_back(searchIndex[m]);
  return students;
}

class StudentFinderTest : public ScreenTest<> {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    TableLayout layout;
    layout.kana = true;
    // The first two students share their first kanji and first two kana, so only a longer text
    // tells them apart. 3-12 and 12-3 catch a swap of class and number.
    buildStudentTable(
        layout,
        {{.newClass = 1, .oldClass = 3, .oldNumber = 12, .name = "山田花子", .kanaFamily = "ﾔﾏﾀﾞ"},
         {.newClass = 2, .oldClass = 3, .oldNumber = 2, .name = "山本一郎", .kanaFamily = "ﾔﾏﾓﾄ"},
         {.newClass = 2, .oldClass = 12, .oldNumber = 3, .name = "Ann Lee"}});
  }
};

TEST_F(StudentFinderTest, ByOldClassAndNumberOrTheStartOfANameOrItsReading) {
  const struct {
    const char* text;  // UTF-8
    std::vector<int> students;
  } cases[] = {
      {"3-12", {1}}, {"12-3", {3}}, {"3-1", {}},  {"3-", {}},  {"-12", {}}, {"山", {1, 2}},
      {"山本", {2}}, {"ﾔﾏﾀﾞ", {1}}, {"Ann", {3}}, {"ann", {}}, {"", {}},
  };
  // "3-1" finds nobody although student 1 has number 12: numbers are compared whole, not by their
  // start.
  for (const auto& c : cases)
    EXPECT_EQ(found(findStudents(utf8ToCp932(c.text))), c.students) << c.text;
}

TEST_F(StudentFinderTest, TheAnswerIsTypedEditedAndLeft) {
  char text[15];
  // A double-byte character comes whole or as its two bytes; backspace takes it whole.
  std::string yama = utf8ToCp932("山");
  playKeys(keyboard, "A n x bs ret");
  EXPECT_TRUE(askFindText(text));
  EXPECT_EQ(std::string(text), "An");
  keyboard.typeCharacter(yama[0]);
  keyboard.typeCharacter(yama[1]);
  // The first backspace takes the 3, the second both bytes of the kanji. The return on the empty
  // answer is then ignored, and "1" is accepted by the last one.
  playKeys(keyboard, "3 bs bs ret 1 ret");
  EXPECT_TRUE(askFindText(text));
  EXPECT_EQ(std::string(text), "1");
  playKeys(keyboard, "3 - 1 esc");
  EXPECT_FALSE(askFindText(text));
  // ESC must end the third answer with no key left over.
  EXPECT_EQ(keyboard.remaining(), 0u);
}

TEST_F(StudentFinderTest, AnAnswerStopsAtTheLengthOfAName) {
  char text[15];
  playKeys(keyboard, "x*20 ret");
  EXPECT_TRUE(askFindText(text));
  EXPECT_EQ(std::string(text), std::string(14, 'x'));
}

}  // namespace
