/*
 * Checks the text and the faults that the 配慮 columns of a CSV sheet lead to. defineFrom reads the
 * CSV with readStudentSheet, hands the sheet to hairyoDefinition and returns the condition lines
 * and the faults for comparison. The program's own reading of the text is not run here.
 */
#include "import/hairyo_definition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/csv_text.h"
#include "support/temp_dir.h"

namespace {

using Lines = std::vector<std::string>;

struct Defined {
  std::string text;  // the condition lines as UTF-8, LF line ends
  Lines faults;
};

Defined defineFrom(const std::string& csv) {
  ImportFaults faults{"名簿.csv", {}};
  YearGroupSheet sheet = readStudentSheet(csv, {}, faults);
  Defined defined;
  // A sheet with reading faults never reaches hairyoDefinition, so a case sees the faults of one
  // stage only.
  if (faults.any()) {
    defined.faults = faults.lines;
    return defined;
  }
  HairyoDefinition definition = hairyoDefinition(sheet, faults);
  defined.faults = faults.lines;
  std::string utf8, fault;
  EXPECT_TRUE(cellToUtf8(definition.text, CsvEncoding::cp932, utf8, fault)) << fault;
  for (std::size_t start = 0; start < utf8.size();) {
    std::size_t end = utf8.find("\r\n", start);
    // Without a last CR LF, end is npos and the count still takes in the rest of the text.
    std::string line = utf8.substr(start, end - start);
    if (!line.starts_with('%')) defined.text += line + "\n";
    start = end == std::string::npos ? utf8.size() : end + 2;
  }
  return defined;
}

// Every way a teacher writes a list; each pair once, whichever of its rows names it; 一緒 rows
// joined through a shared student; marks of any text.
TEST(HairyoDefinition, WritesEachConditionOnceAsTheProgramReadsIt) {
  // 1-02 and 1-01 name each other but give one line; １－０２、 ends in a separator; リーダー has only
  // empty, 0 and × cells, so it gets no line.
  const std::string csv =
      "組,番,性,氏名,キー,離す,一緒,固定,印:ピアノ,印：リーダー\n"
      "1,1,0,山田,50,1-02,1-03,,○,\n"
      "1,2,1,佐藤,50,\"1-01，2-02\",,２,1,0\n"
      "1,3,0,鈴木,50,１－０２、,,,,×\n"
      "2,1,1,田中,50,,\"2-02 1-03\",,あり,\n"
      "2,2,0,高橋,50,,,,,\n";
  Defined defined = defineFrom(csv);
  EXPECT_EQ(defined.faults, Lines{});
  // 2-01 names 2-02 and also 1-03, which 1-01 names, so the four are one group, written in the
  // order of the sheet.
  EXPECT_EQ(defined.text,
            "離す 1-01 1-02\n"
            "離す 1-02 2-02\n"
            "離す 1-03 1-02\n"
            "一緒 1-01 1-03 2-01 2-02\n"
            "固定 1-02 2\n"
            "印 ピアノ 1-01 1-02 2-01\n");
}

// A sheet without the columns still gets the file, its comment lines telling the four kinds.
TEST(HairyoDefinition, WithoutTheColumnsHoldsOnlyTheComments) {
  ImportFaults faults{"名簿.csv", {}};
  YearGroupSheet sheet = readStudentSheet("組,番,性,氏名,キー\n1,1,0,山田,50\n", {}, faults);
  HairyoDefinition definition = hairyoDefinition(sheet, faults);
  EXPECT_EQ(faults.lines, Lines{});
  // The text is compared whole, so a changed comment line in the writer needs the same change
  // here.
  EXPECT_EQ(definition.text,
            dosText("% 配慮の条件: 1 行に一つ。生徒は 旧組-番 で書き、空白で区切ります。\n"
                    "%   離す 3-12 5-07 …     この生徒たちを別々の組に\n"
                    "%   一緒 2-03 2-04 …     この生徒たちを一つの組に\n"
                    "%   固定 1-05 4          この生徒を 4 組に\n"
                    "%   印 ピアノ 1-05 2-11 … 印 (名前は 8 バイトまで) の生徒を各組に均等に\n"));
  EXPECT_EQ(hairyoConditionCount(definition), 0);
}

TEST(HairyoDefinition, NamesEveryFaultByRowAndHeading) {
  // The heading line is row 1, so the first student is row 2. 離す faults come before 一緒 ones
  // because the pairs apart are written first. In the case with x, the 3 in a sheet of classes 1
  // and 2 goes unnoted, since the fault at x already ended the run.
  const struct {
    const char* what;
    std::string csv;
    Lines faults;
  } cases[] = {
      {"a student that is no 組-番",
       "組,番,性,氏名,キー,一緒\n1,1,0,山田,50,1-x\n1,2,0,佐藤,50,\"1-01 -3\"\n",
       {"名簿.csv の 2 行目「一緒」: 「1-x」は 組-番 として読めません（例 3-12）。",
        "名簿.csv の 3 行目「一緒」: 「-3」は 組-番 として読めません（例 3-12）。"}},
      {"a student not in the sheet, the row's own",
       "組,番,性,氏名,キー,離す,一緒\n1,1,0,山田,50,,\n1,2,0,佐藤,50,1-02,9-09\n",
       {"名簿.csv の 3 行目「離す」: 1-02 はこの行の生徒そのものです。",
        "名簿.csv の 3 行目「一緒」: 9-09 の生徒は名簿にいません。"}},
      {"a class that is no number",
       "組,番,性,氏名,キー,固定\n1,1,0,山田,50,x\n2,1,0,佐藤,50,3\n",
       {"名簿.csv の 2 行目「固定」: 「x」は組として読めません。1 から 10 の整数で書いて下さい。"}},
      {"a class beyond the sheet's classes",
       "組,番,性,氏名,キー,固定\n1,1,0,山田,50,1\n2,1,0,佐藤,50,3\n",
       {"名簿.csv の 3 行目「固定」: 「3」組はありません。1 から 2 の組にして下さい。"}},
      {"marks without a name, with too long a name, with a blank, twice",
       "組,番,性,氏名,キー,印:,印:ピアノ伴奏者,印:ピアノ 係,印:係,印：係\n1,1,0,山田,50,,,,,\n",
       {"名簿.csv の 1 行目「印:」: 印の名前がありません（例「印:ピアノ」）。",
        "名簿.csv の 1 行目「印：係」: 印「係」の列が二つあります（前の列は「印:係」）。",
        "名簿.csv の 1 行目「印:ピアノ伴奏者」: 印の名前は Shift-JIS で 8 バイト（全角 4 文字）"
        "までです。",
        "名簿.csv の 1 行目「印:ピアノ 係」: 印の名前に空白は使えません。"}},
  };
  for (const auto& c : cases) EXPECT_EQ(defineFrom(c.csv).faults, c.faults) << c.what;
}

}  // namespace
