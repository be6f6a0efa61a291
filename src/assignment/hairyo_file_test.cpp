/*
 * Checks that the text of HAIRYO.DEF becomes either conditions or faults, and that members are
 * found again once the student table has changed order. Every test starts from the same small year
 * group, which the fixture builds and releases, so the student numbers in the texts stand for
 * known rows. Some tests hand bytes straight to readHairyoText and look at the fixture's file and
 * faults; the others write a file, load it and look at the global hairyo.
 */
#include "assignment/hairyo_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/sjis.h"
#include "platform/text_encoding.h"
#include "students/student_table.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"

namespace {

// Three old classes of four students each, and a fifth student numbered 3-04 as well.
void buildYearGroup() {
  TableLayout layout;
  layout.classes = 3;
  std::vector<FixtureStudent> students;
  // Students go in class by class, so 1-01 is row 1 and 3-02 is row 4 + 4 + 2 = 10; the reordering
  // test counts on these rows.
  for (int c = 1; c <= 3; ++c)
    for (int n = 1; n <= 4; ++n)
      students.push_back({.newClass = c, .oldClass = c, .oldNumber = n, .name = "生徒"});
  // Shares 3-04 with the student before but has another name, so the fault for 3-04 can be checked
  // to list both names.
  students.push_back({.newClass = 3, .oldClass = 3, .oldNumber = 4, .name = "二人目"});
  buildStudentTable(layout, students);
}

struct Member {
  int oldClass;
  int oldNumber;
  bool operator==(const Member&) const = default;
};

// Reduces the members to old class and number for comparison and, on the way, checks that each
// member's row in the table holds that same student. A wrong row fails here even when the numbers
// were read correctly.
std::vector<Member> membersOf(const HairyoCondition& condition) {
  std::vector<Member> members;
  for (const HairyoMember& m : condition.members) {
    members.push_back({m.oldClass, m.oldNumber});
    EXPECT_EQ(oldClass[m.student], m.oldClass);
    EXPECT_EQ(oldNumber[m.student], m.oldNumber);
  }
  return members;
}

class HairyoFileTest : public ::testing::Test {
 protected:
  void SetUp() override { buildYearGroup(); }
  void TearDown() override {
    releaseStudentTable();
    // hairyo is global and the loading tests fill it; without this its conditions would still be
    // there in the next test.
    hairyo = {};
  }

  // Loops reuse file and faults without emptying them, so their cases pass only if readHairyoText
  // replaces what the call before it left.
  HairyoFile file;
  std::vector<HairyoFault> faults;
};

// The text mixes spellings that must read alike: full-width and plain digits, one- and two-digit
// numbers, tabs, blanks and full-width spaces between fields, and blanks before the first word.
TEST_F(HairyoFileTest, ReadsEveryKindInEitherEncoding) {
  const std::string text =
      "% 学年会で決めたこと\r\n"
      "\r\n"
      "離す 1-01 2-02　3-03\r\n"
      "  一緒\t１－０２ 1-3\r\n"
      "固定 2-04 ３\r\n"
      "印 ピアノ 1-04 2-01\r\n";
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"CP932", utf8ToCp932(text)},
      {"UTF-8", text},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + text},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    readHairyoText(c.bytes, file, faults);
    EXPECT_TRUE(faults.empty());
    ASSERT_TRUE(file.present);
    ASSERT_EQ(file.conditions.size(), 4u);
    const HairyoCondition& apart = file.conditions[0];
    EXPECT_EQ(apart.kind, HairyoKind::apart);
    EXPECT_EQ(apart.lineNumber, 3);
    EXPECT_EQ(membersOf(apart), (std::vector<Member>{{1, 1}, {2, 2}, {3, 3}}));
    const HairyoCondition& together = file.conditions[1];
    EXPECT_EQ(together.kind, HairyoKind::together);
    EXPECT_EQ(membersOf(together), (std::vector<Member>{{1, 2}, {1, 3}}));
    const HairyoCondition& fixed = file.conditions[2];
    EXPECT_EQ(fixed.kind, HairyoKind::fixed);
    EXPECT_EQ(fixed.fixedClass, 3);
    EXPECT_EQ(membersOf(fixed), (std::vector<Member>{{2, 4}}));
    const HairyoCondition& mark = file.conditions[3];
    EXPECT_EQ(mark.kind, HairyoKind::mark);
    EXPECT_EQ(mark.lineNumber, 6);
    // The mark's name comes out as CP932 even when the file is UTF-8.
    EXPECT_EQ(mark.markName, "ピアノ"_sj);
    EXPECT_EQ(membersOf(mark), (std::vector<Member>{{1, 4}, {2, 1}}));
  }
}

