/*
 * Describes table rows and fetches the label, number format and value of each. aggregateRows and
 * oldClassRows build the lists; a reader then hands each row to the label, format and figure
 * functions, which switch on its kind and use item and set as indexes into global arrays. Those
 * indexes are not checked, so a row made elsewhere must keep to the same ranges. The statistics
 * must already be computed for the current assignment.
 */
#include "assignment/figure_rows.h"

#include "assignment/class_statistics.h"
#include "console/labels.h"
#include "console/sjis.h"
#include "students/elective_sets.h"
#include "students/student_table.h"

namespace {

// Every figure is kept once over all students and once by sex.
template <typename T>
double pick(StudentGroup group, const T& all, const T (&bySex)[2]) {
  // The two-slot array has no place for the whole group, so sexIndex is asked only once all has
  // been ruled out.
  return group == StudentGroup::all ? all : bySex[sexIndex(group)];
}

double fromOldClass(const ClassStatistics& s, int r, StudentGroup group) {
  // The order must follow groupIndex: everyone, boys, girls.
  const std::int16_t* from[3] = {s.fromOldClass, s.fromOldClassMale, s.fromOldClassFemale};
  return from[groupIndex(group)][r];
}

}  // namespace

std::vector<FigureRow> aggregateRows() {
  std::vector<FigureRow> rows{{FigureRowKind::students}, {FigureRowKind::key}};
  for (int k = 0; k < subjectCount; ++k) rows.push_back({FigureRowKind::subject, k});
  // Electives count from 1 within their set, unlike subjects and sets, which count from 0.
  for (int e = 0; e < electiveSetsInUse(); ++e)
    for (int j = 1; j <= electiveSets[e].count; ++j)
      rows.push_back({FigureRowKind::elective, j, e});
  if (hasOption) {
    rows.push_back({FigureRowKind::optionPlus});
    rows.push_back({FigureRowKind::optionMinus});
  }
  return rows;
}

std::vector<FigureRow> oldClassRows() {
  std::vector<FigureRow> rows;
  for (int r = 1; r <= classCount; ++r) rows.push_back({FigureRowKind::oldClass, r});
  return rows;
}

const char* figureRowLabel(const FigureRow& row) {
  switch (row.kind) {
    case FigureRowKind::students:
      return "人数"_sj;
    case FigureRowKind::key:
      return "キー"_sj;
    case FigureRowKind::subject:
      return subjectNames[row.item];
    case FigureRowKind::elective:
      return electiveSets[row.set].names[row.item];
    case FigureRowKind::optionPlus:
      return "Op＋"_sj;
    case FigureRowKind::optionMinus:
      return "Op－"_sj;
    case FigureRowKind::oldClass:
      break;
  }
  return classLabel(row.item);
}

bool figureRowIsInteger(const FigureRow& row) {
  switch (row.kind) {
    case FigureRowKind::key:
      return false;
    case FigureRowKind::subject:
      // The flag belongs to the subject, so two subject rows of one table can differ in format.
      return subjectIsInteger[row.item] != 0;
    default:
      return true;
  }
}

double classFigure(const FigureRow& row, int c, StudentGroup group) {
  const ClassStatistics& s = classStatistics[c];
  // Taken for every kind of row: set defaults to 0, a valid index, and the reference is read only
  // for elective rows.
  const ElectiveTakers& takers = electiveTakers[row.set];
  int k = row.item;
  switch (row.kind) {
    case FigureRowKind::students:
      return pick(group, s.count, s.countBySex);
    case FigureRowKind::key:
      return pick(group, s.keyAverage, s.keyAverageBySex);
    case FigureRowKind::subject:
      return pick(group, s.subjectFigure[k], s.subjectFigureBySex[k]);
    case FigureRowKind::elective:
      // The set's entry holds pointers to members of ClassStatistics, which choose that set's
      // arrays; k then picks the elective. Set 1 with item 2 reads the second elective of the
      // second set.
      return pick(group, (s.*takers.takers)[k], (s.*takers.takersBySex)[k]);
    case FigureRowKind::optionPlus:
      return pick(group, s.optionPlus, s.optionPlusBySex);
    case FigureRowKind::optionMinus:
      return pick(group, s.optionMinus, s.optionMinusBySex);
    case FigureRowKind::oldClass:
      break;
  }
  return fromOldClass(s, k, group);
}

double gradeFigure(const FigureRow& row, StudentGroup group) {
  const ElectiveTakers& takers = electiveTakers[row.set];
  int k = row.item;
  // Grade figures come in two shapes: arrays with a slot for each group, indexed by g, and a total
  // beside a pair by sex, which goes through pick.
  int g = groupIndex(group);
  switch (row.kind) {
    case FigureRowKind::students:
      return groupSize(group);
    case FigureRowKind::key:
      return gradeKeyAverage[g];
    case FigureRowKind::subject:
      return gradeSubjectFigure[k][g];
    case FigureRowKind::elective:
      return pick(group, takers.gradeTakers[k], takers.gradeTakersBySex[k]);
    case FigureRowKind::optionPlus:
      return pick(group, gradeOptionPlus, gradeOptionPlusBySex);
    case FigureRowKind::optionMinus:
      return pick(group, gradeOptionMinus, gradeOptionMinusBySex);
    case FigureRowKind::oldClass:
      break;
  }
  return oldClassTally[k][g];
}
