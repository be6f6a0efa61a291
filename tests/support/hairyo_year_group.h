// Year groups with 配慮 for the exchange tests and benchmarks: scores drawn as a school's are
// (one ability behind every subject, the key the mean of five subjects) or independently, the
// classes dealt as a new assignment deals them, and random requests that do not contradict
// one another. Works in the current folder, which receives the rank files of the deal.
#pragma once

#include "assignment/hairyo.h"

enum class ScoreModel { realistic, independent };

struct HairyoYearGroup {
  int students = 450;
  int classes = 10;
  ScoreModel scores = ScoreModel::realistic;
  int marks = 6;  // each held by about a tenth of the students
  int apartPairs = 100;
  int togetherPairs = 33;  // disjoint pairs
  int fixedLines = 10;
  unsigned seed = 1;
};

// The same requests in proportion for a smaller year group.
HairyoYearGroup scaledYearGroup(int students, int classes, ScoreModel scores);

// Builds the table with key and 11 subjects, deals it, and returns the requests.
HairyoFile buildHairyoYearGroup(const HairyoYearGroup& group);
