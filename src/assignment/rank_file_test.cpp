/*
 * Pins the bytes a rank file is written with, what the reader takes from one, and when a file may
 * replace the student table. The RankFile tests build the global table from fixture students,
 * write a file through the program's own writer or lay its bytes down by hand, then compare file
 * bytes or table rows. The layout given to buildStudentTable settles the columns, so the table has
 * to be built before a file is written or read. storeFile stores without checking, which lets the
 * reader be tested on files the check would refuse; readRankFile and loadRankFile go through the
 * check. The tests of the check and its message work on values alone.
 */
#include "assignment/rank_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos_file.h"
#include "platform/replacing_file.h"
#include "platform/text_encoding.h"
#include "students/student_table.h"
#include "support/rank_records.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"

namespace {

TableLayout plainLayout() { return TableLayout{}; }

// Each name in a list gives the records one column of 0 or 1, so this layout has three of them,
// for 物理, 化学 and 美術, followed by the option value. List C stays empty, and the first fixture
// student's electiveC flag then appears nowhere in the record.
TableLayout optionLayout() {
  TableLayout layout;
  layout.electivesA = {"物理", "化学"};
  layout.electivesB = {"美術"};
  layout.option = true;
  return layout;
}

// Puts the C column between B and the option value, and two furigana fields at the end. A record
// then has 16 fields, "$" included: five up to the sex, the name, the key, two subjects, four
// electives, the option and the furigana.
TableLayout fullLayout() {
  TableLayout layout = optionLayout();
  layout.electivesC = {"書道"};
  layout.electiveC = true;
  layout.kana = true;
  return layout;
}

TableLayout kanaLayout() {
  TableLayout layout;
  layout.kana = true;
  return layout;
}

// An elective flag holds the n-th name of its list in bit n, counted from 1: electiveA = 1 << 2 is
// 化学 and is written as 0 1 under 物理 and 化学. The two students differ in every field, so a swapped
// row or column shows up in the comparisons.
std::vector<FixtureStudent> twoStudents() {
  return {
      {.newClass = 3,
       .oldClass = 1,
       .oldNumber = 12,
       .sex = 0,
       .name = "氏名例",
       .key = 72.5,
       .scores = {80, 65.25},
       .electiveA = 1 << 1,
       .electiveC = 1 << 1,
       .option = -2,
       .kanaFamily = "うじ",
       .kanaGiven = "なまえ"},
      {.newClass = 1,
       .oldClass = 2,
       .oldNumber = 3,
       .sex = 1,
       .name = "花子",
       .key = 8,
       .scores = {100, 7.5},
       .electiveA = 1 << 2,
       .electiveB = 1 << 1,
       .option = 15,
       .kanaFamily = "はな",
       .kanaGiven = "こ"},
  };
}

// The student table is global, so it is released after each test and every test builds its own.
// TearDown runs before dir is destroyed.
class RankFile : public ::testing::Test {
 protected:
  void TearDown() override { releaseStudentTable(); }
  ScopedTempDir dir;
};

// The records of the file stored as they stand, whether or not they match the table.
void storeFile(const char* name) {
  // A failed ASSERT leaves only this helper; the calling test still goes on to its own
  // expectations.
  FILE* file = openDosFile(name);
  ASSERT_NE(file, nullptr) << name;
  storeRankRecords(readRankRecords(file));
  std::fclose(file);
}

// The classes 3 and 1 are the fixture's own newClass values, so a bound or saved file agrees with
// the table it came from. The file stands under its name only once finishRankFile has succeeded,
// so nothing may read it earlier.
void writeTwoRecords(const char* name, RankFileKind kind) {
  FILE* file = createRankFile(name, kind);
  writeRankRecord(file, kind, 1, 3);
  writeRankRecord(file, kind, 2, 1);
  ASSERT_TRUE(finishRankFile(file));
}

// The column line of the layouts with a class column: 組 is the new class and 旧 the old one. The
// ranked layout has no 旧, and its 組 is the old class.
const std::string header = "# 組 旧 番 性 氏　　　　　名 キー    国語    数学\n";
// The marker lines come in a fixed order: "^" for furigana, "!" for the option, then the name
// lists A, B and C.
const std::string fullHeader = "^\n!\n[ 物理 化学\n] 美術\n& 書道\n" + header;
// After the scores, 1 0 0 1 -2 reads: 物理 taken, 化学, 美術 not taken, 書道 taken, option -2. The line
// end belongs to the given-name furigana.
const std::string fullFirst =
    "$  3  1 12  0 氏名例 72.50   80.00   65.25  1  0  0  1  -2  うじ  なまえ\n";
const std::string fullSecond =
    "$  1  2  3  1 花子  8.00  100.00    7.50  0  1  1  0  15  はな  こ\n";

TEST_F(RankFile, WritesEveryLayoutToTheByte) {
  // The ranked case shows that the class handed to the writer is dropped: its records start with
  // the old class, 1 and 2, not with 3 and 1. The two fullLayout cases hold the same records and
  // differ only in the title and in the extra line end of the bound layout.
  const struct {
    TableLayout layout;
    RankFileKind kind;
    const char* name;
    std::string expected;
  } cases[] = {
      {plainLayout(), RankFileKind::ranked, "KOUTEN1.DAT",
       "% 『はるのにわ』Ver.2.06 男女別キー・データ高点順ファイル  KOUTEN1.DAT\n"
       "# 組 番 性 氏　　　　　名 キー    国語    数学\n"
       "$  1 12  0 氏名例 72.50   80.00   65.25 \n"
       "$  2  3  1 花子  8.00  100.00    7.50 \n"},
      {optionLayout(), RankFileKind::dealt, "KOUTEN2.DAT",
       "% 『はるのにわ』Ver.2.06 新組付加男女別キー・データ高点順ファイル  KOUTEN2.DAT\n"
       "!\n[ 物理 化学\n] 美術\n" +
           header +
           "$  3  1 12  0 氏名例 72.50   80.00   65.25  1  0  0  -2 \n"
           "$  1  2  3  1 花子  8.00  100.00    7.50  0  1  1  15 \n"},
      // The furigana's own line end and the record end: an empty line after each record.
      {fullLayout(), RankFileKind::bound, "KOUTEN3.DAT",
       "% 『はるのにわ』Ver.2.06 新組男女組結合キー・データ高点順ファイル  KOUTEN3.DAT\n" +
           fullHeader + fullFirst + "\n" + fullSecond + "\n"},
      {fullLayout(), RankFileKind::saved, "KOUTEN.DAT",
       "% 『はるのにわ』 Ver.2.06 KOUTEN.DAT\n" + fullHeader + fullFirst + fullSecond},
  };
  for (const auto& c : cases) {
    buildStudentTable(c.layout, twoStudents());
    writeTwoRecords(c.name, c.kind);
    EXPECT_EQ(readFileBytes(c.name), dosText(c.expected)) << c.name;
  }
}

// A given-name furigana cut short of its line end gets the record end written after it.
TEST_F(RankFile, SavedRecordEndsOnceWhateverTheFuriganaHolds) {
  buildStudentTable(kanaLayout(), twoStudents());
  // The fixture stores the given name with a line end, and this copy removes it for the second
  // student only. One record thus ends with the furigana's line end and the other with the
  // writer's, and the bytes must not show which.
  std::strcpy(studentText[2].kanaGiven, utf8ToCp932("こ").c_str());
  writeTwoRecords("NOSORT.DAT", RankFileKind::saved);
  EXPECT_EQ(readFileBytes("NOSORT.DAT"),
            dosText("% 『はるのにわ』 Ver.2.06 NOSORT.DAT\n^\n" + header +
                    "$  3  1 12  0 氏名例 72.50   80.00   65.25  うじ  なまえ\n"
                    "$  1  2  3  1 花子  8.00  100.00    7.50  はな  こ\n"));
}

TEST_F(RankFile, ReadsOnlyRecordLinesWhateverStandsBeforeTheirMarker) {
  buildStudentTable(fullLayout(), twoStudents());
  // Spaces may stand before the "$", but "%$" makes no record, so 一郎 lands in row 2 and not 偽.
  // Among the elective columns only a 1 sets a flag: 2 1 -1 1 gives 化学 and 書道. The third decimals,
  // in 81.504 and 50.004, are there to be dropped.
  writeFileBytes("KOUTEN.DAT",
                 dosText("% 『はるのにわ』 Ver.2.06 KOUTEN.DAT\n" + fullHeader +
                         "   $  2  4  5  1 山田花子 61.25   70.00   81.504  2  1  -1  1  -3  "
                         "やまだ  はなこ\n"
                         "\n"
                         "%$  9  9  9  9 偽 1 1 1 1 1 1 1 1 1 1 1 1\n"
                         "$  1  3  7  0 一郎 50.004   0   0   0   0   0   0   0 いち  ろう\n"));
  storeFile("KOUTEN.DAT");
  EXPECT_EQ(newClass[1], 2);
  EXPECT_EQ(oldClass[1], 4);
  EXPECT_EQ(oldNumber[1], 5);
  EXPECT_EQ(sex[1], 1);
  EXPECT_STREQ(studentText[1].studentName, utf8ToCp932("山田花子").c_str());
  EXPECT_EQ(keyScore[1], 61.25);
  EXPECT_EQ(subjectScore[subjectSlot(1, 0)], 70);
  EXPECT_EQ(subjectScore[subjectSlot(1, 1)], 81.5);
  EXPECT_EQ(electiveA[1], 1 << 2) << "2 leaves the elective unset";
  EXPECT_EQ(electiveB[1], 0) << "-1 leaves the elective unset";
  EXPECT_EQ(electiveC[1], 1 << 1);
  EXPECT_EQ(optionValue[1], -3);
  EXPECT_STREQ(studentText[1].kanaFamily, utf8ToCp932("やまだ").c_str());
  // The line end is kept as part of the furigana; the saved layout relies on it to end the record.
  EXPECT_STREQ(studentText[1].kanaGiven, utf8ToCp932("はなこ\n").c_str());
  EXPECT_EQ(newClass[2], 1);
  EXPECT_STREQ(studentText[2].studentName, utf8ToCp932("一郎").c_str());
  EXPECT_EQ(keyScore[2], 50);
  EXPECT_EQ(electiveA[2] | electiveB[2] | electiveC[2], 0);
}

// Missing fields keep what the student had; the elective flags are cleared for every student
// before the read, also for those after the last record.
TEST_F(RankFile, ShortRecordsAndMissingRecordsKeepTheTable) {
  buildStudentTable(fullLayout(), twoStudents());
  // Two values follow the marker, so 4 goes to the class and 3 to the old class, while the old
  // number stays 12. The file needs no title or column line to be read.
  writeFileBytes("KOUTEN4.DAT", dosText("$ 4 3\n"));
  storeFile("KOUTEN4.DAT");
  EXPECT_EQ(newClass[1], 4);
  EXPECT_EQ(oldClass[1], 3);
  EXPECT_EQ(oldNumber[1], 12);
  EXPECT_EQ(keyScore[1], 72.5);
  EXPECT_STREQ(studentText[1].kanaGiven, utf8ToCp932("なまえ\n").c_str());
  EXPECT_EQ(newClass[2], 1);
  EXPECT_EQ(keyScore[2], 8);
  for (int s = 1; s <= 2; ++s) EXPECT_EQ(electiveA[s] | electiveB[s] | electiveC[s], 0);
}

TEST_F(RankFile, NamesAndFuriganaAreCutAtACharacterBoundary) {
  // In CP932 a full-width character takes two bytes, a half-width one a single byte. Names keep at
  // most 14 bytes: eight full-width characters are cut to seven, and "a" with seven more (15
  // bytes) to 13, since 14 would split the last one. The given name keeps 19 bytes, line end
  // included: nine characters and the line end just fit, "a" with nine fills all 19 and loses the
  // line end, and ten are cut to 18 bytes.
  const struct {
    std::string name;
    std::string kanaGiven;
    std::string storedName;
    std::string storedKana;
  } cases[] = {
      {"あいうえおかきく", "あいうえおかきくけ", "あいうえおかき", "あいうえおかきくけ\n"},
      {"aあいうえおかき", "aあいうえおかきくけ", "aあいうえおか", "aあいうえおかきくけ"},
      {"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿ", "あいうえおかきくけこ", "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾ", "あいうえおかきくけ"},
  };
  for (const auto& c : cases) {
    buildStudentTable(kanaLayout(), twoStudents());
    writeFileBytes("KOUTEN.DAT",
                   dosText("$ 1 1 1 0 " + c.name + " 50 60 70 か " + c.kanaGiven + "\n"));
    storeFile("KOUTEN.DAT");
    EXPECT_EQ(studentText[1].studentName, utf8ToCp932(c.storedName)) << c.name;
    EXPECT_EQ(studentText[1].kanaGiven, utf8ToCp932(c.storedKana)) << c.kanaGiven;
  }
}

// The running number becomes the old number, so a row tells which record was stored in it. The
// fields are those of plainLayout with its two subjects.
std::string recordLines(int count) {
  std::string lines;
  for (int s = 1; s <= count; ++s) lines += "$ 1 1 " + std::to_string(s) + " 0 x 50 60 70\n";
  return lines;
}

TEST_F(RankFile, ReaderKeepsNoMoreRecordsThanTheTableHasRows) {
  buildStudentTable(plainLayout(), twoStudents());
  writeFileBytes("KOUTEN.DAT", dosText("% title\n" + recordLines(maxStudents + 1)));
  FILE* file = openDosFile("KOUTEN.DAT");
  ASSERT_NE(file, nullptr);
  RankRecords records = readRankRecords(file);
  std::fclose(file);
  EXPECT_EQ(records.count, maxStudents + 1);
  ASSERT_EQ(records.lines.size(), std::size_t{maxStudents});
  EXPECT_EQ(records.lineNumbers.front(), 2);
  EXPECT_EQ(records.lineNumbers.back(), maxStudents + 1);
  storeRankRecords(records);
  EXPECT_EQ(oldNumber[maxStudents], maxStudents);
}

// Records of a file without subjects: "$", class, old class, number, sex, name and key. Each
// stands two lines below the one before it, as with furigana.
RankRecords recordsOf(const std::vector<std::string>& lines) {
  RankRecords records;
  for (const std::string& line : lines) {
    records.lines.push_back(line + "\n");
    records.lineNumbers.push_back(2 * records.count + 3);
    ++records.count;
  }
  return records;
}

TEST(RankFileCheck, HoldsExactlyTheDataFilesStudents) {
  // Old class 2 has two students of number 1, a slip in the data file: both need a record.
  const std::int16_t oldClasses[] = {0, 1, 1, 2, 2};
  // Index 0 is unused. Students 1 to 4 are 1-1, 1-2, 2-1 and 2-1, written as old class and number.
  const std::int16_t oldNumbers[] = {0, 1, 2, 1, 1};
  // Four students, two classes, and seven fields in a record with the "$" counted.
  const RankFileStudents students{oldClasses, oldNumbers, 4, 2, 7};
  using F = RankFileFault;
  const struct {
    const char* what;
    std::vector<std::string> lines;
    RankFileCheck expected;
  } cases[] = {
      {"every student once, in any order",
       {"$ 2 2 1 0 a 50", "$ 1 1 2 0 b 50", "$ 2 2 1 1 c 50", "$ 1 1 1 1 d 50"},
       {}},
      {"cut short",
       {"$ 2 2 1 0 a 50", "$ 1 1 2 0 b 50", "$ 2 2 1 1 c 50"},
       {F::studentCount, 0, 3, 4}},
      {"empty", {}, {F::studentCount, 0, 0, 4}},
      {"a record more",
       {"$ 2 2 1 0 a 50", "$ 1 1 2 0 b 50", "$ 2 2 1 1 c 50", "$ 1 1 1 1 d 50", "$ 1 1 1 1 d 50"},
       {F::studentCount, 0, 5, 4}},
      {"the last record cut inside",
       {"$ 2 2 1 0 a 50", "$ 1 1 2 0 b 50", "$ 2 2 1 1 c 50", "$ 1 1 1 1 d"},
       {F::fieldCount, 9, 6, 7}},
      {"a record of wider columns",
       {"$ 2 2 1 0 a 50 60", "$ 1 1 2 0 b 50", "$ 2 2 1 1 c 50", "$ 1 1 1 1 d 50"},
       {F::fieldCount, 3, 8, 7}},
      {"a student of another year group",
       {"$ 2 2 1 0 a 50", "$ 1 3 2 0 b 50", "$ 2 2 1 1 c 50", "$ 1 1 1 1 d 50"},
       {F::unknownStudent, 5, 0, 0, 3, 2}},
      {"one student twice, another missing",
       {"$ 2 2 1 0 a 50", "$ 1 1 2 0 b 50", "$ 2 2 1 1 c 50", "$ 1 1 2 1 d 50"},
       {F::repeatedStudent, 9, 0, 0, 1, 2}},
      {"the twins three times",
       {"$ 2 2 1 0 a 50", "$ 1 2 1 0 b 50", "$ 2 2 1 1 c 50", "$ 1 1 1 1 d 50"},
       {F::repeatedStudent, 7, 0, 0, 2, 1}},
      {"no class yet",
       {"$ 2 2 1 0 a 50", "$ 0 1 2 0 b 50", "$ 2 2 1 1 c 50", "$ 1 1 1 1 d 50"},
       {F::classOutOfRange, 5, 0, 2, 1, 2}},
      {"a class beyond the last",
       {"$ 2 2 1 0 a 50", "$ 1 1 2 0 b 50", "$ 2 2 1 1 c 50", "$ 3 1 1 1 d 50"},
       {F::classOutOfRange, 9, 3, 2, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RankFileCheck check = checkRankRecords(recordsOf(c.lines), students);
    EXPECT_EQ(check.fault, c.expected.fault);
    // A match leaves the other members without meaning, so they are not compared.
    if (check.fault == RankFileFault::none) continue;
    EXPECT_EQ(check.line, c.expected.line);
    EXPECT_EQ(check.found, c.expected.found);
    EXPECT_EQ(check.expected, c.expected.expected);
    // These two faults concern the file's shape and name no student.
    if (check.fault == F::studentCount || check.fault == F::fieldCount) continue;
    EXPECT_EQ(check.oldClass, c.expected.oldClass);
    EXPECT_EQ(check.oldNumber, c.expected.oldNumber);
  }
}

TEST(RankFileCheck, SaysWhichFileAndWhatIsWrong) {
  using F = RankFileFault;
  // The found value comes before the expected one, as in 340／320. For a class out of range the
  // expected value is the upper end of the range, so 8 is shown as 1～8. Only the student count
  // carries no line number.
  const struct {
    RankFileCheck check;
    const char* text;
  } cases[] = {
      {{F::studentCount, 0, 340, 320}, "KOUTEN.DAT は HARUNIWA.DAT と合いません：生徒数 340／320"},
      {{F::fieldCount, 12, 18, 21},
       "KOUTEN.DAT は HARUNIWA.DAT と合いません：12 行目の項目数 18／21"},
      {{F::unknownStudent, 12, 0, 0, 9, 41},
       "KOUTEN.DAT は HARUNIWA.DAT と合いません：12 行目の旧9組41番がいません"},
      {{F::repeatedStudent, 12, 0, 0, 9, 41},
       "KOUTEN.DAT は HARUNIWA.DAT と合いません：12 行目の旧9組41番が重複しています"},
      {{F::classOutOfRange, 12, 0, 8, 9, 41},
       "KOUTEN.DAT は HARUNIWA.DAT と合いません：12 行目の組 0 は 1～8 の外です"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(rankFileFaultText("KOUTEN.DAT", c.check), utf8ToCp932(c.text));
}

// Whatever columns the data file has, a file this program writes and reads back matches.
TEST_F(RankFile, EveryLayoutItWritesMatchesTheTable) {
  for (const TableLayout& layout : {plainLayout(), optionLayout(), fullLayout(), kanaLayout()}) {
    // Only these layouts hold a class number in the class column: ranked has no such column and
    // dealt has the group number there. With furigana, bound also leaves empty lines between
    // records, which the reader must pass over.
    for (RankFileKind kind : {RankFileKind::bound, RankFileKind::saved}) {
      buildStudentTable(layout, twoStudents());
      writeTwoRecords("KOUTEN.DAT", kind);
      EXPECT_EQ(checkRankFile("KOUTEN.DAT").fault, RankFileFault::none)
          << readFileBytes("KOUTEN.DAT");
    }
  }
}

TEST_F(RankFile, OnlyAMatchingFileReplacesTheTable) {
  buildStudentTable(fullLayout(), twoStudents());
  writeTwoRecords("KOUTEN.DAT", RankFileKind::saved);
  std::string whole = readFileBytes("KOUTEN.DAT");
  // Searching bytes is sound here, because "$" cannot be the second byte of a CP932 character.
  std::size_t lastRecord = whole.rfind("$");
  writeFileBytes("KOUTEN.DAT", whole.substr(0, lastRecord));
  // One record is left for two students, so the check refuses the file before anything is stored.
  RankFileCheck check = readRankFile("KOUTEN.DAT");
  EXPECT_EQ(check.fault, RankFileFault::studentCount);
  // Nothing of the table changed, not even the elective flags a read would clear first.
  EXPECT_EQ(electiveA[1], 1 << 1);
  EXPECT_EQ(newClass[1], 3);

  // The two records the other way round: the table takes the file's order.
  std::size_t firstRecord = whole.find("$");
  // Header, second record, first record: both students are still there once each, and the check
  // does not ask for an order.
  writeFileBytes("KOUTEN.DAT", whole.substr(0, firstRecord) + whole.substr(lastRecord) +
                                   whole.substr(firstRecord, lastRecord - firstRecord));
  EXPECT_EQ(readRankFile("KOUTEN.DAT").fault, RankFileFault::none);
  EXPECT_STREQ(studentText[1].studentName, utf8ToCp932("花子").c_str());
  EXPECT_EQ(newClass[1], 1);
  EXPECT_EQ(electiveA[1], 1 << 2);
  EXPECT_EQ(newClass[2], 3);
}

// No fixture here, so the directory is local and the table is released by hand. EXPECT_EXIT runs
// its block in a child process; the table and directory survive the first exit and serve the
// second.
TEST(RankFileDeathTest, AFileJustWrittenThatCannotBeReadOrDoesNotMatchEndsTheProgram) {
  ScopedTempDir dir;
  buildStudentTable(plainLayout(), twoStudents());
  EXPECT_EXIT(
      {
        ScreenOnStderr screen;
        loadRankFile("KOUTEN.DAT");
      },
      ::testing::ExitedWithCode(1), std::string("Can't open KOUTEN.DAT\n") + consoleRestored);
  // 451 is maxStudents + 1, the full count of the file and not the 450 records kept; 2 is the
  // table's students.
  writeFileBytes("KOUTEN.DAT", dosText(recordLines(maxStudents + 1)));
  EXPECT_EXIT(
      {
        ScreenOnStderr screen;
        loadRankFile("KOUTEN.DAT");
      },
      ::testing::ExitedWithCode(1),
      std::string("KOUTEN.DAT は HARUNIWA.DAT と合いません：生徒数 451／2\n") + consoleRestored);
  releaseStudentTable();
}

// The step that asked for the file says so; the program goes on.
TEST_F(RankFile, AFileThatCannotBeCreatedIsNoFileWithItsReason) {
  buildStudentTable(plainLayout(), twoStudents());
  // The directory "missing" does not exist, which is what gives ENOENT.
  EXPECT_EQ(createRankFile("missing/KOUTEN2.DAT", RankFileKind::dealt), nullptr);
  EXPECT_EQ(lastFileError(), ENOENT);
}

}  // namespace
