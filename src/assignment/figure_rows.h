// The rows of figures by class and for the grade that the aggregate tables and the old/new
// tables show, in reports and on screen. A row only selects from the class statistics and the
// tallies of the data file: nothing is computed here, so a report and a display of the same
// pass cannot disagree. Each reader walks the rows and writes every cell in its own format.
#pragma once

#include <vector>

#include "students/student_group.h"

enum class FigureRowKind {
  students,  // 人数: class sizes; the grade cell is the size of the year group
  key,       // キー: key-score averages
  subject,   // one subject: totals of a whole-number subject, else averages
  elective,  // takers of one elective
  optionPlus,
  optionMinus,
  oldClass,  // students from one old class; the grade cell is the old class's tally
};

struct FigureRow {
  FigureRowKind kind;
  int item = 0;  // subject 0 .. subjectCount - 1, elective 1 .. count, old class 1 .. classCount
  int set = 0;   // elective rows: the index in electiveSets
};

// 人数, キー, each subject, each elective of every set in use (A, B, then C), and with an
// option Op＋ and Op－.
std::vector<FigureRow> aggregateRows();

// One row per old class 1 .. classCount; the old/new table closes with the students row.
std::vector<FigureRow> oldClassRows();

// The row's name, CP932: "人数", "キー", "Op＋", "Op－", the subject's or the elective's
// name as stored, or the old class's classLabel.
const char* figureRowLabel(const FigureRow& row);

// Whole-number figures go out with an integer format: counts, takers, option sums and the
// totals of a whole-number subject; key averages and other subjects are real.
bool figureRowIsInteger(const FigureRow& row);

// The figure of class c, 1 .. classCount.
double classFigure(const FigureRow& row, int c, StudentGroup group);
// The figure of the whole grade.
double gradeFigure(const FigureRow& row, StudentGroup group);
