// The exchanges that honour the 配慮 of HAIRYO.DEF and even out the classes: 「整える」,
// 「配慮だけ直す」 and the best single exchanges for one condition or one student. No screen
// here: given the student table (its current newClass) and the conditions, each returns
// exchanges and leaves the table as it found it. The same table and file always give the same
// exchanges: the search has a fixed budget of work and no clock.
//
// The aims, each pursued only without making an earlier one worse:
//   0. no class over the size limit (the only aim that moves single students);
//   1. 離す and 一緒 lines met;  2. 固定 met;  3. every 印 spread evenly over the classes;
//   4. each old class's boys, and its girls, spread evenly over the new classes;
//   5. the class averages of the key and of every subject close to the grade's, in the grade's
//      standard deviation: first the largest gap, then the sum of the squared gaps;
//   6. as few students moved as those allow.
#pragma once

#include <cstdint>
#include <vector>

#include "assignment/hairyo.h"

// The student goes to the partner's class and the partner to the student's. A single move
// (partner 0) takes the student into partnerClass; only a class over the limit gives one.
struct Exchange {
  int student;  // row in the student table
  int partner;
  std::int16_t studentClass;  // before the exchange
  std::int16_t partnerClass;
};

// The aims of one assignment, as the before/after summary shows them.
struct AimFigures {
  int classesOverLimit;
  int unmetLines;  // 離す and 一緒
  int unmetFixed;
  int marksOutOfRange;       // 印 lines with a class outside ⌊n/C⌋ .. ⌈n/C⌉
  int oldClassesOutOfRange;  // old classes whose boys or girls are not spread so
  double largestGap;         // in standard deviations of the score
  int largestGapClass;
  int largestGapScore;  // -1 the key score, else the subject
  double squaredGaps;
  int moved;  // students not in the class they had at the start
};

struct ExchangePlan {
  std::vector<Exchange> exchanges;  // in the order they are to be made
  AimFigures before;
  AimFigures after;
  // Conditions (indexes in the file) that no exchange can meet, and those left unmet.
  std::vector<int> unmeetable;
  std::vector<int> unmet;
};

constexpr double defaultTolerance = 0.05;
// The exchanges one 「整える」 weighs while it evens out the averages: an amount of work, never
// a time, so that every machine gives the same result (450 students take well under a quarter
// of a second).
constexpr long defaultWork = 2000000;

// 「整える」: all aims; aim 5 is not pursued beyond a largest gap within the tolerance, and
// among the ways to reach it the one that moves fewest students is taken.
ExchangePlan arrangeClasses(const HairyoFile& file, double tolerance = defaultTolerance,
                            long work = defaultWork);

// 「配慮だけ直す」: aims 0 to 4 with as few students moved as it can, and the largest gap no
// larger than it found it.
ExchangePlan mendConditions(const HairyoFile& file, long work = defaultWork);

struct ExchangeCandidate {
  Exchange exchange;
  AimFigures after;
};
constexpr int candidateCount = 9;

// The best single exchanges that bring an unmet condition closer to met, best first; none
// when it is met.
std::vector<ExchangeCandidate> candidatesForCondition(const HairyoFile& file, int condition);
// The best partners of one student in the other classes, best first.
std::vector<ExchangeCandidate> candidatesForStudent(const HairyoFile& file, int student);

// The aims of the current table, with moved 0.
AimFigures measureAims(const HairyoFile& file);

// Makes the exchange in the student table as a correction: one journalled class change for
// each student.
void makeExchange(const Exchange& exchange);
