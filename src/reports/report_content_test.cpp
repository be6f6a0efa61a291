#include "reports/report_content.h"

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

#include "platform/screen_sink.h"
#include "platform/text_encoding.h"
#include "reports/reports.h"
#include "support/report_fixture.h"
#include "support/screen_capture.h"

namespace {

struct FormCase {
  const char* stored;  // UTF-8, stored as CP932
  const char* written;
};

void expectWritten(const FormCase& c, TextForm form) {
  EXPECT_EQ(cp932AsUtf8(dataText(utf8ToCp932(c.stored), form)), c.written) << c.stored;
}

TEST(ReportTextTest, LatexEscapesItsSpecialCharacters) {
  const FormCase cases[] = {
      {"A&B", "A\\&B"},
      {"100%", "100\\%"},
      {"#1", "\\#1"},
      {"$5", "\\$5"},
      {"a_b", "a\\_b"},
      {"{x}", "\\{x\\}"},
      {"~", "\\textasciitilde{}"},
      {"^", "\\textasciicircum{}"},
      {"\\", "\\textbackslash{}"},
      {"佐藤 太郎", "佐藤 太郎"},
  };
  for (const FormCase& c : cases) expectWritten(c, TextForm::latex);
}

// 表, ソ and 能 end in the byte of a backslash; it belongs to the character.
TEST(ReportTextTest, LatexLeavesSecondBytesOfDoubleByteCharactersAlone) {
  std::string text = utf8ToCp932("表ソ能");
  ASSERT_EQ(text[1], '\\');
  EXPECT_EQ(dataText(text, TextForm::latex), text);
  EXPECT_EQ(cp932AsUtf8(dataText(utf8ToCp932("表\\"), TextForm::latex)), "表\\textbackslash{}");
}

TEST(ReportTextTest, LatexWritesHalfWidthKatakanaFullWidth) {
  const FormCase cases[] = {
      {"ｱｲｳｴｵ", "アイウエオ"},
      {"ｯｬｭｮｧｦﾝ", "ッャュョァヲン"},
      {"ｶﾞｷﾞﾀﾞﾄﾞ", "ガギダド"},
      {"ﾊﾞﾊﾟﾎﾞﾎﾟ", "バパボポ"},
      {"ｳﾞ", "ヴ"},
      {"ﾜﾞｱﾞｶﾟ", "ワ゛ア゛カ゜"},
      {"ﾞﾟ", "゛゜"},
      {"｡｢｣､･ｰ", "。「」、・ー"},
      {"ﾔﾏﾀﾞ_ﾀﾛｳ", "ヤマダ\\_タロウ"},
      {"ﾎ", "ホ"},
  };
  for (const FormCase& c : cases) expectWritten(c, TextForm::latex);
}

TEST(ReportTextTest, K3DoublesQuotesAndKeepsTheRest) {
  const FormCase cases[] = {
      {"\"愛称\"", "\"\"愛称\"\""},
      {"a,b", "a,b"},
      {"ｶﾞ&%", "ｶﾞ&%"},
  };
  for (const FormCase& c : cases) expectWritten(c, TextForm::k3);
}

TEST(ReportTextTest, PlainWritesTheTextAsStored) {
  expectWritten({"\"ｶﾞ\"&%_\\", "\"ｶﾞ\"&%_\\"}, TextForm::plain);
}

// Every writer goes through createReport and closeReport; the text report stands for them. A
// report that cannot be written says so to the menu that asked, and the previous report stays
// as it was, with no temporary file beside it.
TEST(ReportFile, AReportThatCannotBeWrittenLeavesThePreviousOneWhole) {
  if (!canLimitFileSizes()) GTEST_SKIP() << "this system cannot limit file sizes";
  ScopedTempDir dir;
  buildReportTable(goldenLayout(true), goldenStudents());
  EXPECT_FALSE(writeTextReport("missing/KUMIWAKE.TXT"));
  writeFileBytes("KUMIWAKE.TXT", "previous report\r\n");
  {
    FullDiskAfter full(100);
    EXPECT_FALSE(writeTextReport("KUMIWAKE.TXT"));
  }
  EXPECT_EQ(readFileBytes("KUMIWAKE.TXT"), "previous report\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                          std::filesystem::directory_iterator()),
            1);
  EXPECT_TRUE(writeTextReport("KUMIWAKE.TXT"));
}

}  // namespace
