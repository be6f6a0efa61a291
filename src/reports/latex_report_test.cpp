/*
 * Tests the LaTeX reports by filling the global student table, writing the files into a temporary
 * directory and reading them back. The helpers split a file into tables and count columns and
 * cells, so one test can compare every row with its column specification for all combinations of
 * options. Other tests look for exact lines or pieces: an empty list, the score formats and the
 * escaping of data texts. The last one has the sample data typeset, and is skipped where platex is
 * missing.
 */
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/text_encoding.h"
#include "reports/reports.h"
#include "students/data_file.h"
#include "students/student_table.h"
#include "support/report_fixture.h"

namespace {

using LatexWriter = std::function<void(const char*, int)>;

// Lines come back as UTF-8 without the line feed but with the carriage return, which is why the
// expected lines below end in \r.
std::vector<std::string> fileLines(const std::string& name) {
  return dosLines(readFileBytes(name));
}

// Columns of a "\begin{tabular}{...}" line: its c, l and r letters.
int specColumns(const std::string& line) {
  std::size_t start = std::strlen("\\begin{tabular}{");
  // Cuts at the first closing brace, since the \hline after it holds an l that would be counted as
  // a column. For "{|c|r|r|} \hline" the piece is "|c|r|r|", three columns.
  std::string spec = line.substr(start, line.find('}', start) - start);
  int columns = 0;
  for (char c : spec)
    if (c == 'c' || c == 'l' || c == 'r') ++columns;
  return columns;
}

// One separator more makes one cell more, so the count starts at 1. In "A\&B & 1" the first & is
// escaped text and the result is 2. A backslash from the data cannot mislead the test, as it is
// written as \textbackslash{}.
int rowCells(const std::string& line) {
  int cells = 1;
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i] == '&' && (i == 0 || line[i - 1] != '\\')) ++cells;
  return cells;
}

// Every table of the file: its column count and the cell count of each of its rows.
struct Table {
  int columns;
  std::vector<int> cells;
};

// The header row starts on the line after \begin{tabular}, and each row with its \hline is a
// single line, so every line up to \end{tabular} counts as one row.
std::vector<Table> tablesOf(const std::string& name) {
  std::vector<Table> tables;
  bool inTable = false;
  for (const std::string& line : fileLines(name)) {
    if (line.rfind("\\begin{tabular}{", 0) == 0) {
      tables.push_back({specColumns(line), {}});
      inTable = true;
    } else if (line.rfind("\\end{tabular}", 0) == 0) {
      inTable = false;
    } else if (inTable) {
      tables.back().cells.push_back(rowCells(line));
    }
  }
  return tables;
}

// set C, option, furigana in the data, furigana asked for, landscape
using CellCase = std::tuple<bool, bool, bool, bool, bool>;

class LatexCellCountTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(LatexCellCountTest, EveryRowHasAsManyCellsAsItsTableHasColumns) {
  auto [electiveC, option, kana, withFurigana, landscape] = GetParam();
  ScopedTempDir dir;
  TableLayout layout = goldenLayout(true);
  layout.electiveC = electiveC;
  layout.option = option;
  layout.kana = kana;
  buildReportTable(layout, goldenStudents());
  (landscape ? writeLatexLandscape : writeLatexPortrait)("OUT.TEX", withFurigana);

  std::vector<Table> tables = tablesOf("OUT.TEX");
  // The landscape file has a boys' and a girls' list for each class, the portrait file one list.
  int lists = landscape ? 2 * classCount : classCount;
  // The six tables before the lists are three old/new and three aggregate tables. The loops below
  // index them, so a wrong number has to stop the test here.
  ASSERT_EQ(tables.size(), 6u + lists);
  for (std::size_t t = 0; t < 6; ++t) EXPECT_EQ(tables[t].columns, classCount + 2) << t;
  // The leading columns are class, old class, sex, name and key, the old class missing in
  // portrait. Sets A and B bring four electives and set C one more. Furigana adds two columns, but
  // only when it is both in the data and asked for.
  int listColumns = (landscape ? 5 : 4) + subjectCount + 4 + (electiveC ? 1 : 0) +
                    (option ? 1 : 0) + (kana && withFurigana ? 2 : 0);
  for (std::size_t t = 6; t < tables.size(); ++t) EXPECT_EQ(tables[t].columns, listColumns) << t;
  for (std::size_t t = 0; t < tables.size(); ++t)
    for (int cells : tables[t].cells) EXPECT_EQ(cells, tables[t].columns) << "table " << t;
}

