// Per-class and grade figures of the current assignment. Derived state: the simulation menu
// recomputes them before every showing, and every display and report reads them.
#pragma once

#include <cstdint>

#include "students/elective_sets.h"
#include "students/student_table.h"

// By-sex entries are [0] boys, [1] girls; electives are indexed 1 .. 14, old classes 1 .. 10.
struct ClassStatistics {
  std::int16_t count;
  std::int16_t countBySex[2];
  double keyAverage;
  double keyAverageBySex[2];
  // A whole-number subject (subjectIsInteger) holds totals, any other rounded averages.
  double subjectFigure[maxSubjects];
  double subjectFigureBySex[maxSubjects][2];
  std::int16_t electiveATakers[maxElectives + 1];
  std::int16_t electiveATakersBySex[maxElectives + 1][2];
  std::int16_t electiveBTakers[maxElectives + 1];
  std::int16_t electiveBTakersBySex[maxElectives + 1][2];
  std::int16_t electiveCTakers[maxElectives + 1];
  std::int16_t electiveCTakersBySex[maxElectives + 1][2];
  std::int16_t optionPlus;
  std::int16_t optionMinus;
  std::int16_t optionPlusBySex[2];
  std::int16_t optionMinusBySex[2];
  std::int16_t fromOldClass[maxClasses + 1];
  std::int16_t fromOldClassMale[maxClasses + 1];
  std::int16_t fromOldClassFemale[maxClasses + 1];
};

// Classes 1 .. classCount; entry 0 is never used.
extern ClassStatistics classStatistics[maxClasses + 1];

// Grade figures by groupIndex (student_group.h): [0] all students, [1] boys, [2] girls.
extern double gradeKeyAverage[3];
extern double gradeSubjectFigure[maxSubjects][3];
// Grade takers: plain arrays by elective, by-sex arrays [elective][0 boys, 1 girls].
extern std::int16_t gradeElectiveATakers[maxElectives + 1];
extern std::int16_t gradeElectiveATakersBySex[maxElectives + 1][2];
extern std::int16_t gradeElectiveBTakers[maxElectives + 1];
extern std::int16_t gradeElectiveBTakersBySex[maxElectives + 1][2];
extern std::int16_t gradeElectiveCTakers[maxElectives + 1];
extern std::int16_t gradeElectiveCTakersBySex[maxElectives + 1][2];
extern std::int16_t gradeOptionPlus;
extern std::int16_t gradeOptionMinus;
extern std::int16_t gradeOptionPlusBySex[2];
extern std::int16_t gradeOptionMinusBySex[2];

using Takers = std::int16_t[maxElectives + 1];
using TakersBySex = std::int16_t[maxElectives + 1][2];

// The takers' fields of one elective set, in the class record and in the grade figures.
struct ElectiveTakers {
  Takers ClassStatistics::*takers;
  TakersBySex ClassStatistics::*takersBySex;
  Takers& gradeTakers;
  TakersBySex& gradeTakersBySex;
};

// By set, in the order of electiveSets.
extern const ElectiveTakers electiveTakers[electiveSetCount];

// Recomputes every figure; when a class has more than classSizeLimit students it shows the
// warning screen, waits for the space key and returns 1, else returns 0.
std::int16_t computeClassStatistics();
