/*
 * Checks the order rankStudents leaves in maleRank and femaleRank and the order of the records it
 * writes. Each test builds the global student table, ranks it into KOUTEN1.DAT and compares. Old
 * numbers equal table rows, so the file's number column can be held directly against the rank
 * lists.
 */
#include <gtest/gtest.h>

#include <vector>

#include "assignment/new_assignment.h"
#include "students/student_table.h"
#include "support/rank_records.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"

namespace {

// Students numbered by their place in the table (oldNumber = table index), sex and key.
std::vector<FixtureStudent> students(const std::vector<std::pair<int, double>>& sexAndKey) {
  std::vector<FixtureStudent> list;
  int number = 0;
  for (auto [studentSex, key] : sexAndKey)
    list.push_back({.oldNumber = ++number, .sex = studentSex, .key = key});
  return list;
}

// Rank lists start at index 1, so the copy skips entry 0.
std::vector<int> rankList(const std::int16_t* rank, int count) {
  return std::vector<int>(rank + 1, rank + 1 + count);
}

class Ranking : public ::testing::Test {
 protected:
  void TearDown() override { releaseStudentTable(); }
  ScopedTempDir dir;
};

// Ties come out in the order of the exchange procedure, neither the table order nor its
// reverse; it decides which group a tied student is dealt into.
TEST_F(Ranking, TiesKeepTheOrderOfTheExchange) {
  // For 50, 60, 50, 60 the first pass swaps 1 and 2, giving 2 1 3 4; the second swaps 1 and 4,
  // giving 2 4 3 1. Student 1 thus ends behind 3 with the same key.
  const struct {
    std::vector<double> keys;
    std::vector<int> order;
  } cases[] = {
      {{50, 60, 50, 60}, {2, 4, 3, 1}}, {{80, 90, 80, 90, 80}, {2, 4, 3, 1, 5}},
      {{70, 70, 70}, {1, 2, 3}},        {{50, 60, 70}, {3, 2, 1}},
      {{50.01, 50, 50.01}, {1, 3, 2}},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<int, double>> boys;
    for (double key : c.keys) boys.push_back({0, key});
    buildStudentTable(TableLayout{}, students(boys));
    rankStudents("KOUTEN1.DAT");
    EXPECT_EQ(rankList(maleRank, maleCount), c.order);
    EXPECT_EQ(recordColumn("KOUTEN1.DAT", 2), c.order) << "the file lists the boys in rank order";
  }
}

TEST_F(Ranking, EachSexIsRankedOnItsOwnAndWrittenBoysFirst) {
  buildStudentTable(TableLayout{}, students({{0, 40}, {1, 70}, {0, 90}, {1, 70}, {1, 80}}));
  rankStudents("KOUTEN1.DAT");
  EXPECT_EQ(rankList(maleRank, maleCount), (std::vector<int>{3, 1}));
  // Student 5 changes places with 2, which drops 2 behind 4 although both have 70.
  EXPECT_EQ(rankList(femaleRank, femaleCount), (std::vector<int>{5, 4, 2}));
  EXPECT_EQ(recordColumn("KOUTEN1.DAT", 2), (std::vector<int>{3, 1, 5, 4, 2}));
}

TEST_F(Ranking, DataWithoutGirlsGivesAnEmptyGirlsList) {
  buildStudentTable(TableLayout{}, students({{0, 40}, {0, 90}}));
  rankStudents("KOUTEN1.DAT");
  EXPECT_EQ(femaleCount, 0);
  // Unused entries are set to 0, which is no student's row.
  EXPECT_EQ(femaleRank[1], 0);
  EXPECT_EQ(recordColumn("KOUTEN1.DAT", 2), (std::vector<int>{2, 1}));
}

}  // namespace
