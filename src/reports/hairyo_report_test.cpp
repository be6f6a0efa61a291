#include "reports/hairyo_report.h"

#include <gtest/gtest.h>

#include <vector>

#include "assignment/hairyo_file.h"
#include "support/report_fixture.h"

namespace {

// The small year group of the golden reports, with one condition of each kind met and one
// not met (a student fixed and a mark spread over too few classes among them).
TEST(HairyoReportTest, WritesTheGoldenBytes) {
  ScopedTempDir dir;
  buildReportTable(goldenLayout(false), goldenStudents());
  writeFileBytes("HAIRYO.DEF", dosText("% 学年会で決めたこと\n"
                                       "離す 1-01 1-03\n"
                                       "離す 1-03 3-04\n"
                                       "一緒 1-01 2-02\n"
                                       "一緒 2-05 3-04\n"
                                       "固定 3-06 3\n"
                                       "固定 3-06 3\n"
                                       "固定 2-05 1\n"
                                       "印 ピアノ 1-01 2-05 3-06\n"
                                       "印 委員 2-02 3-06 1-03\n"));
  std::vector<HairyoFault> faults;
  ASSERT_EQ(loadHairyoFile("HAIRYO.DEF", faults), HairyoReadStatus::ok);
  ASSERT_TRUE(writeHairyoReport("HAIRYO.TXT"));
  EXPECT_TRUE(sameBytes(readFileBytes("HAIRYO.TXT"), goldenFile("hairyo/HAIRYO.TXT")));
  releaseStudentTable();
  hairyo = {};
}

}  // namespace