// Five flags of two values each give 32 runs.
INSTANTIATE_TEST_SUITE_P(EveryCombination, LatexCellCountTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool(), ::testing::Bool(),
                                            ::testing::Bool(), ::testing::Bool()));

TEST(LatexReportTest, ClassWithoutGirlsGetsAGirlsPageWithTheHeaderOnly) {
  ScopedTempDir dir;
  std::vector<FixtureStudent> students = goldenStudents();
  students.pop_back();  // the girl of class 3
  buildReportTable(goldenLayout(true), students);
  writeLatexLandscape("KUMIWAL1.TEX", 1);
  std::vector<std::string> lines = fileLines("KUMIWAL1.TEX");
  auto title = std::find(lines.begin(), lines.end(), "{\\huge\\bf 《３組女子生徒一覧表》}\r");
  ASSERT_NE(title, lines.end());
  // The checks read title[0] to title[5], so six lines must be left from the title on.
  ASSERT_GE(lines.end() - title, 6);
  EXPECT_EQ(title[1], "\r");
  EXPECT_EQ(title[2].rfind("\\begin{tabular}{", 0), 0u);
  EXPECT_EQ(title[3].rfind("組&旧&性&氏　　　　　名&キー", 0), 0u);
  // The table closes right after its header, which shows that no student line was written. This is
  // the last list, so the end of the document follows.
  EXPECT_EQ(title[4], "\\end{tabular}\r");
  EXPECT_EQ(title[5], "\\end{document}\r");
}

// Up to five subjects the landscape lists write two decimals; from six on, one.
TEST(LatexReportTest, LandscapeScoresNarrowFromSixSubjects) {
  struct {
    std::vector<std::string> subjects;
    const char* scores;
  } cases[] = {
      {{"国語", "数学", "英語", "理科", "社会"},
       " &$   80$  &$65.50$  &$ 7.25$  &$   90$  &$   60$ "},
      {{"国語", "数学", "英語", "理科", "社会", "情報"},
       " &$  80$  &$65.5$  &$ 7.2$  &$  90$  &$  60$  &$  55$ "},
  };
  for (const auto& c : cases) {
    ScopedTempDir dir;
    TableLayout layout;
    layout.subjects = c.subjects;
    FixtureStudent student;
    student.newClass = 1;
    student.name = "山田";
    student.key = 72.24;
    // In the expected rows 80, 90, 60 and 55 take the integer format, 65.5 and 7.25 the real one.
    // 7.25 is an exact tie at one decimal and is rounded to the even digit, 7.2. With five
    // subjects the sixth score does not appear.
    student.scores = {80, 65.5, 7.25, 90, 60, 55};
    buildReportTable(layout, {student});
    writeLatexLandscape("KUMIWAL0.TEX", 0);
    std::string row =
        std::string("$ 1$ & $ 1$ & $0$ & 山田 & $72.24$ ") + c.scores + "\\\\ \\hline\r";
    std::vector<std::string> lines = fileLines("KUMIWAL0.TEX");
    EXPECT_NE(std::find(lines.begin(), lines.end(), row), lines.end()) << c.subjects.size();
  }
}

