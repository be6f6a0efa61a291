#include "assignment/exchanges.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "assignment/class_change.h"
#include "students/student_table.h"
#include "support/hairyo_year_group.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"

namespace {

// A little work is enough for the small year groups, and keeps the sanitized build quick.
constexpr long littleWork = 20000;

struct Pupil {
  int cls;
  int sex;
  int old;
  double key;
};

// Rows are numbered 1, 2, ... in the order given; numbers run within each old class.
void buildPupils(int classes, const std::vector<Pupil>& pupils) {
  TableLayout layout;
  layout.classes = classes;
  layout.subjects = {"国語"};
  std::vector<FixtureStudent> students;
  int numbers[maxClasses + 1] = {};
  for (const Pupil& p : pupils)
    students.push_back({.newClass = p.cls,
                        .oldClass = p.old,
                        .oldNumber = ++numbers[p.old],
                        .sex = p.sex,
                        .key = p.key,
                        .scores = {100 - p.key}});
  buildStudentTable(layout, students);
}

// boys and girls in every class, keys falling from 90; each old class has one boy and one girl
// in every class, so that the old classes are spread as evenly as they can be.
std::vector<Pupil> evenClasses(int classes, int boys, int girls) {
  std::vector<Pupil> pupils;
  double key = 90;
  for (int c = 1; c <= classes; ++c)
    for (int x = 0; x < 2; ++x)
      for (int i = 0; i < (x == 0 ? boys : girls); ++i)
        pupils.push_back({c, x, (c + i) % classes + 1, key -= 1.5});
  return pupils;
}

HairyoCondition condition(HairyoKind kind, std::vector<int> rows, int fixedClass = 0) {
  HairyoCondition made{kind, 0, {}, fixedClass, kind == HairyoKind::mark ? "PIANO" : ""};
  for (int row : rows) made.members.push_back({oldClass[row], oldNumber[row], row});
  return made;
}

HairyoFile fileOf(std::vector<HairyoCondition> conditions) {
  HairyoFile file{true, std::move(conditions)};
  for (std::size_t k = 0; k < file.conditions.size(); ++k)
    file.conditions[k].lineNumber = static_cast<int>(k) + 1;
  return file;
}

void makeAll(const ExchangePlan& plan) {
  for (const Exchange& exchange : plan.exchanges) makeExchange(exchange);
}

int classSize(int cls) {
  int size = 0;
  for (int s = 1; s <= studentCount; ++s) size += newClass[s] == cls;
  return size;
}

// The aims 0 to 4 as the summary counts them, in their order.
auto countedAims(const AimFigures& aims) {
  return std::make_tuple(aims.classesOverLimit, aims.unmetLines, aims.unmetFixed,
                         aims.marksOutOfRange, aims.oldClassesOutOfRange);
}

class Exchanges : public ::testing::Test {
 protected:
  void TearDown() override { releaseStudentTable(); }
  ScopedTempDir dir;  // the journal of the exchanges made
};

TEST_F(Exchanges, ClassOverTheLimitLosesTheStudentWhoseMoveServesTheLaterAims) {
  std::vector<Pupil> pupils;
  for (int i = 0; i < 24; ++i) pupils.push_back({1, 0, 1, 80.0 - i});
  for (int i = 0; i < 22; ++i) pupils.push_back({1, 1, 1, 80.0 - i});
  for (int i = 0; i < 21; ++i) pupils.push_back({2, 0, 1, 80.0 - i});
  for (int i = 0; i < 21; ++i) pupils.push_back({2, 1, 1, 80.0 - i});
  buildPupils(2, pupils);
  HairyoFile file = fileOf({condition(HairyoKind::apart, {10, 11})});
  ExchangePlan plan = arrangeClasses(file, defaultTolerance, littleWork);
  ASSERT_FALSE(plan.exchanges.empty());
  const Exchange& first = plan.exchanges.front();
  EXPECT_EQ(first.partner, 0);
  EXPECT_TRUE(first.student == 10 || first.student == 11);
  EXPECT_EQ(first.studentClass, 1);
  EXPECT_EQ(first.partnerClass, 2);
  for (std::size_t k = 1; k < plan.exchanges.size(); ++k) EXPECT_NE(plan.exchanges[k].partner, 0);
  EXPECT_EQ(plan.before.classesOverLimit, 1);
  EXPECT_EQ(plan.after.classesOverLimit, 0);
  EXPECT_EQ(plan.after.unmetLines, 0);
  takeClassesAtLoad("KOUTEN.DAT");
  makeAll(plan);
  EXPECT_EQ(classSize(1), 45);
  EXPECT_EQ(classSize(2), 43);
  // Each exchange is journalled as two steps, the single move as one.
  EXPECT_EQ(readUnsavedSteps().steps.size(), 2 * plan.exchanges.size() - 1);
}

TEST_F(Exchanges, ApartPairIsMendedByOneExchangeWithinTheOldClass) {
  buildPupils(3, evenClasses(3, 3, 3));
  // Rows 1 and 2 are two boys of class 1.
  HairyoFile file = fileOf({condition(HairyoKind::apart, {1, 2})});
  ExchangePlan plan = mendConditions(file, littleWork);
  ASSERT_EQ(plan.exchanges.size(), 1u);
  const Exchange& exchange = plan.exchanges[0];
  EXPECT_TRUE(exchange.student == 1 || exchange.student == 2);
  EXPECT_EQ(sex[exchange.partner], 0);
  // Every old class has one boy in each class: only a partner of the same old class keeps it so.
  EXPECT_EQ(oldClass[exchange.partner], oldClass[exchange.student]);
  EXPECT_EQ(plan.before.unmetLines, 1);
  EXPECT_EQ(plan.after.unmetLines, 0);
  EXPECT_EQ(plan.after.oldClassesOutOfRange, 0);
  EXPECT_EQ(plan.after.moved, 2);
  makeAll(plan);
  EXPECT_NE(newClass[1], newClass[2]);
}

TEST_F(Exchanges, TogetherGroupIsGatheredIntoOneClass) {
  buildPupils(3, evenClasses(3, 3, 3));
  // The first girl of each class: rows 4, 10 and 16.
  HairyoFile file =
      fileOf({condition(HairyoKind::together, {4, 10}), condition(HairyoKind::together, {16, 10})});
  ExchangePlan plan = mendConditions(file, littleWork);
  EXPECT_EQ(plan.before.unmetLines, 2);
  EXPECT_EQ(plan.after.unmetLines, 0);
  EXPECT_EQ(plan.exchanges.size(), 2u);
  makeAll(plan);
  EXPECT_EQ(newClass[4], newClass[10]);
  EXPECT_EQ(newClass[16], newClass[10]);
}

// 固定 10-32 3 with 一緒 10-32 2-28 and 一緒 3-38 2-28, all three now in class 1: each single
// exchange on the way breaks a 一緒 line, so only the three judged as one meet both kinds.
TEST_F(Exchanges, FixedStudentBringsItsTogetherChainIntoItsClass) {
  std::vector<Pupil> pupils = evenClasses(3, 3, 3);
  pupils.push_back({1, 0, 10, 55});  // row 19: 10-1
  pupils.push_back({1, 1, 2, 54});   // row 20
  pupils.push_back({1, 0, 3, 53});   // row 21
  for (int c = 2; c <= 3; ++c) {
    pupils.push_back({c, 0, 1, 50.0 - c});
    pupils.push_back({c, 1, 1, 48.0 - c});
    pupils.push_back({c, 0, 2, 46.0 - c});
  }
  buildPupils(3, pupils);
  HairyoFile file =
      fileOf({condition(HairyoKind::fixed, {19}, 3), condition(HairyoKind::together, {19, 20}),
              condition(HairyoKind::together, {21, 20})});
  ExchangePlan plan = mendConditions(file, littleWork);
  EXPECT_EQ(plan.before.unmetFixed, 1);
  EXPECT_EQ(plan.before.unmetLines, 0);
  EXPECT_EQ(plan.after.unmetFixed, 0);
  EXPECT_EQ(plan.after.unmetLines, 0);
  EXPECT_TRUE(plan.unmet.empty());
  for (const Exchange& exchange : plan.exchanges) {
    if (exchange.student == 19) {
      EXPECT_EQ(exchange.partnerClass, 3);
    }
    EXPECT_NE(exchange.partner, 19);
  }
  makeAll(plan);
  EXPECT_EQ(newClass[19], 3);
  EXPECT_EQ(newClass[20], 3);
  EXPECT_EQ(newClass[21], 3);
}

TEST_F(Exchanges, MarksAndOldClassesAreSpread) {
  std::vector<Pupil> pupils;
  // Old class 1's boys all in class 1, old class 2's in class 2; every girl of old class 3.
  for (int c = 1; c <= 2; ++c)
    for (int i = 0; i < 4; ++i) {
      pupils.push_back({c, 0, c, 70.0 - 2 * i - c});
      pupils.push_back({c, 1, 3, 69.0 - 2 * i - c});
    }
  buildPupils(2, pupils);
  // The four girls of class 1 carry the mark.
  HairyoFile file = fileOf({condition(HairyoKind::mark, {2, 4, 6, 8})});
  ExchangePlan plan = mendConditions(file, littleWork);
  EXPECT_EQ(plan.before.marksOutOfRange, 1);
  EXPECT_EQ(plan.before.oldClassesOutOfRange, 2);
  EXPECT_EQ(plan.after.marksOutOfRange, 0);
  EXPECT_EQ(plan.after.oldClassesOutOfRange, 0);
  makeAll(plan);
  int markedInOne = 0, oldOneInOne = 0;
  for (int s : {2, 4, 6, 8}) markedInOne += newClass[s] == 1;
  for (int s = 1; s <= studentCount; ++s) oldOneInOne += oldClass[s] == 1 && newClass[s] == 1;
  EXPECT_EQ(markedInOne, 2);
  EXPECT_EQ(oldOneInOne, 2);
}

TEST_F(Exchanges, LineThatCannotBeMetIsReportedAndTheRestDone) {
  std::vector<Pupil> pupils = evenClasses(2, 3, 3);
  for (int i = 0; i < 6; ++i) pupils.push_back({3, 1, 1, 30.0 - i});  // class 3: girls only
  buildPupils(3, pupils);
  // Three boys apart need three classes with boys; two girls of class 3 apart can be mended.
  HairyoFile file =
      fileOf({condition(HairyoKind::apart, {1, 2, 7}), condition(HairyoKind::apart, {13, 14})});
  ExchangePlan plan = arrangeClasses(file, defaultTolerance, littleWork);
  EXPECT_EQ(plan.unmeetable, std::vector<int>{0});
  EXPECT_EQ(plan.unmet, std::vector<int>{0});
  makeAll(plan);
  EXPECT_NE(newClass[13], newClass[14]);
}

TEST_F(Exchanges, StudentOutsideTheClassesLeavesEverythingWhereItIs) {
  std::vector<Pupil> pupils = evenClasses(2, 2, 2);
  pupils[0].cls = 0;
  buildPupils(2, pupils);
  HairyoFile file = fileOf({condition(HairyoKind::apart, {2, 5})});
  EXPECT_TRUE(arrangeClasses(file, 0, littleWork).exchanges.empty());
  EXPECT_TRUE(candidatesForCondition(file, 0).empty());
  EXPECT_TRUE(candidatesForCondition(file, 1).empty());
  EXPECT_TRUE(candidatesForStudent(file, 2).empty());
  EXPECT_TRUE(candidatesForStudent(file, 99).empty());
}

struct Replay {
  bool valid = true;
  int boys[maxClasses + 1] = {};
  int girls[maxClasses + 1] = {};
};

// Makes the exchanges one by one, checking each against the table as it is then: the classes
// it names, one sex, single moves only out of a class over the limit, fixed students only
// into their class.
Replay replay(const ExchangePlan& plan, const HairyoFile& file) {
  Replay result;
  std::vector<int> fixedTo(studentCount + 1, 0);
  for (const HairyoCondition& c : file.conditions)
    if (c.kind == HairyoKind::fixed) fixedTo[c.members[0].student] = c.fixedClass;
  bool movesDone = false;
  for (const Exchange& e : plan.exchanges) {
    bool ok = newClass[e.student] == e.studentClass && e.studentClass != e.partnerClass &&
              (fixedTo[e.student] == 0 || fixedTo[e.student] == e.partnerClass);
    if (e.partner == 0) {
      ok = ok && !movesDone && classSize(e.studentClass) > classSizeLimit;
    } else {
      movesDone = true;
      ok = ok && newClass[e.partner] == e.partnerClass && sex[e.partner] == sex[e.student] &&
           (fixedTo[e.partner] == 0 || fixedTo[e.partner] == e.studentClass);
    }
    result.valid = result.valid && ok;
    makeExchange(e);
  }
  for (int s = 1; s <= studentCount; ++s) ++(sex[s] == 0 ? result.boys : result.girls)[newClass[s]];
  return result;
}

class GeneratedYearGroups : public ::testing::TestWithParam<std::tuple<int, int, ScoreModel>> {
 protected:
  void TearDown() override { releaseStudentTable(); }
  ScopedTempDir dir;
};

TEST_P(GeneratedYearGroups, PlansKeepEveryAimAndTheClassesAndRepeatThemselves) {
  auto [students, classes, model] = GetParam();
  HairyoFile file = buildHairyoYearGroup(scaledYearGroup(students, classes, model));
  std::vector<std::int16_t> start(newClass, newClass + studentCount + 1);
  int boys[maxClasses + 1] = {}, girls[maxClasses + 1] = {};
  for (int s = 1; s <= studentCount; ++s) ++(sex[s] == 0 ? boys : girls)[newClass[s]];
  struct {
    const char* name;
    bool mendOnly;
    double tolerance;
  } const entries[] = {
      {"整える", false, defaultTolerance},
      {"整える 0", false, 0},
      {"配慮だけ直す", true, 0},
  };
  for (const auto& entry : entries) {
    SCOPED_TRACE(entry.name);
    std::copy(start.begin(), start.end(), newClass);
    auto planned = [&] {
      return entry.mendOnly ? mendConditions(file, littleWork)
                            : arrangeClasses(file, entry.tolerance, littleWork);
    };
    ExchangePlan plan = planned();
    ExchangePlan again = planned();
    ASSERT_EQ(plan.exchanges.size(), again.exchanges.size());
    for (std::size_t k = 0; k < plan.exchanges.size(); ++k) {
      EXPECT_EQ(plan.exchanges[k].student, again.exchanges[k].student);
      EXPECT_EQ(plan.exchanges[k].partner, again.exchanges[k].partner);
    }
    EXPECT_LE(countedAims(plan.after), countedAims(plan.before));
    EXPECT_EQ(plan.after.unmetLines + plan.after.unmetFixed + plan.after.marksOutOfRange, 0);
    if (entry.mendOnly) {
      EXPECT_LE(plan.after.largestGap, plan.before.largestGap);
    }
    Replay made = replay(plan, file);
    EXPECT_TRUE(made.valid);
    for (int c = 1; c <= classes; ++c) {
      EXPECT_EQ(made.boys[c], boys[c]) << "class " << c;
      EXPECT_EQ(made.girls[c], girls[c]) << "class " << c;
    }
    AimFigures measured = measureAims(file);
    EXPECT_EQ(countedAims(measured), countedAims(plan.after));
    EXPECT_DOUBLE_EQ(measured.largestGap, plan.after.largestGap);
  }
}

INSTANTIATE_TEST_SUITE_P(Exchanges, GeneratedYearGroups,
                         ::testing::Values(std::make_tuple(120, 4, ScoreModel::realistic),
                                           std::make_tuple(90, 3, ScoreModel::independent)));

TEST_F(Exchanges, CandidatesForAConditionMendItBestFirst) {
  buildPupils(3, evenClasses(3, 3, 3));
  HairyoFile file =
      fileOf({condition(HairyoKind::apart, {1, 2}), condition(HairyoKind::apart, {1, 7})});
  std::vector<ExchangeCandidate> candidates = candidatesForCondition(file, 0);
  ASSERT_EQ(candidates.size(), static_cast<std::size_t>(candidateCount));
  for (const ExchangeCandidate& candidate : candidates) {
    const Exchange& e = candidate.exchange;
    EXPECT_TRUE(e.student == 1 || e.student == 2);
    EXPECT_EQ(sex[e.partner], 0);
    EXPECT_EQ(candidate.after.unmetLines, 0);  // row 1 into class 2 would break the second line
    EXPECT_EQ(candidate.after.moved, 2);
  }
  // The old classes stay spread only with a partner of the same old class: those come first.
  const Exchange& best = candidates.front().exchange;
  EXPECT_EQ(oldClass[best.partner], oldClass[best.student]);
  EXPECT_EQ(candidates.front().after.oldClassesOutOfRange, 0);
  EXPECT_GT(candidates.back().after.oldClassesOutOfRange, 0);
  EXPECT_TRUE(candidatesForCondition(file, 1).empty());  // already met
}

TEST_F(Exchanges, CandidatesForAStudentArePartnersOfItsSexElsewhere) {
  buildPupils(3, evenClasses(3, 3, 3));
  HairyoFile file = fileOf({condition(HairyoKind::fixed, {5}, 1)});
  std::vector<ExchangeCandidate> candidates = candidatesForStudent(file, 4);
  EXPECT_EQ(candidates.size(), 6u);  // the girls of classes 2 and 3
  for (const ExchangeCandidate& candidate : candidates) {
    EXPECT_EQ(candidate.exchange.student, 4);
    EXPECT_EQ(sex[candidate.exchange.partner], 1);
    EXPECT_NE(newClass[candidate.exchange.partner], 1);
  }
  EXPECT_TRUE(candidatesForStudent(file, 5).empty());  // fixed in its class
}

}  // namespace
