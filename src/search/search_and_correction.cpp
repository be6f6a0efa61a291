/*
 * Carries one visit from the conditions screen through the search to the list that fits the search
 * type, then reports whether any new class changed. The report rests on a copy taken before the
 * screen runs, so the lists need not return anything.
 */
#include "search/search_and_correction.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "console/keys.h"
#include "console/screen.h"
#include "console/sjis.h"
#include "platform/screen_sink.h"
#include "search/result_lists.h"
#include "search/search_conditions.h"
#include "search/student_finder.h"
#include "search/student_search.h"

namespace {

// The two classes of a two-window search, lower number first.
void selectedPair(const SearchConditions& conditions, int& leftClass, int& rightClass) {
  // Both come back set, since the conditions screen lets a two-window search through only with
  // exactly two classes; classes 1 and 3 chosen give 1 and 3.
  leftClass = rightClass = 0;
  for (int c = 1; c <= classCount; ++c) {
    if (conditions.classSelected[c] != 1) continue;
    if (leftClass == 0)
      leftClass = c;
    else
      rightClass = c;
  }
}

}  // namespace

bool runSearchAndCorrection() {
  std::vector<std::int16_t> before(newClass + 1, newClass + studentCount + 1);
  SearchConditions conditions;
  ConditionsOutcome outcome = askSearchConditions(conditions);
  if (outcome == conditionsLeft) return false;
  int matches = 0;
  if (outcome == conditionsFindStudent) {
    char text[15];
    if (!askFindText(text)) return false;
    // Two windows may already be chosen when / is pressed, perhaps without two classes to fill
    // them.
    conditions.searchType = oneWindowSearch;
    matches = findStudents(text);
  } else {
    matches = searchStudents(conditions);
  }
  clearScreen();
  if (matches == 0) {
    // The message stands until a key, or the menu's clear would take it at once.
    screenWrite("条件に該当する生徒はいません。\n"_sj);
    readKey();
    return false;
  }
  if (conditions.searchType == oneWindowSearch) {
    runOneWindowList(matches, conditions.shown);
  } else {
    int leftClass = 0;
    int rightClass = 0;
    selectedPair(conditions, leftClass, rightClass);
    runTwoWindowList(matches, leftClass, rightClass, conditions.shown);
  }
  return !std::equal(before.begin(), before.end(), newClass + 1);
}
