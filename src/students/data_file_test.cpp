/*
 * Checks validation and loading of the student data file by writing a HARUNIWA.DAT into a
 * temporary directory, running both functions on it and comparing the result, the captured screen
 * text and the global student tables. Tests that look at per-student columns validate, allocate
 * and load in that order, while those about counts, name tables or messages stop after validation.
 * Expected texts are written in UTF-8 and converted to CP932 before comparing, since the tables
 * and messages hold CP932. Students and electives are numbered from 1, subjects from 0.
 */
#include "students/data_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "assignment/new_assignment.h"
#include "platform/screen_sink.h"
#include "platform/text_encoding.h"
#include "students/student_group.h"
#include "students/student_table.h"
#include "support/report_fixture.h"
#include "support/screen_capture.h"
#include "support/temp_dir.h"

namespace {

std::string sj(const std::string& utf8) { return utf8ToCp932(utf8); }

// With this header a student line needs seven fields: the marker, class, number, sex, name, key
// score and one subject score.
const std::string oneSubject = "# 組 番 性 名 キー 国語\n";

// " prefix1 prefix2 ... prefixN"
std::string numbered(const std::string& prefix, int count) {
  std::string out;
  for (int i = 1; i <= count; ++i) out += " " + prefix + std::to_string(i);
  return out;
}

class StudentDataFile : public ::testing::Test {
 protected:
  // Runs after tests that only validated as well, where no columns were allocated.
  void TearDown() override { releaseStudentTable(); }

  // The text (UTF-8, LF) is written as HARUNIWA.DAT in CP932 with CR LF.
  int validate(const std::string& utf8) {
    writeFileBytes("HARUNIWA.DAT", dosText(utf8));
    return validateStudentFile("HARUNIWA.DAT");
  }

  // The order matters: validation sets the counts, the columns are allocated next, and loading
  // fills them. A fault found by validation is shown with the messages it wrote.
  void load(const std::string& utf8) {
    ASSERT_EQ(validate(utf8), 0) << messages();
    allocateStudentTable();
    loadStudentFile("HARUNIWA.DAT");
  }

  // Taking the text also empties the capture, so in a loop of cases each one sees only its own
  // messages.
  std::string messages() { return screen.take(); }

