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

TableLayout optionLayout() {
  TableLayout layout;
  layout.electivesA = {"物理", "化学"};
  layout.electivesB = {"美術"};
  layout.option = true;
  return layout;
}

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

class RankFile : public ::testing::Test {
 protected:
  void TearDown() override { releaseStudentTable(); }
  ScopedTempDir dir;
};

void writeTwoRecords(const char* name, RankFileKind kind) {
  FILE* file = createRankFile(name, kind);
  writeRankRecord(file, kind, 1, 3);
  writeRankRecord(file, kind, 2, 1);
  ASSERT_TRUE(finishRankFile(file));
}

const std::string header = "# 組 旧 番 性 氏　　　　　名 キー    国語    数学\n";
const std::string fullHeader = "^\n!\n[ 物理 化学\n] 美術\n& 書道\n" + header;
const std::string fullFirst =
    "$  3  1 12  0 氏名例 72.50   80.00   65.25  1  0  0  1  -2  うじ  なまえ\n";
const std::string fullSecond =
    "$  1  2  3  1 花子  8.00  100.00    7.50  0  1  1  0  15  はな  こ\n";

TEST_F(RankFile, WritesEveryLayoutToTheByte) {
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
  std::strcpy(studentText[2].kanaGiven, utf8ToCp932("こ").c_str());
  writeTwoRecords("NOSORT.DAT", RankFileKind::saved);
  EXPECT_EQ(readFileBytes("NOSORT.DAT"),
            dosText("% 『はるのにわ』 Ver.2.06 NOSORT.DAT\n^\n" + header +
                    "$  3  1 12  0 氏名例 72.50   80.00   65.25  うじ  なまえ\n"
                    "$  1  2  3  1 花子  8.00  100.00    7.50  はな  こ\n"));
}

TEST_F(RankFile, ReadsOnlyRecordLinesWhateverStandsBeforeTheirMarker) {
  buildStudentTable(fullLayout(), twoStudents());
  writeFileBytes("KOUTEN.DAT",
                 dosText("% 『はるのにわ』 Ver.2.06 KOUTEN.DAT\n" + fullHeader +
                         "   $  2  4  5  1 山田花子 61.25   70.00   81.504  2  1  -1  1  -3  "
                         "やまだ  はなこ\n"
                         "\n"
                         "%$  9  9  9  9 偽 1 1 1 1 1 1 1 1 1 1 1 1\n"
                         "$  1  3  7  0 一郎 50.004   0   0   0   0   0   0   0 いち  ろう\n"));
  loadRankFile("KOUTEN.DAT");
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
  writeFileBytes("KOUTEN4.DAT", dosText("$ 4 3\n"));
  loadRankFile("KOUTEN4.DAT");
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
    loadRankFile("KOUTEN.DAT");
    EXPECT_EQ(studentText[1].studentName, utf8ToCp932(c.storedName)) << c.name;
    EXPECT_EQ(studentText[1].kanaGiven, utf8ToCp932(c.storedKana)) << c.kanaGiven;
  }
}

std::string recordLines(int count) {
  std::string lines;
  for (int s = 1; s <= count; ++s) lines += "$ 1 1 " + std::to_string(s) + " 0 x 50 60 70\n";
  return lines;
}

TEST_F(RankFile, ReaderStopsAtTheLastRowOfTheTable) {
  buildStudentTable(plainLayout(), twoStudents());
  writeFileBytes("KOUTEN.DAT", dosText(recordLines(maxStudents + 1)));
  FILE* file = openDosFile("KOUTEN.DAT");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(readRankRecords(file), RankFileStatus::tooManyRecords);
  std::fclose(file);
  EXPECT_EQ(oldNumber[maxStudents], maxStudents);

  writeFileBytes("KOUTEN.DAT", dosText(recordLines(maxStudents)));
  file = openDosFile("KOUTEN.DAT");
  EXPECT_EQ(readRankRecords(file), RankFileStatus::ok);
  std::fclose(file);
}

TEST(RankFileDeathTest, UnreadableFilesEndTheProgram) {
  ScopedTempDir dir;
  buildStudentTable(plainLayout(), twoStudents());
  EXPECT_EXIT(
      {
        ScreenOnStderr screen;
        loadRankFile("KOUTEN.DAT");
      },
      ::testing::ExitedWithCode(1), std::string("Can't open KOUTEN.DAT\n") + consoleRestored);
  writeFileBytes("KOUTEN.DAT", dosText(recordLines(maxStudents + 1)));
  EXPECT_EXIT(
      {
        ScreenOnStderr screen;
        loadRankFile("KOUTEN.DAT");
      },
      ::testing::ExitedWithCode(1),
      std::string("KOUTEN.DAT の\\$-行の数が上限を超えています。\n") + consoleRestored);
  releaseStudentTable();
}

// The step that asked for the file says so; the program goes on.
TEST_F(RankFile, AFileThatCannotBeCreatedIsNoFileWithItsReason) {
  buildStudentTable(plainLayout(), twoStudents());
  EXPECT_EQ(createRankFile("missing/KOUTEN2.DAT", RankFileKind::dealt), nullptr);
  EXPECT_EQ(lastFileError(), ENOENT);
}

}  // namespace