TEST_F(HairyoFileTest, EachFaultIsNamedWithItsLine) {
  // Some faults need earlier lines. Fixing 1-01 in class 2 twice is accepted; class 3 on the third
  // line is the fault, with number 2 and otherLine 1 pointing to the first fixing. 1-01 and 1-03
  // are joined only through 1-02, yet fixing them in classes 1 and 2 still clashes.
  const struct {
    const char* text;  // UTF-8; the fault is on its last line
    HairyoFaultKind kind;
    const char* subject;
    int number;
    int otherLine;
  } cases[] = {
      {"離れる 1-01 1-02", HairyoFaultKind::unknownKind, "離れる", 0, 0},
      {"離す 1-01 一の二", HairyoFaultKind::badStudent, "一の二", 0, 0},
      {"離す 1-01 1-0-2", HairyoFaultKind::badStudent, "1-0-2", 0, 0},
      {"離す 1-01 12345-1", HairyoFaultKind::badStudent, "12345-1", 0, 0},
      {"一緒 1-01 4-01", HairyoFaultKind::notInData, "4-01", 0, 0},
      {"一緒 1-01 1-05", HairyoFaultKind::notInData, "1-05", 0, 0},
      {"固定 3-04 1", HairyoFaultKind::sharedInData, "3-04", 0, 0},
      {"離す 1-01", HairyoFaultKind::tooFewStudents, "離す", 2, 0},
      {"一緒", HairyoFaultKind::tooFewStudents, "一緒", 2, 0},
      {"固定", HairyoFaultKind::tooFewStudents, "固定", 1, 0},
      {"印 ピアノ", HairyoFaultKind::tooFewStudents, "印", 1, 0},
      {"一緒 1-01 2-01 1-1", HairyoFaultKind::twiceInLine, "1-1", 0, 0},
      {"固定 1-01", HairyoFaultKind::missingClass, "", 0, 0},
      {"固定 1-01 4", HairyoFaultKind::badClass, "4", 3, 0},
      {"固定 1-01 0", HairyoFaultKind::badClass, "0", 3, 0},
      {"固定 1-01 ２組", HairyoFaultKind::badClass, "２組", 3, 0},
      {"固定 1-01 2 3", HairyoFaultKind::extraField, "3", 0, 0},
      {"固定 1-01 2\n固定 1-01 2\n固定 1-01 3", HairyoFaultKind::fixedTwice, "1-01", 2, 1},
      {"一緒 1-01 1-02\n一緒 1-02 1-03\n固定 1-01 1\n固定 1-03 2",
       HairyoFaultKind::togetherFixedApart, "1-03", 1, 3},
      {"一緒 1-01 2-01\n一緒 2-01 3-01\n離す 1-02 3-01 1-01", HairyoFaultKind::apartTogether,
       "3-01", 0, 0},
      {"離す 1-01 1-02 1-03 1-04", HairyoFaultKind::tooManyApart, "", 4, 0},
      {"印", HairyoFaultKind::markNameMissing, "", 0, 0},
      {"印 1-01 2-01", HairyoFaultKind::markNameMissing, "", 0, 0},
      {"印 ピアノ伴奏 1-01", HairyoFaultKind::markNameTooLong, "ピアノ伴奏", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The comment line put in front moves every line down by one, hence the + 1 on both line
    // numbers below.
    std::string text = std::string("% 初めの行\n") + c.text + "\n";
    readHairyoText(utf8ToCp932(text), file, faults);
    EXPECT_FALSE(file.present);
    EXPECT_TRUE(file.conditions.empty());
    ASSERT_EQ(faults.size(), 1u);
    const HairyoFault& fault = faults[0];
    int lastLine = 1;
    for (const char* p = c.text; *p != '\0'; ++p) lastLine += *p == '\n';
    EXPECT_EQ(fault.lineNumber, lastLine + 1);
    EXPECT_EQ(fault.kind, c.kind);
    EXPECT_EQ(fault.subject, utf8ToCp932(c.subject));
    EXPECT_EQ(fault.number, c.number);
    // A 0 in the table means that otherLine is not compared.
    if (c.otherLine != 0) {
      EXPECT_EQ(fault.otherLine, c.otherLine + 1);
    }
    std::string lastText = c.text;
    // Without a line feed rfind gives npos, and npos + 1 wraps to 0, so a text of one line is kept
    // whole.
    lastText = lastText.substr(lastText.rfind('\n') + 1);
    EXPECT_EQ(fault.line, utf8ToCp932(lastText));
  }
}

TEST_F(HairyoFileTest, ListsEveryFaultInLineOrder) {
  readHairyoText(utf8ToCp932("離す 1-01 1-02\n離れる\n離す 1-01 1-02\n固定 3-04 9\n"), file,
                 faults);
  std::vector<std::pair<int, HairyoFaultKind>> seen;
  for (const HairyoFault& f : faults) seen.emplace_back(f.lineNumber, f.kind);
  EXPECT_EQ(seen, (std::vector<std::pair<int, HairyoFaultKind>>{{2, HairyoFaultKind::unknownKind},
                                                                {4, HairyoFaultKind::sharedInData},
                                                                {4, HairyoFaultKind::badClass}}));
  EXPECT_EQ(faults[1].other, "生徒、二人目"_sj);
}

TEST_F(HairyoFileTest, MembersAreFoundAgainAfterTheTableIsReordered) {
  ScopedTempDir dir;
  writeFileBytes("HAIRYO.DEF", utf8ToCp932("一緒 1-01 3-02\n"));
  std::vector<HairyoFault> loadFaults;
  ASSERT_EQ(loadHairyoFile("HAIRYO.DEF", loadFaults), HairyoReadStatus::ok);
  // Rows 1 and 10 change places, as a rank file read reorders the table.
  std::swap(oldClass[1], oldClass[10]);
  std::swap(oldNumber[1], oldNumber[10]);
  // Only old class and number changed places, not the names, so the new rows must come from those
  // two columns.
  locateHairyoMembers();
  EXPECT_EQ(hairyo.conditions[0].members[0].student, 10);
  EXPECT_EQ(hairyo.conditions[0].members[1].student, 1);
}

TEST_F(HairyoFileTest, LoadTellsAnAbsentFileFromAFaultyOne) {
  ScopedTempDir dir;
  std::vector<HairyoFault> loadFaults;
  EXPECT_EQ(loadHairyoFile("HAIRYO.DEF", loadFaults), HairyoReadStatus::absent);
  EXPECT_FALSE(hairyo.present);
  // A file with nothing but a comment is present and without faults, which differs from having no
  // file.
  writeFileBytes("HAIRYO.DEF", "% nothing yet\r\n");
  EXPECT_EQ(loadHairyoFile("HAIRYO.DEF", loadFaults), HairyoReadStatus::ok);
  EXPECT_TRUE(hairyo.present);
  writeFileBytes("HAIRYO.DEF", "x\r\n");
  EXPECT_EQ(loadHairyoFile("HAIRYO.DEF", loadFaults), HairyoReadStatus::faulty);
  // The load before this one set present, so this shows that a faulty file takes back an earlier
  // good one.
  EXPECT_FALSE(hairyo.present);
  ASSERT_EQ(loadFaults.size(), 1u);
  EXPECT_EQ(loadFaults[0].kind, HairyoFaultKind::unknownKind);
}

}  // namespace
