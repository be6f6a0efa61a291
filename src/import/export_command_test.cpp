#include "import/export_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome exportFile(const std::string& dataFileUtf8, std::vector<std::string> arguments = {}) {
  writeFileBytes("HARUNIWA.DAT", dosText(dataFileUtf8));
  arguments.push_back("HARUNIWA.DAT");
  Outcome r;
  r.status = runExportCommand(arguments, r.out, r.err);
  return r;
}

// A data file haruniwa takes as it is, though its texts are not what it holds: each cell is
// what haruniwa holds, and each change is named.
TEST(ExportCommand, WritesWhatTheProgramHoldsAndNamesEachChange) {
  ScopedTempDir folder;
  Outcome r = exportFile(
      "# 組 番 性 氏名 キー 国語\n[ 音楽\n] 書道\n&\n^\n!\n"
      "$ 1 1 0 山田太郎左衛門之助 61.005 -1.239 1 0 02 やまだ たろう\n"
      "$ 01 2 1 佐藤 55 70.50 0 01 3x さとう やまだやまだやまだやま\n"
      "$ 1 3 1 ab山田太郎左衛門 1e2 1.5abc 0 1 -3 かとう あい\n",
      {"--bom"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "\xEF\xBB\xBF"
            "組,番,性,氏名,キー,国語,A:音楽,B:書道,C:,オプション,ふりがな姓,ふりがな名\r\n"
            "1,1,男,山田太郎左衛門,61.01,-1.24,1,0,,02,やまだ,たろう\r\n"
            "01,2,女,佐藤,55,70.50,0,1,,3,さとう,やまだやまだやまだ\r\n"
            "1,3,女,ab山田太郎左衛,100.00,1.5,0,1,,-3,かとう,あい\r\n");
  EXPECT_EQ(r.err,
            "haruniwa-export: row 2: 氏名 山田太郎左衛門之助 written as 山田太郎左衛門, the 14 "
            "bytes haruniwa keeps\n"
            "haruniwa-export: row 2: キー 61.005 written as 61.01, as haruniwa rounds it\n"
            "haruniwa-export: row 2: 国語 -1.239 written as -1.24, as haruniwa rounds it\n"
            "haruniwa-export: row 3: オプション 3x written as 3, as haruniwa reads it\n"
            "haruniwa-export: row 3: ふりがな名 やまだやまだやまだやま written as "
            "やまだやまだやまだ, the 19 bytes haruniwa keeps\n"
            "haruniwa-export: row 4: 氏名 ab山田太郎左衛門 written as ab山田太郎左衛, the 14 "
            "bytes haruniwa keeps\n"
            "haruniwa-export: row 4: キー 1e2 written as 100.00, as haruniwa reads it\n"
            "haruniwa-export: row 4: 国語 1.5abc written as 1.5, as haruniwa reads it\n");
}

// A data file saved as UTF-8 is read as haruniwa reads it, and nothing is said of it.
TEST(ExportCommand, ReadsADataFileSavedAsUtf8) {
  ScopedTempDir folder;
  writeFileBytes("HARUNIWA.DAT",
                 "# 組 番 性 氏名 キー 国語\n[ 音楽\n] 書道\n$ 1 1 0 髙橋 50 60 1 0\n");
  Outcome r;
  r.status = runExportCommand({"HARUNIWA.DAT"}, r.out, r.err);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "組,番,性,氏名,キー,国語,A:音楽,B:書道\r\n1,1,男,髙橋,50,60,1,0\r\n");
  EXPECT_EQ(r.err, "");
}

// A name a spreadsheet would take for a formula goes out as text, and the teacher is told.
TEST(ExportCommand, KeepsFormulaLikeNamesAsText) {
  ScopedTempDir folder;
  Outcome r = exportFile(
      "# 組 番 性 氏名 キー 国語\n[ 音楽\n] 書道\n!\n"
      "$ 1 1 0 =HYPERLINK(1) 50 60 1 0 -2\n"
      "$ 1 2 1 @SUM 55 70 0 1 3\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("\r\n1,1,男,'=HYPERLINK(1),50,60,1,0,-2\r\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\r\n1,2,女,'@SUM,55,70,0,1,3\r\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.err,
            "haruniwa-export: row 2: =HYPERLINK(1) begins with =; written as '=HYPERLINK(1) so "
            "that a spreadsheet keeps it as text\n"
            "haruniwa-export: row 3: @SUM begins with @; written as '@SUM so that a spreadsheet "
            "keeps it as text\n");
}

TEST(ExportCommand, RefusesAFileTheProgramDoesNotTake) {
  ScopedTempDir folder;
  const struct {
    const char* what;
    std::string dataFile;
    std::string err;
  } cases[] = {
      {"a field too few", "# 組 番 性 氏名 キー 国語\n$ 1 1 0 山田 50 60\n$ 1 2 0 佐藤 50\n",
       "HARUNIWA.DAT: student line 2 has 6 fields, 7 expected\n"},
      {"a sex haruniwa refuses", "# 組 番 性 氏名 キー\n$ 1 1 2 山田 50\n",
       "haruniwa-export: haruniwa does not take HARUNIWA.DAT:\n"
       "HARUNIWA.DAT の次の$-行の性別が不正です。\n  1\n"},
  };
  for (const auto& c : cases) {
    Outcome r = exportFile(c.dataFile);
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_EQ(r.err, c.err) << c.what;
  }

  writeFileBytes("HARUNIWA.DAT", "# a b c d e\r\n$ 1 1 0 \xFF\xFE 50\r\n");
  Outcome notText;
  notText.status = runExportCommand({"HARUNIWA.DAT"}, notText.out, notText.err);
  EXPECT_EQ(notText.status, 1);
  EXPECT_EQ(notText.err, "haruniwa-export: HARUNIWA.DAT is not Shift-JIS text\n");

  // A name that would drive the terminal is shown harmless, with the system's reason.
  Outcome missing;
  missing.status = runExportCommand({"\033[2J.DAT"}, missing.out, missing.err);
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err.rfind("haruniwa-export: cannot read \\x1B[2J.DAT: ", 0), 0u) << missing.err;
  EXPECT_EQ(missing.err.find('\033'), std::string::npos);
}

// HAIRYO.DEF beside the data file comes as the importer's columns, after the others; one
// haruniwa does not take stops the export, since its conditions would not come back.
TEST(ExportCommand, WritesTheConditionsAsColumns) {
  ScopedTempDir folder;
  const std::string dataFile =
      "# 組 番 性 氏名 キー\n$ 1 1 0 山田 50\n$ 1 2 1 佐藤 60\n$ 2 1 0 鈴木 70\n$ 3 1 1 高橋 80\n";
  writeFileBytes("HAIRYO.DEF", dosText("離す 1-01 1-02 2-01\n固定 2-01 1\n印 ピアノ 1-02\n"));
  Outcome r = exportFile(dataFile);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "組,番,性,氏名,キー,離す,固定,印:ピアノ\r\n"
            "1,1,男,山田,50,1-02 2-01,,\r\n"
            "1,2,女,佐藤,60,2-01,,1\r\n"
            "2,1,男,鈴木,70,,1,\r\n"
            "3,1,女,高橋,80,,,\r\n");

  writeFileBytes("HAIRYO.DEF", dosText("離す 1-01 9-09\n"));
  Outcome refused = exportFile(dataFile);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err,
            "haruniwa-export: haruniwa does not take HAIRYO.DEF:\n  line 1: 離す 1-01 9-09\n");
}

}  // namespace