  ScopedTempDir dir;
  CapturedStream screen;
};

// Each line is measured against the seven fields of oneSubject. A tab leaves the name and the key
// score joined as one field, and "$1" joins the marker and the class, so both lines come to six
// and are refused.
TEST_F(StudentDataFile, SplitsFieldsAtRunsOfSpacesOnly) {
  const struct {
    const char* line;
    int result;
  } cases[] = {
      {"$ 1 1 0 山田 50 60\n", 0},
      {"$ 1 1 0 山田 50 60   \n", 0},         // the lone line feed is no field
      {"   $   1  1 0 山田 50     60\n", 0},  // leading spaces and runs of spaces
      {"$ 1 1 0 山田　太郎 50 60\n", 0},      // the full-width blank is no separator
      {"$ 1 1 0 山田 50\n", 1},               // one field too few
      {"$ 1 1 0 山田 50 60 70\n", 1},         // one too many
      {"$ 1 1 0 山田\t50 60\n", 1},           // a tab does not separate
      {"$1 1 0 山田 50 60\n", 1},             // the marker takes what follows it
  };
  for (const auto& c : cases) {
    EXPECT_EQ(validate(oneSubject + c.line), c.result) << c.line;
    // A line with the wrong number of fields still counts as a student.
    EXPECT_EQ(studentCount, 1) << c.line;
    // Empties the capture; this test compares only results and counts.
    messages();
  }
}

// A tab is not skipped as a space is, so the first line begins with a tab and is no student. In
// the long comment the % and 298 letters make 299 bytes, which fill one read, and the next read
// therefore begins exactly at "$ 3".
TEST_F(StudentDataFile, OnlyTheFirstCharacterAfterSpacesMakesAStudentLine) {
  EXPECT_EQ(validate(oneSubject + "\t$ 1 1 0 山田 50 60\n%$ 1 1 0 山田 50 60\n"), 0);
  EXPECT_EQ(studentCount, 0);
  EXPECT_EQ(classCount, 0);
  // An over-long comment is read in pieces, and the second piece is a line of its own.
  EXPECT_EQ(validate(oneSubject + "%" + std::string(298, 'x') + "$ 3 1 1 山田 50 60\n"), 0);
  EXPECT_EQ(studentCount, 1);
  // classCount is the highest class number found, not the number of different classes: a single
  // student of class 3 gives 3.
  EXPECT_EQ(classCount, 3);
  EXPECT_EQ(messages(), "");
}

// The ^ line adds two kana fields, making nine per line. In the first line the line feed directly
// follows the last name and stays part of it; in the second, spaces separate it, and a line feed
// alone is not a field.
TEST_F(StudentDataFile, LastFieldKeepsTheLineFeedUnlessSpacesFollowIt) {
  load("^\n" + oneSubject +
       "$ 1 1 0 山田 50 60 やまだ たろう\n"
       "$ 1 2 1 川口 50 60 かわぐち はなこ  \n");
  EXPECT_STREQ(studentText[1].kanaFamily, sj("やまだ").c_str());
  EXPECT_STREQ(studentText[1].kanaGiven, sj("たろう\n").c_str());
  EXPECT_STREQ(studentText[2].kanaGiven, sj("はなこ").c_str());
}

// Names keep at most four bytes and short names two, never half a character. For a音楽, the a and 音
// take three bytes and 楽 would need the fourth and fifth, so the name is a音; its short form is
// just a, as 音 would end at byte three.
TEST_F(StudentDataFile, NameTablesDropTheLineEndAndCutAtCharacterBoundaries) {
  EXPECT_EQ(validate("[ 音楽 美術\n"
                     "] a音楽 bc美 書\r\n"  // a carriage return before the line end is dropped too
                     "& 世界史 x\n"
                     "# 組 番 性 名 キー 国語 x国語 算\n"),
            0);
  EXPECT_EQ(electiveACount, 2);
  // Electives are numbered from 1, which leaves entry 0 for the marker of the line.
  EXPECT_STREQ(electiveANames[0], "[");
  EXPECT_STREQ(electiveANames[1], sj("音楽").c_str());
  EXPECT_STREQ(electiveANames[2], sj("美術").c_str());
  EXPECT_STREQ(electiveAShortNames[1], sj("音").c_str());
  EXPECT_STREQ(electiveAShortNames[2], sj("美").c_str());
  // The line itself is kept whole, with its marker and line end, unlike the names cut out of it.
  EXPECT_STREQ(electiveALine, sj("[ 音楽 美術\n").c_str());

  EXPECT_EQ(electiveBCount, 3);
  EXPECT_STREQ(electiveBNames[1], sj("a音").c_str());  // the lead byte of 楽 is left out
  EXPECT_STREQ(electiveBNames[2], sj("bc美").c_str());
  EXPECT_STREQ(electiveBNames[3], sj("書").c_str());
  EXPECT_STREQ(electiveBShortNames[1], "a");
  EXPECT_STREQ(electiveBShortNames[2], "bc");
  EXPECT_STREQ(electiveBShortNames[3], sj("書").c_str());
  EXPECT_STREQ(electiveBLine, sj("] a音楽 bc美 書\r\n").c_str());

  EXPECT_EQ(hasElectiveC, 1);
  EXPECT_EQ(electiveCCount, 2);
  EXPECT_STREQ(electiveCNames[1], sj("世界").c_str());
  EXPECT_STREQ(electiveCNames[2], "x");
  EXPECT_STREQ(electiveCShortNames[1], sj("世").c_str());

  EXPECT_EQ(subjectCount, 3);
  // Subjects count from 0 and leave out the marker and the five fixed headings, so the first name
  // after キー is entry 0.
  EXPECT_STREQ(subjectNames[0], sj("国語").c_str());
  EXPECT_STREQ(subjectNames[1], sj("x国").c_str());
  EXPECT_STREQ(subjectNames[2], sj("算").c_str());
}

// A student name keeps at most 14 bytes: a and seven characters would take 15, so the last one
// goes and 13 remain, while ab and six characters fill all 14. A kana name keeps at most 19, which
// is nine characters and the line feed; a tenth character would reach 20.
TEST_F(StudentDataFile, StudentTextsAreCutAtCharacterBoundaries) {
  load("^\n" + oneSubject +
       "$ 1 1 0 a山田太郎花子様 50 60 あいうえおかきくけこ あいうえおかきくけ\n"
       "$ 1 2 1 ab山田太郎花子様 50 60 やま あいうえおかきくけこ\n");
  EXPECT_STREQ(studentText[1].studentName, sj("a山田太郎花子").c_str());
  EXPECT_STREQ(studentText[1].kanaFamily, sj("あいうえおかきくけ").c_str());
  EXPECT_STREQ(studentText[1].kanaGiven, sj("あいうえおかきくけ\n").c_str());  // fits with it
  EXPECT_STREQ(studentText[2].studentName, sj("ab山田太郎花子").c_str());
  EXPECT_STREQ(studentText[2].kanaGiven, sj("あいうえおかきくけ").c_str());
}

// The marker counts as one of the six, so a line ending at 名 has five and is refused, while one
// ending at キー is complete and declares no subjects. When there are several header lines, the last
// replaces the earlier ones for better or worse, and its subject count stands even if it is too
// short.
TEST_F(StudentDataFile, HeaderNeedsTheSixFixedHeadings) {
  const std::string tooShort = "HARUNIWA.DAT の#-行の項目数が不足です。\n";
  const struct {
    std::string file;
    int result;
    int subjects;
    std::string message;
  } cases[] = {
      {"# 組 番 性 名 キー\n$ 1 1 0 山田 50\n", 0, 0, ""},
      {"# 組 番 性 名 キー   \n$ 1 1 0 山田 50\n", 0, 0, ""},
      {"# 組 番 性 名\n", 1, 0, tooShort},
      {"# 組 番 性 名\n" + oneSubject, 0, 1, ""},  // the last header line counts
      {oneSubject + "# 組 番 性 名\n", 1, 0, tooShort},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(validate(c.file), c.result) << c.file;
    EXPECT_EQ(subjectCount, c.subjects) << c.file;
    EXPECT_EQ(messages(), sj(c.message)) << c.file;
  }
}

// The numbers listed count $-lines only. The comment and the empty line are passed over, so the
// line with six fields, seventh in the file, is reported as student 4; student 2 has eight fields.
TEST_F(StudentDataFile, FieldCountFaultsAreListedByStudentOrdinal) {
  EXPECT_EQ(validate(oneSubject + "$ 1 1 0 a 50 60\n"
                                  "% a comment $ 1 2 0 b 50 60 70\n"
                                  "$ 1 2 0 b 50 60 70\n"
                                  "$ 1 3 0 c 50 60\n"
                                  "\n"
                                  "$ 1 4 0 d 50\n"),
            1);
  EXPECT_EQ(messages(), sj("HARUNIWA.DAT の次の$-行の生徒のデータ数が不正です。\n  2\n  4\n"));
}

// Each limit is tried twice, once exactly full and once with one more, so a limit moved by one in
// either direction fails a case. The files with only an elective line also show that a file
// without students needs no header.
TEST_F(StudentDataFile, RefusesCountsBeyondTheRoomOfTheTables) {
  // Six fields suffice here, because the header used with these students has no subjects.
  std::string students450;
  for (int s = 1; s <= 450; ++s) students450 += "$ 1 1 0 a 50\n";
  const std::string header = "# 組 番 性 名 キー";
  const struct {
    std::string file;
    std::string message;
  } cases[] = {
      {header + "\n" + students450, ""},
      {header + "\n" + students450 + "$ 1 1 0 a 50\n", "全生徒数が上限450を超えています。\n"},
      {header + numbered("s", 11) + "\n", ""},
      {header + numbered("s", 12) + "\n", "科目数が上限11を超えています。\n"},
      {"[" + numbered("a", 14) + "\n", ""},
      {"[" + numbered("a", 15) + "\n", "選択科目Ａの数が上限14を超えています。\n"},
      {"]" + numbered("b", 14) + "\n", ""},
      {"]" + numbered("b", 15) + "\n", "選択科目Ｂの数が上限14を超えています。\n"},
      {"&" + numbered("c", 14) + "\n", ""},
      {"&" + numbered("c", 15) + "\n", "選択科目Ｃの数が上限14を超えています。\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(validate(c.file), c.message.empty() ? 0 : 1) << c.message;
    EXPECT_EQ(messages(), sj(c.message));
  }
}

// In 16 bits a count of 65537 would wrap to 1 and the file would seem valid. The file is written
// directly as bytes, already in ASCII with CR LF, and its headings a to e show that the heading
// texts are not judged.
TEST_F(StudentDataFile, AHugeFileDoesNotWrapTheStudentCount) {
  std::string file = "# a b c d e\r\n";
  for (int s = 1; s <= 65537; ++s) file += "$ 1 1 0 a 50\r\n";
  writeFileBytes("HARUNIWA.DAT", file);
  EXPECT_EQ(validateStudentFile("HARUNIWA.DAT"), 1);
  EXPECT_EQ(messages(), sj("全生徒数が上限450を超えています。\n"));
}

// Sex must be 0 or 1, the old class 1 to 10, and a score must lie within 327.67 of zero, which is
// 32767 hundredths. Text that is no number, nan and inf are refused too. A line with several bad
// values appears in the list of each kind.
TEST_F(StudentDataFile, RefusesValuesTheTablesCannotHold) {
  const std::string sexBad = "HARUNIWA.DAT の次の$-行の性別が不正です。\n  1\n";
  const std::string classBad = "HARUNIWA.DAT の次の$-行の旧組が不正です。\n  1\n";
  const std::string scoreBad = "HARUNIWA.DAT の次の$-行の得点が不正です。\n  1\n";
  const struct {
    const char* line;
    std::string message;
  } cases[] = {
      {"$ 10 1 1 a 327.67 -327.67\n", ""},
      {"$ 1 1 2 a 50 60\n", sexBad},
      {"$ 1 1 -1 a 50 60\n", sexBad},
      {"$ 0 1 0 a 50 60\n", classBad},
      {"$ 11 1 0 a 50 60\n", classBad},
      {"$ 1 1 0 a abc 60\n", scoreBad},
      {"$ 1 1 0 a 50 327.68\n", scoreBad},
      {"$ 1 1 0 a -327.68 60\n", scoreBad},
      {"$ 1 1 0 a nan 60\n", scoreBad},
      {"$ 1 1 0 a 50 inf\n", scoreBad},
      {"$ 1 1 0 a 50 1e9\n", scoreBad},
      {"$ 11 1 2 a x 60\n", sexBad + classBad + scoreBad},
      // Values are judged only on lines with the right number of fields.
      {"$ 11 1 2 a x\n", "HARUNIWA.DAT の次の$-行の生徒のデータ数が不正です。\n  1\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(validate(oneSubject + c.line), c.message.empty() ? 0 : 1) << c.line;
    EXPECT_EQ(messages(), sj(c.message)) << c.line;
  }
}

// The 63 fields are the marker and four leading values, 13 scores and 45 elective flags. Students
// 2, 3, 5 and 7 each carry one different fault and the 451st goes past the student limit, so the
// expected text also fixes the order of the messages: line faults first, then the limits.
TEST_F(StudentDataFile, ReportsEveryFaultInOneRunInItsOrder) {
  // 12 subjects and 15 electives per set: every student line has 63 fields.
  std::string file = "# 組 番 性 名 キー" + numbered("s", 12) + "\n[" + numbered("a", 15) + "\n]" +
                     numbered("b", 15) + "\n&" + numbered("c", 15) + "\n";
  std::string scores;
  // One key score and twelve subject scores.
  for (int k = 0; k < 13; ++k) scores += " 50";
  std::string flagFields;
  for (int j = 0; j < 45; ++j) flagFields += " 0";
  for (int s = 1; s <= 451; ++s) {
    std::string head = "$ 1 1 0 a";
    if (s == 3) head = "$ 1 1 2 a";
    if (s == 5) head = "$ 11 1 0 a";
    std::string line = head + scores + flagFields;
    // A 64th field, so this line fails on its field count alone.
    if (s == 2) line += " 0";
    // substr(3) drops the first " 50", so x takes the place of the key score and the line keeps
    // its 63 fields; only the score is at fault.
    if (s == 7) line = head + " x" + scores.substr(3) + flagFields;
    file += line + "\n";
  }
  EXPECT_EQ(validate(file), 1);
  EXPECT_EQ(messages(), sj("HARUNIWA.DAT の次の$-行の生徒のデータ数が不正です。\n  2\n"
                           "HARUNIWA.DAT の次の$-行の性別が不正です。\n  3\n"
                           "HARUNIWA.DAT の次の$-行の旧組が不正です。\n  5\n"
                           "HARUNIWA.DAT の次の$-行の得点が不正です。\n  7\n"
                           "全生徒数が上限450を超えています。\n"
                           "科目数が上限11を超えています。\n"
                           "選択科目Ａの数が上限14を超えています。\n"
                           "選択科目Ｂの数が上限14を超えています。\n"
                           "選択科目Ｃの数が上限14を超えています。\n"));
}

// Class 3 has no students, yet it lies below the highest class, 4, and must get a row of zeros in
// the tally.
TEST_F(StudentDataFile, CountsClassesSexesAndOldClassTallies) {
  load(oneSubject +
       "$ 1 1 0 a 50 60\n"
       "$ 4 1 0 b 50 60\n"
       "$ 2 1 1 c 50 60\n"
       "$ 1 2 1 d 50 60\n");
  EXPECT_EQ(classCount, 4);
  EXPECT_EQ(maleCount, 2);
  EXPECT_EQ(femaleCount, 2);
  // The columns are all students, those of sex 0 and those of sex 1. Class 1 holds a and d, one of
  // each, which gives 2, 1, 1. Row 0 is not compared, since classes start at 1.
  const std::int16_t expected[5][3] = {{0, 0, 0}, {2, 1, 1}, {1, 0, 1}, {0, 0, 0}, {1, 1, 0}};
  for (int c = 1; c <= 4; ++c)
    for (int t = 0; t < 3; ++t) EXPECT_EQ(oldClassTally[c][t], expected[c][t]) << c << " " << t;
  EXPECT_EQ(oldClass[2], 4);
  EXPECT_EQ(oldNumber[4], 2);
  EXPECT_EQ(sex[3], 1);
}

// The five flags follow the sets in the order A, B, C: two, one and two. For student 1, "2 1" sets
// only the second bit of A, since 2 does not count as taken. For student 2, -1 and 11 leave their
// bits clear as well, so a flag has to equal 1 and not merely begin with it.
TEST_F(StudentDataFile, ElectiveFlagSetsItsBitOnlyOnOne) {
  load(
      "# 組 番 性 名 キー\n[ 音楽 美術\n] 物理\n& 地理 倫理\n"
      "$ 1 1 0 a 50 2 1 0 1 1\n"  // the last flag keeps the line feed and still counts
      "$ 1 2 0 b 50 1 -1 1 11 0\n");
  EXPECT_EQ(electiveA[1], electiveBit[2]);
  EXPECT_EQ(electiveB[1], 0);
  EXPECT_EQ(electiveC[1], electiveBit[1] | electiveBit[2]);
  EXPECT_EQ(electiveA[2], electiveBit[1]);
  EXPECT_EQ(electiveB[2], electiveBit[1]);
  EXPECT_EQ(electiveC[2], 0);
}

// The student line comes first but has ten fields that only the later lines explain: six for the
// header, two for the electives 美術 and 書道, one for the option and two less the marker's share
// would not fit, so it is judged by the declarations of the whole file.
TEST_F(StudentDataFile, DeclarationsMayStandAnywhere) {
  load(
      "$ 1 1 0 山田 50 0 1 -2 やまだ たろう\n"
      "%$ 9 9 9 a comment is no student\n"
      "! option values follow\n"
      "[ 音楽\n"
      "# 組 番 性 名 キー\n"
      "^\n"
      "  [ 美術 書道\n");  // the last elective-A line counts
  EXPECT_EQ(hasOption, 1);
  EXPECT_EQ(hasKana, 1);
  EXPECT_EQ(studentCount, 1);
  EXPECT_EQ(electiveACount, 2);
  EXPECT_STREQ(electiveANames[1], sj("美術").c_str());
  EXPECT_STREQ(electiveALine, sj("  [ 美術 書道\n").c_str());
  EXPECT_EQ(electiveA[1], electiveBit[2]);
  EXPECT_EQ(optionValue[1], -2);
  EXPECT_STREQ(studentText[1].kanaGiven, sj("たろう\n").c_str());
}

// Scores are rounded to two decimals, halves away from zero as they are written. 2.675 is slightly
// less than that in binary and must still give 2.68, and 0.29 times 100 falls just short of 29, so
// cutting off instead of rounding would give 0.28. The option 65535 has all 16 bits set, which
// reads as -1.
TEST_F(StudentDataFile, LoadingRoundsScoresAndJudgesWholeNumberedSubjects) {
  load(
      "# 組 番 性 名 キー 国語 数学\n!\n"
      "$ 1 1 0 a -1.239 80 80 65535\n"
      "$ 1 2 0 b 2.675 75.5 75 7abc\n"
      "$ 1 3 1 c 0.29 90 90 x\n");
  EXPECT_EQ(keyScore[1], -1.24);
  EXPECT_EQ(keyScore[2], 2.68);
  EXPECT_EQ(keyScore[3], 0.29);
  EXPECT_EQ(subjectScore[subjectSlot(2, 0)], 75.5);
  EXPECT_EQ(scoreIsInteger[subjectSlot(1, 0)], 1);
  EXPECT_EQ(scoreIsInteger[subjectSlot(2, 0)], 0);
  // One score with a fraction is enough: the 75.5 of student 2 makes the whole subject count as
  // not whole-numbered, although the other two scores are whole.
  EXPECT_EQ(subjectIsInteger[0], 0);
  EXPECT_EQ(subjectIsInteger[1], 1);
  // Integers keep the low 16 bits of their leading digits.
  EXPECT_EQ(optionValue[1], -1);
  // Reading stops at the first character that is no digit, so 7abc gives 7, and x, which has no
  // leading digits, gives 0.
  EXPECT_EQ(optionValue[2], 7);
  EXPECT_EQ(optionValue[3], 0);
}

// Without students the missing header is no fault, and both counts are set to 0.
TEST_F(StudentDataFile, AFileWithoutStudentsIsValid) {
  EXPECT_EQ(validate("% nothing but a comment\n"), 0);
  EXPECT_EQ(studentCount, 0);
  EXPECT_EQ(classCount, 0);
  EXPECT_EQ(messages(), "");
}

// What editors write today: the same year group saved as UTF-8, with or without a byte-order
// mark, loads as its CP932 file does, and the files written from it are CP932.
TEST(StudentDataFileInUtf8, LoadsTheSampleAsItsCp932File) {
  ScopedTempDir dir;
  CapturedStream screen;
  const std::string cp932 = readFileBytes(HARUNIWA_SOURCE_DIR "/examples/HARUNIWA.DAT");
  const std::string utf8 = cp932AsUtf8(cp932);
  // If the sample were plain ASCII, both forms would be the same bytes and the comparisons below
  // would prove nothing.
  ASSERT_NE(utf8, cp932);
  std::string written[3];
  const std::string forms[3] = {cp932, utf8, "\xEF\xBB\xBF" + utf8};
  for (int f = 0; f < 3; ++f) {
    writeFileBytes("HARUNIWA.DAT", forms[f]);
    ASSERT_EQ(validateStudentFile("HARUNIWA.DAT"), 0) << screen.take();
    allocateStudentTable();
    loadStudentFile("HARUNIWA.DAT");
    // Written while the columns are still loaded. Comparing this output covers what was loaded and
    // the encoding written in one step.
    writeUnsortedAssignment("NOSORT.DAT");
    releaseStudentTable();
    written[f] = readFileBytes("NOSORT.DAT");
  }
  EXPECT_TRUE(sameBytes(written[1], written[0]));
  EXPECT_TRUE(sameBytes(written[2], written[0]));
  EXPECT_EQ(screen.take(), "");
}

TEST_F(StudentDataFile, Utf8CharactersCp932CannotHoldAreFaultsOfTheirLines) {
  const std::string noCharacter =
      "HARUNIWA.DAT の次の行に Shift-JIS (CP932) にない文字があります。\n";
  const std::string noUtf8 =
      "HARUNIWA.DAT の次の行に UTF-8 の文字として読めないバイトがあります。\n";
  // The mark makes the file count as UTF-8 even though \xFF is not valid in it; without the mark
  // the same bytes would be read as CP932.
  const std::string bom = "\xEF\xBB\xBF";
  const struct {
    const char* what;
    std::string file;  // written as it stands
    std::string message;
  } cases[] = {
      {"a name, a subject and an elective, each line named once",
       "[ 音楽 🎵\r\n# 組 番 性 名 キー 国語\r\n$ 1 1 0 𠮷田 50 60 1 0\r\n"
       "$ 1 2 0 𠮷野😀 50 60 0 1\r\n",
       noCharacter + "  1 行目 U+1F3B5\n  3 行目 U+20BB7\n  4 行目 U+20BB7\n"},
      // A line the program takes nothing from loses nothing.
      {"in a comment", "% 🎵 メモ\n# 組 番 性 名 キー 国語\n$ 1 1 0 山田 50 60\n", ""},
      {"a broken byte after a byte-order mark",
       bom + "# 組 番 性 名 キー 国語\n$ 1 1 0 山\xFF 50 60\n$ 1 2 0 ✓ 50 60\n",
       noCharacter + "  3 行目 U+2713\n" + noUtf8 + "  2 行目 \\xFF\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Written without dosText, which would convert the text to CP932 and lose the characters under
    // test.
    writeFileBytes("HARUNIWA.DAT", c.file);
    EXPECT_EQ(validateStudentFile("HARUNIWA.DAT"), c.message.empty() ? 0 : 1);
    EXPECT_EQ(messages(), sj(c.message));
  }
}

// Bytes that are not UTF-8 make a CP932 file, read as ever: a name cut inside a character
// stays as the file has it.
TEST_F(StudentDataFile, AFileThatIsNotUtf8IsCp932) {
  writeFileBytes("HARUNIWA.DAT",
                 sj("# 組 番 性 名 キー 国語\n$ 1 1 0 山田 50 60\n") + "$ 1 2 0 a\x82 50 60\n");
  ASSERT_EQ(validateStudentFile("HARUNIWA.DAT"), 0) << messages();
  allocateStudentTable();
  loadStudentFile("HARUNIWA.DAT");
  EXPECT_STREQ(studentText[1].studentName, sj("山田").c_str());
  // The byte \x82 begins a two-byte character in CP932, but the space after it still separates the
  // fields; otherwise the line would have six and be refused.
  EXPECT_STREQ(studentText[2].studentName, "a\x82");
}

// EXPECT_EXIT runs each block in a child process and matches what it writes to stderr, so the
// screen has to be directed there. The expected text is a regular expression, hence the escaped
// dot.
TEST(StudentDataFileDeathTest, AFileThatCannotBeOpenedEndsTheProgram) {
  ScopedTempDir dir;
  const std::string expected = std::string("Can't open HARUNIWA\\.DAT\n") + consoleRestored;
  EXPECT_EXIT(
      {
        ScreenOnStderr screen;
        validateStudentFile("HARUNIWA.DAT");
      },
      ::testing::ExitedWithCode(1), expected);
  // For the second case the file must exist through validation and vanish before loading, so that
  // the failure comes from loadStudentFile. The quiet capture keeps the earlier steps off stderr.
  writeFileBytes("HARUNIWA.DAT", dosText(oneSubject + "$ 1 1 0 a 50 60\n"));
  EXPECT_EXIT(
      {
        CapturedStream quiet;
        validateStudentFile("HARUNIWA.DAT");
        allocateStudentTable();
        std::remove("HARUNIWA.DAT");
        ScreenOnStderr screen;
        loadStudentFile("HARUNIWA.DAT");
      },
      ::testing::ExitedWithCode(1), expected);
}

// The sample year group in examples/ must load and exercise every column.
TEST(SampleData, Validates) {
  const std::string path = HARUNIWA_SOURCE_DIR "/examples/HARUNIWA.DAT";
  CapturedStream screen;
  ASSERT_EQ(validateStudentFile(path.c_str()), 0) << screen.take();
  EXPECT_GE(studentCount, 300);
  EXPECT_LE(studentCount, 340);
  EXPECT_EQ(classCount, 8);
  EXPECT_EQ(subjectCount, 5);
  EXPECT_EQ(electiveACount, 3);
  EXPECT_EQ(electiveBCount, 4);
  EXPECT_EQ(electiveCCount, 2);
  EXPECT_EQ(hasElectiveC, 1);
  EXPECT_EQ(hasOption, 1);
  EXPECT_EQ(hasKana, 1);
  EXPECT_LE(std::abs(maleCount - femaleCount), 20);
  allocateStudentTable();
  loadStudentFile(path.c_str());
  // Eight classes of 38 to 42 students make 304 to 336, within the range asked of studentCount
  // above.
  for (int c = 1; c <= classCount; ++c) {
    EXPECT_GE(oldClassTally[c][groupIndex(StudentGroup::all)], 38) << c;
    EXPECT_LE(oldClassTally[c][groupIndex(StudentGroup::all)], 42) << c;
  }
  EXPECT_EQ(subjectIsInteger[4], 1);
  // Subjects 0 to 3 must each contain a score with a fraction, and only the last is
  // whole-numbered, so the sample covers both kinds.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(subjectIsInteger[k], 0) << k;
  int negativeOptions = 0;
  int zeroOptions = 0;
  for (int s = 1; s <= studentCount; ++s) {
    // One bit set means one elective taken: one from A, one or two from B and one from C.
    EXPECT_EQ(__builtin_popcount(electiveA[s]), 1) << s;
    int b = __builtin_popcount(electiveB[s]);
    EXPECT_TRUE(b == 1 || b == 2) << s;
    EXPECT_EQ(__builtin_popcount(electiveC[s]), 1) << s;
    EXPECT_GE(optionValue[s], -3);
    EXPECT_LE(optionValue[s], 3);
    negativeOptions += optionValue[s] < 0;
    zeroOptions += optionValue[s] == 0;
    // The given name ends each line of the sample, so it keeps the line feed; the record length
    // below relies on this.
    EXPECT_EQ(std::strchr(studentText[s].kanaGiven, '\n') != nullptr, true) << s;
  }
  EXPECT_GT(negativeOptions, 0);
  EXPECT_GT(zeroOptions, studentCount / 2);

  // Every line of the file, and every record a saved assignment would write, fits a read.
  const std::string bytes = readFileBytes(path);
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
    // The 1 added is the line feed that remains of CR LF once the line is read. A line of 299
    // bytes or more would fill a read and might be split.
    EXPECT_LT(end - start + 1, 299u) << bytes.substr(start, end - start);
    start = end + 2;
  }
  for (int s = 1; s <= studentCount; ++s) {
    char record[600];
    int length =
        std::snprintf(record, sizeof record, "$ %2d %2d %2d %2d %s %5.2f ", 10, oldClass[s],
                      oldNumber[s], sex[s], studentText[s].studentName, keyScore[s]);
    for (int k = 0; k < subjectCount; ++k)
      length += std::snprintf(record + length, sizeof record - length, " %6.2f ",
                              subjectScore[subjectSlot(s, k)]);
    int electives = electiveACount + electiveBCount + electiveCCount;
    // Each elective flag takes three columns, so the nine electives of the sample add 27.
    length += electives * 3;
    length += std::snprintf(record + length, sizeof record - length, " %2d  %s  %s", optionValue[s],
                            studentText[s].kanaFamily, studentText[s].kanaGiven);
    // No line end is added to the length, since kanaGiven already brings its own.
    EXPECT_LT(length, 299) << s;
  }
  releaseStudentTable();
}

}  // namespace
