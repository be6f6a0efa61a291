// Every report of the small year group, byte for byte against files worked out by hand from
// the report formats: with set C, option and furigana, and without any of them.
#include <functional>
#include <string>

#include "reports/reports.h"
#include "support/report_fixture.h"

namespace {

// One report to write and compare. The flag full picks both the table layout and the golden
// folder, so one file name can serve two cases: KUMIWAKE.TXT is compared with full/KUMIWAKE.TXT or
// with plain/KUMIWAKE.TXT.
struct GoldenCase {
  const char* name;
  bool full;
  const char* fileName;
  std::function<void(const char*)> write;
};

// GoogleTest finds this by argument-dependent lookup and names the case in its messages; without
// it the struct would be printed as raw bytes.
void PrintTo(const GoldenCase& c, std::ostream* out) { *out << c.name; }

class ReportsGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(ReportsGoldenTest, WritesTheGoldenBytes) {
  const GoldenCase& c = GetParam();
  ScopedTempDir dir;
  buildReportTable(goldenLayout(c.full), goldenStudents());
  // The text report prints the name it is given in its heading, so a path in front of the name
  // would change the bytes.
  c.write(c.fileName);
  std::string golden = std::string(c.full ? "full/" : "plain/") + c.fileName;
  EXPECT_TRUE(sameBytes(readFileBytes(c.fileName), goldenFile(golden)));
}

// The last argument makes the case name part of the test name, so names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    EveryReport, ReportsGoldenTest,
    ::testing::Values(GoldenCase{"FullText", true, "KUMIWAKE.TXT", writeTextReport},
                      GoldenCase{"FullK3", true, "KUMIWAKE.K3", writeK3Report},
                      GoldenCase{"FullLandscapeWithFurigana", true, "KUMIWAL1.TEX",
                                 [](const char* name) { writeLatexLandscape(name, 1); }},
                      GoldenCase{"FullPortraitWithFurigana", true, "KUMIWAP1.TEX",
                                 [](const char* name) { writeLatexPortrait(name, 1); }},
                      GoldenCase{"PlainText", false, "KUMIWAKE.TXT", writeTextReport},
                      GoldenCase{"PlainK3", false, "KUMIWAKE.K3", writeK3Report},
                      GoldenCase{"PlainLandscape", false, "KUMIWAL0.TEX",
                                 [](const char* name) { writeLatexLandscape(name, 0); }},
                      GoldenCase{"PlainPortrait", false, "KUMIWAP0.TEX",
                                 [](const char* name) { writeLatexPortrait(name, 0); }}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

}  // namespace
