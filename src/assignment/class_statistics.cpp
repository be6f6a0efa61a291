/*
 * Computes the class and grade figures of the current assignment in one pass over the students and
 * several over the classes. The students are first summed by class and sex, then the sexes are
 * combined, the classes summed into the grade, and only then are sums turned into averages in the
 * same fields. The order therefore matters: until averageClass and averageGrade have run, a field
 * named as an average holds a sum. At the end an oversized class brings up a warning screen that
 * waits for the space key.
 */
#include "assignment/class_statistics.h"

#include <cstring>

#include "console/keys.h"
#include "console/labels.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "platform/screen_sink.h"
#include "students/student_group.h"

ClassStatistics classStatistics[maxClasses + 1];

double gradeKeyAverage[3];
double gradeSubjectFigure[maxSubjects][3];
std::int16_t gradeElectiveATakers[maxElectives + 1];
std::int16_t gradeElectiveATakersBySex[maxElectives + 1][2];
std::int16_t gradeElectiveBTakers[maxElectives + 1];
std::int16_t gradeElectiveBTakersBySex[maxElectives + 1][2];
std::int16_t gradeElectiveCTakers[maxElectives + 1];
std::int16_t gradeElectiveCTakersBySex[maxElectives + 1][2];
std::int16_t gradeOptionPlus;
std::int16_t gradeOptionMinus;
std::int16_t gradeOptionPlusBySex[2];
std::int16_t gradeOptionMinusBySex[2];

// Lets one loop handle all three sets: the member pointers pick the field in a class record, the
// references the grade array. The same index e is used here and in electiveSets, so the two orders
// must agree.
const ElectiveTakers electiveTakers[electiveSetCount] = {
    {&ClassStatistics::electiveATakers, &ClassStatistics::electiveATakersBySex,
     gradeElectiveATakers, gradeElectiveATakersBySex},
    {&ClassStatistics::electiveBTakers, &ClassStatistics::electiveBTakersBySex,
     gradeElectiveBTakers, gradeElectiveBTakersBySex},
    {&ClassStatistics::electiveCTakers, &ClassStatistics::electiveCTakersBySex,
     gradeElectiveCTakers, gradeElectiveCTakersBySex},
};

