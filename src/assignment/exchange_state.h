// The running sums behind the exchanges: a working copy of the classes with every figure the
// aims need (class sizes, line and mark counts per class, old-class cells, score sums), kept up
// to date move by move, so that the effect of one exchange on every aim costs a pass over the
// scores and the marks of two students instead of new statistics.
#pragma once

#include <cstdint>
#include <vector>

#include "assignment/hairyo.h"
#include "students/student_table.h"

constexpr int maxScores = maxSubjects + 1;  // the key score, then the subjects

// The aims 0 to 4 as whole numbers, compared in this order (lower is better). Each aim keeps the
// count the summary shows and beside it how far from met, so that a step halfway is progress.
enum Level {
  classesOverLimit,  // aim 0
  studentsOverLimit,
  unmetLines,  // aim 1: 離す and 一緒
  lineShortfall,
  unmetFixed,       // aim 2
  marksOutOfRange,  // aim 3
  markShortfall,
  oldClassesOutOfRange,  // aim 4
  oldClassShortfall,
  levelCount
};

struct Levels {
  std::int64_t value[levelCount];
};

// <0 when a is better than b, 0 when equal, >0 when worse.
int compareLevels(const Levels& a, const Levels& b);

struct ExchangeLine {
  bool together;  // 一緒, else 離す
  int condition;  // index in the file
  int size;
  int count[maxClasses + 1];
  int shortfall;  // 離す: members beyond the first in each class; 一緒: members not in the largest
                  // part
};

struct ExchangeMark {
  int condition;
  int low, high;  // floor and ceiling of n / C
  int count[maxClasses + 1];
  int classesOut;
};

struct ExchangeState {
  int students;  // rows 1 .. students
  int classes;
  int scores;                      // 1 + subjectCount
  std::vector<std::int16_t> cls;   // current class of each row
  std::vector<std::int16_t> home;  // class at the start
  std::vector<std::int16_t> sexOf;
  std::vector<std::int16_t> oldOf;    // 0 when outside 1 .. maxClasses
  std::vector<std::int16_t> fixedTo;  // 0 when not fixed
  std::vector<int> groupOf;           // 一緒 group, -1 when in none
  // Each score as hundredths times the number of students, less the grade total, so that a
  // class's sum is its gap from the grade average times its size; whole numbers all, held
  // exactly, so that sums never drift however many exchanges are made and undone.
  std::vector<double> score;  // row * maxScores + t; 0 beyond the scores in use
  // Memberships, each row's entries sorted: lineIndex[lineStart[s] .. lineStart[s + 1]).
  std::vector<int> lineStart, lineIndex, markStart, markIndex;
  std::vector<ExchangeLine> lines;
  std::vector<ExchangeMark> marks;
  std::vector<std::vector<int>> groups;  // the rows of each 一緒 group (lines joined by members)

  int size[maxClasses + 1];
  int sexSize[maxClasses + 1][2];
  double sum[maxClasses + 1][maxScores];
  double scale[maxClasses + 1]
              [maxScores];              // gap in SD per unit of sum; 0 for a score without spread
  double spread[maxScores];             // what the scale divides by beside the class size
  double classBalance[maxClasses + 1];  // the balance measure of the class
  double classLargest[maxClasses + 1];  // the largest gap in the class
  double classSquares[maxClasses + 1];

  int oldCell[maxClasses + 1][2][maxClasses + 1];  // old class, sex, class
  int oldLow[maxClasses + 1][2], oldHigh[maxClasses + 1][2];
  int oldCellsOut[maxClasses + 1];

  Levels levels;
};

// The state of the current table (newClass) against the file's conditions. A table with a
// student outside the classes 1 .. classCount gives a state without students, so that nothing
// is ever moved from a class the figures do not know; a 固定 class outside them is left out.
void buildExchangeState(ExchangeState& state, const HairyoFile& file);

// True when the student may leave its class for class to: a fixed student only into its class.
bool mayMove(const ExchangeState& state, int student, int to);
// True for two students of one sex in different classes who may both move.
bool mayExchange(const ExchangeState& state, int student, int partner);

// The balance measure of a gap: grows steeply, so that lowering it lowers the largest gaps first.
double balanceOf(double gap);

// What one exchange of two students of one sex in different classes would do: to aims 0 to 4
// alone, to the balance measure alone (the cheap tests a search makes first), or to both.
void exchangeLevels(const ExchangeState& state, int student, int partner, Levels& change);
double exchangeBalance(const ExchangeState& state, int student, int partner);
// With aims 1 to 4 all met: true when the exchange keeps them met (the test the balancing
// makes millions of times, so it stops at the first line, mark or old class it would break).
bool exchangeKeepsMet(const ExchangeState& state, int student, int partner);
bool allMet(const ExchangeState& state);
struct ExchangeEffect {
  Levels change;      // aims 0 to 4, new minus old
  double balance;     // change of the sum of the classes' balance measures
  double largest[2];  // largest gap of the student's class and of the partner's class after it
  double squares;     // change of the sum of squared gaps
};
void exchangeEffect(const ExchangeState& state, int student, int partner, ExchangeEffect& effect);

// Moves one student and updates every sum.
void moveStudent(ExchangeState& state, int student, int to);
void exchangeStudents(ExchangeState& state, int student, int partner);

double totalBalance(const ExchangeState& state);
double largestGap(const ExchangeState& state);
double squaredGaps(const ExchangeState& state);
// The class and score of the largest gap (score -1 is the key).
void largestGapPlace(const ExchangeState& state, int& cls, int& score);
int movedStudents(const ExchangeState& state);
