/*
 * Fills a table with texts that hold double quotes and commas, writes the K3 report and looks for
 * four complete lines in it.
 */
#include <string>
#include <vector>

#include "reports/reports.h"
#include "support/report_fixture.h"

namespace {

// A double quote inside a text is doubled, so every text stays one cell of the line.
TEST(K3ReportTest, QuotesInsideTextsAreDoubled) {
  ScopedTempDir dir;
  TableLayout layout = goldenLayout(true);
  layout.subjects = {"\"A\"", "数学"};
  layout.electivesB = {"\"物", "化学"};
  std::vector<FixtureStudent> students = goldenStudents();
  students[0].name = "青木\"一郎\"";
  // A name that is a single quote must come out as four: the enclosing pair and the doubled one.
  students[0].kanaFamily = std::string(1, '"');
  students[0].kanaGiven = "a,\"b\"";
  buildReportTable(layout, students);
  writeK3Report("KUMIWAKE.K3");

  std::vector<std::string> lines = dosLines(readFileBytes("KUMIWAKE.K3"));
  // The expected lines keep their carriage return. The elective "物 appears in the list heading by
  // its first character, here the quote itself.
  for (const char* line :
       {"\"\"\"A\"\"\",150,150,155,455\r", "\"\"\"物\",1,1,1,3\r",
        ",,,,,,\"組\",\"旧\",\"性\",\"氏　　　　　名\",\"キー\",\"\"\"A\"\"\",\"数学\",\"音\","
        "\"美\",\"\"\"\",\"化\",\"英\",\"ｵﾌﾟｼｮﾝ\",\"ふりがな\"\r",
        ",,,,,,1,1,0,\"青木\"\"一郎\"\"\",72.240000,80,65.500000,1,0,1,0,1,3,\"\"\"\",\"a,"
        "\"\"b\"\"\"\r"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

}  // namespace