namespace {

constexpr int gradeAll = groupIndex(StudentGroup::all);
constexpr int gradeBoys = groupIndex(StudentGroup::boys);
constexpr int gradeGirls = groupIndex(StudentGroup::girls);

// The addition is done in int and cut back to the 16 bits of the figures, so a total must stay
// within 32767.
std::int16_t sum16(int a, int b) { return static_cast<std::int16_t>(a + b); }

// An empty group (a class without girls, a year group without boys) averages to 0.
double averageOf(double sum, int members) { return members > 0 ? roundTo2(sum / members) : 0.0; }

// Figures that no step below writes keep 0, so a reader never sees a previous pass.
void clearFigures() {
  std::memset(classStatistics, 0, sizeof classStatistics);
  std::memset(gradeKeyAverage, 0, sizeof gradeKeyAverage);
  std::memset(gradeSubjectFigure, 0, sizeof gradeSubjectFigure);
  // The grade members are references to arrays, so sizeof gives the size of the whole array; with
  // pointers only the first few bytes would be cleared.
  for (const ElectiveTakers& set : electiveTakers) {
    std::memset(set.gradeTakers, 0, sizeof set.gradeTakers);
    std::memset(set.gradeTakersBySex, 0, sizeof set.gradeTakersBySex);
  }
  gradeOptionPlus = 0;
  gradeOptionMinus = 0;
  std::memset(gradeOptionPlusBySex, 0, sizeof gradeOptionPlusBySex);
  std::memset(gradeOptionMinusBySex, 0, sizeof gradeOptionMinusBySex);
}

// Out-of-range classes and sexes have no slot in the per-class tables.
bool isCounted(int student) {
  // addStudent uses both values as indexes without a check of its own, so this must be asked
  // first. A student in class 0 or with sex 2 adds to no figure at all.
  int c = newClass[student];
  int s = sex[student];
  return c >= 1 && c <= classCount && (s == 0 || s == 1);
}

void addStudent(int i) {
  ClassStatistics& figures = classStatistics[newClass[i]];
  int s = sex[i];
  ++figures.countBySex[s];
  // Adds to a sum for now; averageClass divides it later.
  figures.keyAverageBySex[s] += keyScore[i];
  if (hasOption == 1) {
    if (optionValue[i] > 0)
      figures.optionPlusBySex[s] = sum16(figures.optionPlusBySex[s], optionValue[i]);
    // The minus total is kept as a positive number: values -2 and -1 give 3. A value of 0 goes to
    // neither side.
    if (optionValue[i] < 0)
      figures.optionMinusBySex[s] = sum16(figures.optionMinusBySex[s], -optionValue[i]);
  }
  for (int j = 0; j < subjectCount; ++j)
    figures.subjectFigureBySex[j][s] += subjectScore[subjectSlot(i, j)];
  // One student may take several electives of a set and is then counted once under each, so the
  // takers can add up to more than the class size.
  for (int e = 0; e < electiveSetsInUse(); ++e)
    for (int k = 1; k <= electiveSets[e].count; ++k)
      if (takesElective(electiveSets[e], i, k)) ++(figures.*electiveTakers[e].takersBySex)[k][s];
  // A student whose old class is out of range still counts in the class, so the old-class figures
  // may add up to less than count.
  int r = oldClass[i];
  if (r >= 1 && r <= classCount) {
    if (s == 0) ++figures.fromOldClassMale[r];
    if (s == 1) ++figures.fromOldClassFemale[r];
  }
}

// The class totals over both sexes; the key and subject figures are still sums here.
void combineSexes(ClassStatistics& figures) {
  for (int r = 1; r <= classCount; ++r)
    figures.fromOldClass[r] = sum16(figures.fromOldClassMale[r], figures.fromOldClassFemale[r]);
  figures.count = sum16(figures.countBySex[0], figures.countBySex[1]);
  figures.keyAverage = figures.keyAverageBySex[0] + figures.keyAverageBySex[1];
  if (hasOption == 1) {
    figures.optionPlus = sum16(figures.optionPlusBySex[0], figures.optionPlusBySex[1]);
    figures.optionMinus = sum16(figures.optionMinusBySex[0], figures.optionMinusBySex[1]);
  }
  for (int j = 0; j < subjectCount; ++j)
    figures.subjectFigure[j] = figures.subjectFigureBySex[j][0] + figures.subjectFigureBySex[j][1];
  for (int e = 0; e < electiveSetsInUse(); ++e) {
    const ElectiveTakers& set = electiveTakers[e];
    for (int k = 1; k <= electiveSets[e].count; ++k)
      (figures.*set.takers)[k] =
          sum16((figures.*set.takersBySex)[k][0], (figures.*set.takersBySex)[k][1]);
  }
}

// Must run while the class key and subject figures are still sums.
void sumClassesIntoGrade() {
  for (int j = 0; j < subjectCount; ++j) {
    for (int c = 1; c <= classCount; ++c) {
      gradeSubjectFigure[j][gradeBoys] += classStatistics[c].subjectFigureBySex[j][0];
      gradeSubjectFigure[j][gradeGirls] += classStatistics[c].subjectFigureBySex[j][1];
    }
    // The figure for all students is the sum of boys and girls, so it must follow the loop that
    // fills those two.
    gradeSubjectFigure[j][gradeAll] =
        gradeSubjectFigure[j][gradeBoys] + gradeSubjectFigure[j][gradeGirls];
  }
  for (int c = 1; c <= classCount; ++c) {
    gradeKeyAverage[gradeBoys] += classStatistics[c].keyAverageBySex[0];
    gradeKeyAverage[gradeGirls] += classStatistics[c].keyAverageBySex[1];
  }
  gradeKeyAverage[gradeAll] = gradeKeyAverage[gradeBoys] + gradeKeyAverage[gradeGirls];
}

// The class average divides the joint sum by the joint count and is not the mean of the two sex
// averages. Boys with 70 and 71.25 and a girl with 60 give 201.25 / 3 = 67.08, where the mean of
// 70.63 and 60 would be about 65.3.
void averageClass(ClassStatistics& figures) {
  figures.keyAverage = averageOf(figures.keyAverage, figures.count);
  for (int s = 0; s < 2; ++s)
    figures.keyAverageBySex[s] = averageOf(figures.keyAverageBySex[s], figures.countBySex[s]);
  for (int j = 0; j < subjectCount; ++j) {
    // A whole-number subject keeps its totals, for the class and for both sexes.
    if (subjectIsInteger[j] == 1) continue;
    figures.subjectFigure[j] = averageOf(figures.subjectFigure[j], figures.count);
    for (int s = 0; s < 2; ++s)
      figures.subjectFigureBySex[j][s] =
          averageOf(figures.subjectFigureBySex[j][s], figures.countBySex[s]);
  }
}

void averageGrade() {
  for (StudentGroup group : studentGroups) {
    int g = groupIndex(group);
    for (int j = 0; j < subjectCount; ++j)
      if (subjectIsInteger[j] != 1)
        gradeSubjectFigure[j][g] = averageOf(gradeSubjectFigure[j][g], groupSize(group));
    gradeKeyAverage[g] = averageOf(gradeKeyAverage[g], groupSize(group));
  }
}

// Takers are counts that are never averaged, so this may run after averageClass, unlike
// sumClassesIntoGrade.
void sumGradeTakers() {
  for (int e = 0; e < electiveSetsInUse(); ++e) {
    const ElectiveTakers& set = electiveTakers[e];
    TakersBySex& bySex = set.gradeTakersBySex;
    for (int k = 1; k <= electiveSets[e].count; ++k) {
      for (int c = 1; c <= classCount; ++c)
        for (int s = 0; s < 2; ++s)
          bySex[k][s] = sum16(bySex[k][s], (classStatistics[c].*set.takersBySex)[k][s]);
      set.gradeTakers[k] = sum16(bySex[k][0], bySex[k][1]);
    }
  }
}

void sumGradeOptions() {
  for (int c = 1; c <= classCount; ++c)
    for (int s = 0; s < 2; ++s) {
      gradeOptionPlusBySex[s] =
          sum16(gradeOptionPlusBySex[s], classStatistics[c].optionPlusBySex[s]);
      gradeOptionMinusBySex[s] =
          sum16(gradeOptionMinusBySex[s], classStatistics[c].optionMinusBySex[s]);
    }
  gradeOptionPlus = sum16(gradeOptionPlusBySex[0], gradeOptionPlusBySex[1]);
  gradeOptionMinus = sum16(gradeOptionMinusBySex[0], gradeOptionMinusBySex[1]);
}

// A class exactly at the limit passes: with a limit of 45, 45 students are accepted and 46 are
// not.
bool isOverLimit(int c) { return classStatistics[c].count > classSizeLimit; }

void showSizeLimitWarning() {
  clearScreen();
  moveCursor(2, 2);
  setYellow();
  screenPrintf("次の組の生徒数が上限 %2d を超えています。"_sj, classSizeLimit);
  setReverse(colourRed);
  // Counts the classes shown, not the class numbers, so the labels stand side by side: classes 3,
  // 7 and 10 go to columns 2, 7 and 12.
  int t = 0;
  for (int c = 1; c <= classCount; ++c) {
    if (!isOverLimit(c)) continue;
    moveCursor(static_cast<std::int16_t>(2 + 5 * t), 4);
    screenPrintf("%s組"_sj, classLabel(c));
    ++t;
  }
  // Each class's size stands under its label, so the teacher sees how many must move.
  resetAttributes();
  setRed();
  // Starts again from 0 and skips the same classes, which puts each size in the column of its
  // label.
  t = 0;
  for (int c = 1; c <= classCount; ++c) {
    if (!isOverLimit(c)) continue;
    moveCursor(static_cast<std::int16_t>(2 + 5 * t), 5);
    screenPrintf("%d名"_sj, classStatistics[c].count);
    ++t;
  }
  resetAttributes();
  moveCursor(2, 6);
  screenWrite("スペースキーを押して下さい。"_sj);
  // Other keys are read and dropped.
  while (readKey() != keySpace) {
  }
  clearScreen();
}

}  // namespace

std::int16_t computeClassStatistics() {
  clearFigures();
  for (int i = 1; i <= studentCount; ++i)
    if (isCounted(i)) addStudent(i);
  // combineSexes needs the sums by sex, and averageClass overwrites them, so the grade sums must
  // be taken between the two.
  for (int c = 1; c <= classCount; ++c) combineSexes(classStatistics[c]);
  sumClassesIntoGrade();
  for (int c = 1; c <= classCount; ++c) averageClass(classStatistics[c]);
  averageGrade();
  sumGradeTakers();
  if (hasOption == 1) sumGradeOptions();
  bool exceeded = false;
  for (int c = 1; c <= classCount; ++c) exceeded = exceeded || isOverLimit(c);
  if (!exceeded) return 0;
  // Comes after all figures are complete, so they are as valid with a result of 1 as with 0.
  showSizeLimitWarning();
  return 1;
}
