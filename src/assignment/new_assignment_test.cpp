#include "assignment/new_assignment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/text_encoding.h"
#include "students/student_table.h"
#include "support/rank_records.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"

namespace {

class NewAssignment : public ::testing::Test {
 protected:
  void TearDown() override { releaseStudentTable(); }
  ScopedTempDir dir;
};

// Two classes: the boys 90, 80, 70, 60 are dealt 1 2 2 1, the girls 95, 85, 75 into girls'
// groups 2 2 1, and the default pairing puts girls' group 2 into class 1.
TEST_F(NewAssignment, BuildsEveryStepAndSavesBySortedClass) {
  TableLayout layout;
  layout.classes = 2;
  buildStudentTable(layout, {
                                {.name = "男六", .key = 60},
                                {.sex = 1, .name = "女九", .key = 95},
                                {.name = "男九", .key = 90},
                                {.sex = 1, .name = "女七", .key = 75},
                                {.name = "男七", .key = 70},
                                {.name = "男八", .key = 80},
                                {.sex = 1, .name = "女八", .key = 85},
                            });
  writeFileBytes("KOUTEN.DAT", "the saved assignment\r\n");
  buildNewAssignment();
  EXPECT_EQ(recordColumn("KOUTEN2.DAT", 1), (std::vector<int>{1, 2, 2, 1, 2, 2, 1}));
  EXPECT_EQ(recordColumn("KOUTEN3.DAT", 1), (std::vector<int>{1, 2, 2, 1, 1, 1, 2}));
  EXPECT_EQ(readFileBytes("BINDING.DEF"), dosText("1  2\n2  1\n"));
  std::vector<std::string> names;
  for (const auto& tokens : recordTokens("KOUTEN4.DAT")) names.push_back(tokens[5]);
  std::vector<std::string> expected;
  for (const char* name : {"男九", "男六", "女九", "女八", "男八", "男七", "女七"})
    expected.push_back(utf8ToCp932(name));
  EXPECT_EQ(names, expected);
  EXPECT_EQ(recordColumn("KOUTEN4.DAT", 1), (std::vector<int>{1, 1, 1, 1, 2, 2, 2}));
  EXPECT_EQ(readFileBytes("KOUTEN.DAT"), "the saved assignment\r\n");
  // The table holds KOUTEN3.DAT as read: the best boy first, the best girl after the boys,
  // with her class rather than her girls' group.
  EXPECT_STREQ(studentText[1].studentName, utf8ToCp932("男九").c_str());
  EXPECT_STREQ(studentText[maleCount + 1].studentName, utf8ToCp932("女九").c_str());
  EXPECT_EQ(newClass[maleCount + 1], 1);
}

// A data file without student lines has no classes: every file is written without records,
// BINDING.DEF without lines.
TEST_F(NewAssignment, YearWithoutStudentsWritesEmptyFiles) {
  TableLayout layout;
  layout.classes = 0;
  buildStudentTable(layout, {});
  buildNewAssignment();
  const std::string header = "# 組 旧 番 性 氏　　　　　名 キー    国語    数学\n";
  EXPECT_EQ(readFileBytes("KOUTEN1.DAT"),
            dosText("% 『はるのにわ』Ver.2.06 男女別キー・データ高点順ファイル  KOUTEN1.DAT\n"
                    "# 組 番 性 氏　　　　　名 キー    国語    数学\n"));
  EXPECT_EQ(readFileBytes("KOUTEN4.DAT"),
            dosText("% 『はるのにわ』 Ver.2.06 KOUTEN4.DAT\n" + header));
  EXPECT_TRUE(recordTokens("KOUTEN3.DAT").empty());
  EXPECT_EQ(readFileBytes("BINDING.DEF"), "");
}

}  // namespace