// Texts from the data reach the LaTeX source escaped and in full-width kana; the text report
// keeps them as stored.
TEST(LatexReportTest, DataTextsAreEscapedInEveryPlace) {
  ScopedTempDir dir;
  TableLayout layout = goldenLayout(true);
  layout.subjects = {"A&B", "数学"};
  layout.electivesA = {"C_D", "美術"};
  std::vector<FixtureStudent> students = goldenStudents();
  // These three texts with A&B and C_D above cover all ten characters that latexEscape replaces,
  // and a half-width kana with a sound mark as well.
  students[0].name = "#1ｶﾞ$%";
  students[0].kanaFamily = "ﾔﾏﾀﾞ{}";
  students[0].kanaGiven = "~^\\";
  buildReportTable(layout, students);
  writeLatexLandscape("KUMIWAL1.TEX", 1);
  writeLatexPortrait("KUMIWAP1.TEX", 1);
  writeTextReport("KUMIWAKE.TXT");

  std::string landscape = cp932AsUtf8(readFileBytes("KUMIWAL1.TEX"));
  std::string portrait = cp932AsUtf8(readFileBytes("KUMIWAP1.TEX"));
  // The elective appears as C\_ in the list header, which uses its short name, and as C\_D in the
  // aggregate table, which uses the full one.
  for (const char* piece :
       {"組&旧&性&氏　　　　　名&キー &A\\&B  &数学 & C\\_ ", "A\\&B &$  150$", "C\\_D & $  1$",
        " & \\#1ガ\\$\\% & $72.24$ ",
        " &ヤマダ\\{\\} & \\textasciitilde{}\\textasciicircum{}\\textbackslash{}"
        "\\\\ \\hline"})
    EXPECT_NE(landscape.find(piece), std::string::npos) << piece;
  // The portrait list writes the key 72.24 with one decimal, hence 72.2.
  for (const char* piece :
       {"組&性&氏　　　　　名&キー &A\\&B  &数学 &C\\_&", " & \\#1ガ\\$\\% & $72.2$ ",
        " &ヤマダ\\{\\} & \\textasciitilde{}\\textasciicircum{}\\textbackslash{}"
        "\\\\ \\hline"})
    EXPECT_NE(portrait.find(piece), std::string::npos) << piece;
  std::string text = cp932AsUtf8(readFileBytes("KUMIWAKE.TXT"));
  EXPECT_NE(text.find(" 1( 1) 0 #1ｶﾞ$% 72.24"), std::string::npos);
  EXPECT_NE(text.find(" ﾔﾏﾀﾞ{}  ~^\\\r\n"), std::string::npos);
}

// The sample year group, dealt round the classes, with a few names holding LaTeX's special
// characters and half-width kana: the four files must typeset without an error or a missing
// character. haruniwa-pdf does the typesetting and the checks.
TEST(LatexTypesetTest, SampleYearGroupTypesetsIntoPdfs) {
  if (std::system("command -v platex >/dev/null 2>&1") != 0) GTEST_SKIP() << "platex missing";
  ScopedTempDir dir;
  copySampleYearGroup();
  releaseStudentTable();
  // A file that fails validation ends the test before anything is allocated or loaded from it.
  ASSERT_EQ(validateStudentFile("HARUNIWA.DAT"), 0);
  allocateStudentTable();
  loadStudentFile("HARUNIWA.DAT");
  for (int i = 1; i <= studentCount; ++i)
    newClass[i] = static_cast<std::int16_t>(i % classCount + 1);
  // The given names end in a line feed, as they do when read from a data line. The second student
  // has marks that join (ﾊﾟ, ｳﾞ) and marks that cannot (ﾜﾞﾟ), which must come out as characters of
  // their own.
  const char* specials[][3] = {{"A&B_#1$%", "ﾔﾏﾀﾞ{}", "ﾀﾛｳ~^\\\n"}, {"ﾊﾟｳﾞｧｰ｡｢｣､･", "ﾜﾞﾟ", "ｶﾟ\n"}};
  for (int s = 0; s < 2; ++s) {
    std::strcpy(studentText[s + 1].studentName, utf8ToCp932(specials[s][0]).c_str());
    std::strcpy(studentText[s + 1].kanaFamily, utf8ToCp932(specials[s][1]).c_str());
    std::strcpy(studentText[s + 1].kanaGiven, utf8ToCp932(specials[s][2]).c_str());
  }
  // The reports read the class statistics, so these are computed after the new classes are dealt
  // and before the first report is written.
  computeClassStatistics();
  writeLatexLandscape("KUMIWAL0.TEX", 0);
  writeLatexPortrait("KUMIWAP0.TEX", 0);
  writeLatexLandscape("KUMIWAL1.TEX", 1);
  writeLatexPortrait("KUMIWAP1.TEX", 1);

  // The tool is given no file names; its output goes to a log that is shown when it fails.
  std::string command = std::string(HARUNIWA_SOURCE_DIR) + "/tools/haruniwa-pdf >pdf.log 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << readFileBytes("pdf.log");
  for (const char* pdf : {"KUMIWAL0.pdf", "KUMIWAP0.pdf", "KUMIWAL1.pdf", "KUMIWAP1.pdf"})
    EXPECT_EQ(readFileBytes(pdf).rfind("%PDF-", 0), 0u) << pdf;
}

}  // namespace
