/*
 * Runs the search over five students, changing one aspect of the conditions in each case and
 * comparing the table positions found. The helpers work in a fixed order: buildYearGroup fills the
 * table, everyone opens up the classes and sexes, lookFor adds electives, and found builds the
 * masks and searches. A case therefore never has to set a mask itself.
 */
#include "search/student_search.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/table_fixture.h"

namespace {

// Student 3 scores 101 in 国語 and student 4 scores -5 in 数学, so the default ranges leave
// them out. Electives A are bits 1 .. 3, B and C bits 1 .. 2.
std::vector<FixtureStudent> yearGroup() {
  // The keys 60, 60.01 and 59.99 lie on and just beside the bound used by the inclusive case.
  // Student 5 scores 0 and 100, exactly on the default subject bounds, and must stay in. Elective
  // j is bit j, so 0b0110 means electives 1 and 2.
  return {
      {.newClass = 1,
       .sex = 0,
       .key = 60,
       .scores = {50, 50},
       .electiveA = 0b0110,
       .electiveC = 0b010},
      {.newClass = 1, .sex = 1, .key = 60.01, .scores = {50, 50}, .electiveB = 0b010},
      {.newClass = 2, .sex = 0, .key = 59.99, .scores = {101, 50}},
      {.newClass = 3,
       .sex = 1,
       .key = 40,
       .scores = {50, -5},
       .electiveA = 0b1000,
       .electiveC = 0b100},
      {.newClass = 2, .sex = 0, .key = 60, .scores = {0, 100}, .electiveA = 0b1110},
  };
}

// The students are given their set C bits either way; withSetC changes only whether the layout has
// the set. That lets one case show that the set is skipped and not merely empty.
void buildYearGroup(bool withSetC) {
  TableLayout layout;
  layout.electivesA = {"音楽", "美術", "書道"};
  layout.electivesB = {"物理", "化学"};
  layout.electivesC = {"日本", "世界"};
  layout.electiveC = withSetC;
  buildStudentTable(layout, yearGroup());
}

// Every class and both sexes; everything else at its default.
SearchConditions everyone() {
  // Reads classCount, so the table must be built before this is called.
  SearchConditions conditions = defaultSearchConditions();
  for (int c = 1; c <= classCount; ++c) conditions.classSelected[c] = 1;
  conditions.sexSelected[0] = conditions.sexSelected[1] = 1;
  return conditions;
}

// Only adds selections. The mask stays as it was until found builds it.
void lookFor(SearchConditions& conditions, int set, ElectiveMatchMode mode,
             std::vector<int> electives) {
  conditions.electiveMode[set] = mode;
  for (int j : electives) conditions.electiveSelected[set][j] = 1;
}

// Takes a copy, so building the masks leaves the caller's conditions unchanged.
std::vector<int> found(SearchConditions conditions) {
  buildElectiveMasks(conditions);
  int matches = searchStudents(conditions);
  return std::vector<int>(searchIndex + 1, searchIndex + 1 + matches);
}

TEST(StudentSearch, EveryConditionMustHold) {
  const struct {
    const char* what;
    bool withSetC;
    std::function<void(SearchConditions&)> change;
    std::vector<int> expected;
  } cases[] = {
      {"all with nothing looked for passes everyone in range", true, [](auto&) {}, {1, 2, 5}},
      {"any with nothing looked for matches nobody",
       true,
       [](auto& c) { lookFor(c, 0, matchAny, {}); },
       {}},
      {"exact with nothing takes those without an elective",
       true,
       [](auto& c) { lookFor(c, 0, matchExact, {}); },
       {2}},
      {"at most with nothing takes those without an elective",
       true,
       [](auto& c) { lookFor(c, 1, matchAtMost, {}); },
       {1, 5}},
      {"all",
       true,
       [](auto& c) {
         // Mask 0b0110 is contained in 0b0110 (student 1) and in 0b1110 (student 5).
         lookFor(c, 0, matchAll, {1, 2});
       },
       {1, 5}},
      {"any", true, [](auto& c) { lookFor(c, 0, matchAny, {3}); }, {5}},
      {"exact",
       true,
       [](auto& c) {
         // Student 5 drops out here because elective 3 is taken as well.
         lookFor(c, 0, matchExact, {1, 2});
       },
       {1}},
      {"at most",
       true,
       [](auto& c) {
         // Student 2 takes nothing from set A and so has nothing outside the mask.
         lookFor(c, 0, matchAtMost, {1, 2});
       },
       {1, 2}},
      {"set C is compared when the data has it",
       true,
       [](auto& c) { lookFor(c, 2, matchAny, {1}); },
       {1}},
      {"set C is never looked at without it",
       false,
       [](auto& c) { lookFor(c, 2, matchAny, {1}); },
       {1, 2, 5}},
      {"both bounds are inclusive", true, [](auto& c) { c.keyLower = c.keyUpper = 60.0; }, {1, 5}},
      {"a hidden subject still filters with its default range",
       true,
       [](auto& c) { c.shown.subjectShown[0] = 0; },
       {1, 2, 5}},
      {"a negative score is found once the range is widened to its floor",
       true,
       [](auto& c) { c.subjectLower[1] = subjectRangeFloor(1); },
       {1, 2, 4, 5}},
      {"classes and sexes",
       true,
       [](auto& c) {
         // This leaves the boys outside class 1, students 3 and 5; the score of 101 still rules
         // out student 3.
         c.classSelected[1] = 0;
         c.sexSelected[1] = 0;
       },
       {5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Rebuilt for each case because the layout differs in set C, and before everyone, which loops
    // over the classes of the table.
    buildYearGroup(c.withSetC);
    SearchConditions conditions = everyone();
    c.change(conditions);
    EXPECT_EQ(found(conditions), c.expected);
  }
}

// Student 4's -5 is the only score below zero, so only the floor of the second subject moves.
TEST(StudentSearch, FloorsAreZeroUnlessAScoreLiesBelow) {
  buildYearGroup(false);
  EXPECT_EQ(keyRangeFloor(), 0.0);
  EXPECT_EQ(subjectRangeFloor(0), 0.0);
  EXPECT_EQ(subjectRangeFloor(1), -5.0);
}

// Fails if a default ever selects a class together with a sex.
TEST(StudentSearch, NothingIsSelectedByDefault) {
  buildYearGroup(true);
  EXPECT_EQ(found(defaultSearchConditions()), std::vector<int>{});
}

}  // namespace
